/*
 * Remembers the inputs and outputs of each job between bakes, and decides from them which jobs can
 * be skipped and which files are strays. The constructor loads the entries, later calls change
 * them in memory, and Save writes them out. Nothing here locks, so threads that record results
 * must take turns.
 */
#include "bake/Ledger.h"

#include "bake/BakeError.h"
#include "bake/Hash.h"
#include "core/Files.h"
#include "core/Value.h"

#include <algorithm>
#include <set>

namespace tov::bake
{

namespace
{

constexpr auto LedgerName = ".ledger.json";

} // namespace

Ledger::Ledger(Path output, std::string bakerVersion)
    : _output(std::move(output)), _bakerVersion(std::move(bakerVersion))
{
    // Strays are deleted, so a folder that is not ours must not be taken over.
    if (!exists(_output / LedgerName) && !FilesUnder(_output).empty())
        throw BakeError({_output}, "the output folder holds files that were not baked");
    std::optional<Value> stored = Value::TryParse(ReadFile(_output / LedgerName).value_or(""));
    if (!stored)
    {
        // Saved at once, so that a bake cut short leaves a folder that the next one still
        // recognizes as its own.
        Save();
        return;
    }
    for (const auto& [name, record] : stored->Children())
    {
        Entry& entry = _entries[name];
        entry.key = record["key"].AsText();
        for (const auto& [file, stamp] : record["inputs"].Children())
            entry.inputs[file] = stamp.AsText();
        for (const Value& file : record["outputs"].Items())
            entry.outputs.push_back(file.AsText());
    }
}

bool Ledger::IsFresh(const Job& job) const
{
    auto found = _entries.find(job.name);
    if (found == _entries.end() || found->second.key != KeyOf(job))
        return false;
    // An input that was missing has an empty stamp, so it counts as unchanged until the file
    // appears.
    auto unchanged = [](const auto& input) { return StampOf(input.first) == input.second; };
    auto present = [&](const std::string& name) { return exists(_output / name); };
    return std::ranges::all_of(found->second.inputs, unchanged) && std::ranges::all_of(found->second.outputs, present);
}

void Ledger::Record(const Job& job, const Workbench& bench)
{
    _entries[job.name] = {KeyOf(job), bench.Inputs(), bench.Outputs()};
}

void Ledger::RecordFailure(const Job& job)
{
    // The empty key equals no job's key, because KeyOf returns at least one digit.
    _entries[job.name] = {};
}

bool Ledger::KeepOnly(const std::vector<Job>& jobs)
{
    std::set<std::string> names;
    for (const Job& job : jobs)
        names.insert(job.name);
    return std::erase_if(_entries, [&](const auto& entry) { return !names.contains(entry.first); }) > 0;
}

std::vector<std::string> Ledger::TakeClashes()
{
    std::vector<std::string> errors;
    std::map<std::string, std::string> authors;
    std::set<std::string> culprits;
    for (const auto& [name, entry] : _entries)
    {
        for (const std::string& output : entry.outputs)
        {
            // Entries are visited in name order: if jobs "a" and "b" both baked "x.png", "a" is
            // its author and the error is reported against "b".
            auto [first, isNew] = authors.try_emplace(output, name);
            if (isNew)
                continue;
            errors.emplace_back(BakeError({name}, output + " is also baked from " + first->second).what());
            culprits.insert({name, first->second});
        }
    }
    // Cleared only after the loop, which still needs the outputs of every entry to find further
    // clashes.
    for (const std::string& name : culprits)
        _entries[name] = {};
    return errors;
}

void Ledger::RemoveStrays() const
{
    std::set<Path> known;
    for (const auto& [name, entry] : _entries)
        for (const std::string& output : entry.outputs)
            known.insert(_output / output);
    // FilesUnder skips hidden names, so the ledger itself is not taken for a stray.
    for (const Path& file : FilesUnder(_output))
        if (!known.contains(file))
            remove(file);
}

void Ledger::Save() const
{
    Value::Map stored;
    for (const auto& [name, entry] : _entries)
        stored[name] = Value::Map{{"key", entry.key},
                                  {"inputs", Value::Map(entry.inputs.begin(), entry.inputs.end())},
                                  {"outputs", Value::Array(entry.outputs.begin(), entry.outputs.end())}};
    // Going through a Workbench replaces the old ledger by a rename, never leaving it half
    // written.
    Workbench({}, _output).Write(LedgerName, Value(stored).ToJson());
}

std::string Ledger::KeyOf(const Job& job) const
{
    // The key covers which sources there are, not their contents, which the input stamps watch.
    // Adding, removing or renaming a source therefore makes the job stale.
    std::string key = _bakerVersion;
    for (const Path& source : job.sources)
        key += '\n' + source.string();
    return std::to_string(Hash(key));
}

} // namespace tov::bake
