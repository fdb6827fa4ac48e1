#include "bake/data/GameData.h"

#include "bake/BakeError.h"
#include "bake/Hash.h"
#include "bake/data/JsonFile.h"

#include <fmt/format.h>
#include <set>
#include <sstream>

namespace tov::bake
{

namespace
{

// Sorted by key, so that neither the result nor a version depends on which file holds what.
using Tree = nlohmann::json;

constexpr auto LanguagesPath = "Data/1_7_3/Prod/Languages";
constexpr auto VersionMark = "@version";

void CheckKey(const std::string& key, const Path& file)
{
    if (key.empty() || key.find_first_of(".#$[]/") != std::string::npos)
        throw BakeError({file}, fmt::format("\"{}\" cannot be a key: it is empty or holds one of . # $ [ ] /", key));
}

// The numbers of a wording's "{0}" marks.
std::set<char> PlaceholdersOf(std::string_view wording)
{
    std::set<char> numbers;
    for (size_t at = 0; at + 1 < wording.size(); ++at)
        if (wording[at] == '{' && std::isdigit(static_cast<unsigned char>(wording[at + 1])))
            numbers.insert(wording[at + 1]);
    return numbers;
}

void CheckWordings(const std::string& id, const Json& wordings, const Path& file)
{
    auto isWording = [](const Json& wording) { return wording.is_string() && wording != ""; };
    if (!wordings.is_array() || wordings.size() != Languages.size() || !std::ranges::all_of(wordings, isWording))
        throw BakeError({file}, fmt::format("the text \"{}\" must be [\"English\", \"French\"]", id));
    for (const Json& wording : wordings)
        if (PlaceholdersOf(wording.get<std::string>()) != PlaceholdersOf(wordings[0].get<std::string>()))
            throw BakeError({file}, fmt::format("the wordings of \"{}\" do not have the same placeholders", id));
}

// Inner versions come first, so that an outer one covers them.
void StampVersions(Tree& node)
{
    if (!node.is_structured())
        return;
    for (Tree& child : node)
        StampVersions(child);
    for (Tree& child : node)
        if (child == VersionMark)
            child = Hash(node.dump()) % 2'000'000'000 + 1;
}

// The tree as it grows, with the file that gave each of its nodes.
class Merger
{
public:
    void AddData(const Json& data, const Path& file) { MergeChildren(_root, "", data, file); }

    void AddTexts(const Json& texts, const Path& file)
    {
        for (const auto& [id, wordings] : texts.items())
        {
            CheckKey(id, file);
            CheckWordings(id, wordings, file);
            auto [first, isNew] = _textAuthors.try_emplace(id, file);
            if (!isNew)
                throw BakeError({file}, fmt::format("the text \"{}\" is already in {}", id, first->second.string()));
            for (size_t index = 0; index < Languages.size(); ++index)
                MergeAt(_root, "", fmt::format("{}/{}/{}", LanguagesPath, Languages[index], id), wordings[index], file);
        }
    }

    Tree Finish()
    {
        if (!_textAuthors.empty())
            MergeAt(_root, "", fmt::format("{}/version", LanguagesPath), VersionMark, _textAuthors.begin()->second);
        StampVersions(_root);
        return std::move(_root);
    }

private:
    void MergeChildren(Tree& node, const std::string& path, const Json& children, const Path& file)
    {
        for (const auto& [keys, child] : children.items())
            MergeAt(node, path, keys, child, file);
    }

    // `keys` is one key, or several joined by slashes.
    void MergeAt(Tree& parent, const std::string& parentPath, const std::string& keys, const Json& value,
                 const Path& file)
    {
        size_t slash = keys.find('/');
        std::string key = keys.substr(0, slash);
        CheckKey(key, file);
        std::string path = parentPath + "/" + key;
        bool isBranch = slash != std::string::npos || value.is_object();

        Tree& node = parent[key];
        auto [first, isNew] = _authors.try_emplace(path, file);
        if (!isNew && !(isBranch && node.is_object()))
            throw BakeError({file}, fmt::format("{} is already set by {}", path.substr(1), first->second.string()));
        if (isNew)
            node = isBranch ? Tree::object() : Tree(value);

        if (slash != std::string::npos)
            MergeAt(node, path, keys.substr(slash + 1), value, file);
        else if (isBranch)
            MergeChildren(node, path, value, file);
    }

    Tree _root = Tree::object();
    std::map<std::string, Path> _authors;
    std::map<std::string, Path> _textAuthors;
};

} // namespace

void BakeGameData(Workbench& bench, const std::vector<Path>& sources)
{
    Merger merger;
    for (const Path& file : sources)
    {
        Json json = ReadJson(bench, file);
        if (!json.is_object())
            throw BakeError({file}, "the file must hold one JSON object");
        if (*file.lexically_relative(bench.Content()).begin() == "text")
            merger.AddTexts(json, file);
        else
            merger.AddData(json, file);
    }
    bench.Write("data.json", merger.Finish().dump());
}

} // namespace tov::bake
