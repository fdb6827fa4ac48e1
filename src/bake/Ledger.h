#pragma once

#include "bake/Job.h"

namespace tov::bake
{

// What each job read and wrote when it last succeeded, kept in the output folder between bakes.
class Ledger
{
public:
    // Entries made by another version of the baker count as stale.
    Ledger(Path output, std::string bakerVersion);

    bool IsFresh(const Job& job) const;
    void Record(const Job& job, const Workbench& bench);
    // Makes it stale, and still known: deleting its source then counts as a change.
    void RecordFailure(const Job& job);
    // Forgets every job but these, and tells whether there was any other.
    bool KeepOnly(const std::vector<Job>& jobs);
    // An error for each file that two jobs baked. Both count as failed, so that the next bake tells again.
    std::vector<std::string> TakeClashes();
    // Deletes the files that no job accounts for.
    void RemoveStrays() const;
    void Save() const;

private:
    struct Entry
    {
        std::string key;
        std::map<std::string, std::string> inputs;
        std::vector<std::string> outputs;
    };

    std::string KeyOf(const Job& job) const;

    Path _output;
    std::string _bakerVersion;
    std::map<std::string, Entry> _entries;
};

} // namespace tov::bake
