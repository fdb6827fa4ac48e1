/*
 * Merges JSON sources into one tree and writes it as data.json. Each file takes one of two ways
 * into the Merger: texts are filed by language, while other data keeps its own shape. Both ways
 * end in MergeAt, which notes the file behind each path, so that files can share a branch but
 * cannot set the same leaf twice. Version marks become hashes in Finish, which must therefore come
 * after the last file.
 */
#include "bake/data/GameData.h"

#include "bake/BakeError.h"
#include "bake/Hash.h"
#include "bake/data/JsonFile.h"

#include <algorithm>
#include <fmt/format.h>
#include <set>

namespace tov::bake
{

namespace
{

constexpr auto LanguagesPath = "Data/1_7_3/Prod/Languages";
constexpr auto VersionMark = "@version";

void CheckKey(const std::string& key, const Path& file)
{
    // MergeAt cuts keys at their slashes first, so the slash matters here for text ids, which must
    // stay one key. The empty check also stops "a//b" and "a/".
    if (key.empty() || key.find_first_of(".#$[]/") != std::string::npos)
        throw BakeError({file}, fmt::format("\"{}\" cannot be a key: it is empty or holds one of . # $ [ ] /", key));
}

// The numbers of a wording's "{0}" marks.
std::set<char> PlaceholdersOf(std::string_view wording)
{
    // A set ignores order and repeats, so "{0} of {1}" matches "{1} : {0}" and languages may order
    // their words freely.
    std::set<char> numbers;
    // Written as at + 1 < size, because size - 1 would wrap around for an empty wording.
    for (size_t at = 0; at + 1 < wording.size(); ++at)
        if (wording[at] == '{' && std::isdigit(static_cast<unsigned char>(wording[at + 1])))
            numbers.insert(wording[at + 1]);
    return numbers;
}

void CheckWordings(const std::string& id, const Value::Array& wordings, const Path& file)
{
    auto isWording = [](const Value& wording) { return wording.IsText() && !wording.Text().empty(); };
    // The count is tested here, before wordings[0] is used below.
    if (wordings.size() != Languages.size() || !std::ranges::all_of(wordings, isWording))
        throw BakeError({file}, fmt::format("the text \"{}\" must be [\"English\", \"French\"]", id));
    for (const Value& wording : wordings)
        if (PlaceholdersOf(wording.Text()) != PlaceholdersOf(wordings[0].Text()))
            throw BakeError({file}, fmt::format("the wordings of \"{}\" do not have the same placeholders", id));
}

// A version is a hash of the node that holds it, small enough for an int.
void StampVersions(Value& node)
{
    if (!node.IsMap())
        return;
    for (auto& [key, child] : node.EditChildren())
    {
        // The mark is still in the node when it is hashed, so the hash does not depend on itself.
        // The result is at most 2,000,000,000, below the int limit of 2,147,483,647.
        if (child == VersionMark)
            child = Hash(node.ToJson()) % 2'000'000'000 + 1;
        else
            StampVersions(child);
    }
}

// The tree as it grows, with the file that gave each of its nodes.
class Merger
{
public:
    void AddData(const Value& data, const Path& file) { MergeChildren(_root, "", data, file); }

    void AddTexts(const Value& texts, const Path& file)
    {
        for (const auto& [id, wordings] : texts.Children())
        {
            CheckKey(id, file);
            CheckWordings(id, wordings.Items(), file);
            // MergeAt would refuse the second wording too, but this check can name the text itself
            // instead of its path under a language.
            auto [first, isNew] = _textAuthors.try_emplace(id, file);
            if (!isNew)
                throw BakeError({file}, fmt::format("the text \"{}\" is already in {}", id, first->second.string()));
            for (size_t index = 0; index < Languages.size(); ++index)
                MergeAt(_root, "", fmt::format("{}/{}/{}", LanguagesPath, Languages[index], id), wordings[index], file);
        }
    }

    Value Finish()
    {
        // The mark lies beside the language branches, so its hash covers all the wordings. Without
        // texts the branch is not made at all.
        if (!_textAuthors.empty())
            MergeAt(_root, "", fmt::format("{}/version", LanguagesPath), VersionMark, _textAuthors.begin()->second);
        // Stamping waits until the tree is whole, since anything merged later would not be in the
        // hashes. The tree is then moved out, so the Merger is spent.
        StampVersions(_root);
        return std::move(_root);
    }

private:
    void MergeChildren(Value& node, const std::string& path, const Value& children, const Path& file)
    {
        for (const auto& [keys, child] : children.Children())
            MergeAt(node, path, keys, child, file);
    }

    // `keys` is one key, or several joined by slashes.
    void MergeAt(Value& parent, const std::string& parentPath, const std::string& keys, const Value& value,
                 const Path& file)
    {
        // Without a slash this is npos, and substr then takes the whole of `keys`.
        size_t slash = keys.find('/');
        std::string key = keys.substr(0, slash);
        CheckKey(key, file);
        std::string path = parentPath + "/" + key;
        bool isBranch = slash != std::string::npos || value.IsMap();

        Value& node = parent.Edit(key);
        auto [first, isNew] = _authors.try_emplace(path, file);
        // Two branches join: "a/b": 1 and "a": {"c": 2} give an "a" with both. A leaf clashes with
        // whatever else has its path, even an equal value. Arrays count as leaves.
        if (!isNew && !(isBranch && node.IsMap()))
            throw BakeError({file}, fmt::format("{} is already set by {}", path.substr(1), first->second.string()));
        // A new branch starts empty and is filled by the calls below, so that each key inside it
        // is checked and gets its own author.
        if (isNew)
            node = isBranch ? Value::Map() : value;

        if (slash != std::string::npos)
            MergeAt(node, path, keys.substr(slash + 1), value, file);
        else if (isBranch)
            MergeChildren(node, path, value, file);
    }

    Value _root = Value::Map();
    // By path with a leading slash, such as "/a/b". A branch is listed under the first file that
    // made it.
    std::map<std::string, Path> _authors;
    std::map<std::string, Path> _textAuthors;
};

} // namespace

void BakeGameData(Workbench& bench, const std::vector<Path>& sources)
{
    Merger merger;
    for (const Path& file : sources)
    {
        Value json = ReadJson(bench, file);
        if (!json.IsMap())
            throw BakeError({file}, "the file must hold one JSON object");
        // The first folder below the content root decides: text/menu.json holds texts, and a file
        // in another folder holds data.
        if (*file.lexically_relative(bench.Content()).begin() == "text")
            merger.AddTexts(json, file);
        else
            merger.AddData(json, file);
    }
    bench.Write("data.json", merger.Finish().ToJson());
}

} // namespace tov::bake
