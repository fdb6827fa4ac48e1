/*
 * Finds content by name under one folder and keeps sprites, sounds and parsed documents for later
 * asks. A sprite is looked for among those kept, then in the atlas of its folder, then with the
 * providers whose prefix fits. Each folder's atlas is read once, on the first ask that needs it,
 * while plain text is read from disk on every call.
 */
#include "engine/assets/Assets.h"

#include "core/Files.h"
#include "core/Log.h"

#include <algorithm>
#include <cstring>

namespace tov
{
namespace
{
void SortNaturally(std::vector<std::string>& names)
{
    std::ranges::sort(names,
                      [](const auto& left, const auto& right) { return strverscmp(left.c_str(), right.c_str()) < 0; });
}

TexturePtr TextureOfPage(const Value& page, const std::filesystem::path& file)
{
    const int width = page["width"].AsInt();
    const int height = page["height"].AsInt();
    // Everything is captured by value, as this may run long after the function has returned. A
    // picture of another size counts as damaged, because the blocks of the sprites refer to the
    // size that the page states.
    auto decode = [=] {
        std::optional<Picture> picture = Picture::Load(file);
        if (picture && picture->width == width && picture->height == height)
            return std::move(*picture);
        log::Error("The sprite page {} is missing or damaged", file.string());
        return Picture(width, height);
    };
    return std::make_shared<Texture>(width, height, decode,
                                     TextureOptions{.mipmaps = true, .repeat = page["repeat"].AsBool()});
}

SpritePtr SpriteOfEntry(const Value& entry, const TexturePtr& texture)
{
    auto number = [&](std::string_view key, std::size_t index) { return entry[key][index].AsFloat(); };
    auto block = [&](std::size_t index) { return entry["block"][index].AsInt(); };
    return std::make_shared<Sprite>(
        Sprite{.texture = texture,
               .uv = texture->UvOf(block(0), block(1), block(2), block(3)),
               .size = {number("size", 0), number("size", 1)},
               .border = {number("border", 0), number("border", 1), number("border", 2), number("border", 3)},
               .pivot = {number("pivot", 0), number("pivot", 1)},
               .pixelsPerUnit = entry["pixelsPerUnit"].AsFloat()});
}
} // namespace

std::filesystem::path Assets::DefaultFolder()
{
    return ProgramFolder().parent_path() / "content";
}

Assets::Assets(std::filesystem::path folder) : _folder(std::move(folder)) {}

SpritePtr Assets::Sprite(std::string_view name)
{
    if (auto known = _sprites.find(name); known != _sprites.end())
        return known->second;
    LoadAtlas(std::filesystem::path(name).parent_path());
    if (auto baked = _sprites.find(name); baked != _sprites.end())
        return baked->second;

    // A provider that returns null lets the next fitting prefix try. Only a made sprite is kept,
    // so a name that nobody could make is asked for again next time.
    for (const auto& [prefix, provider] : _providers)
        if (name.starts_with(prefix))
            if (SpritePtr made = provider(std::string(name.substr(prefix.size()))))
                return _sprites[std::string(name)] = made;
    return nullptr;
}

std::vector<std::string> Assets::SpriteNames(std::string_view folder)
{
    // Drops a trailing slash, so that "ui" and "ui/" share one atlas.
    const std::string name = (std::filesystem::path(folder) / "").parent_path();
    LoadAtlas(name);
    return _atlases[name];
}

void Assets::ProvideSprites(std::string prefix, SpriteProvider provider)
{
    _providers[std::move(prefix)] = std::move(provider);
}

SoundPtr Assets::Sound(std::string_view name)
{
    if (auto known = _sounds.find(name); known != _sounds.end())
        return known->second;
    // A null sound is kept too, so a missing file is not looked for again.
    return _sounds[std::string(name)] = Sound::Open(std::string(name), PathOf(fmt::format("audio/{}.wav", name)));
}

std::optional<std::string> Assets::Text(std::string_view path) const
{
    return ReadFile(PathOf(path));
}

const Value& Assets::Json(std::string_view path)
{
    const std::string file = std::string(path) + (path.ends_with(".json") ? "" : ".json");
    if (auto known = _documents.find(file); known != _documents.end())
        return known->second;
    const std::optional<std::string> text = Text(file);
    // The reference stays valid as long as this object, since a map does not move its entries and
    // none is removed. A missing file leaves an empty value here, which later calls return.
    return _documents[file] = text ? Value::Parse(*text) : Value();
}

std::vector<std::string> Assets::List(std::string_view folder) const
{
    std::vector<std::string> paths;
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(PathOf(folder), missing))
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.'))
            paths.push_back(folder / entry.path().stem());
    SortNaturally(paths);
    return paths;
}

std::filesystem::path Assets::PathOf(std::string_view path) const
{
    const std::filesystem::path relative(path);
    // Whole parts of the path are compared: "a..b" passes, while "ui/../x" is refused although it
    // stays inside. An absolute path would replace the folder when joined to it.
    if (relative.is_absolute() || std::ranges::count(relative, "..") > 0)
        return {};
    return _folder / relative;
}

void Assets::LoadAtlas(const std::string& folder)
{
    // The entry is made before anything is read, so a folder without an atlas is also tried only
    // once.
    auto [atlas, isNew] = _atlases.try_emplace(folder);
    if (!isNew)
        return;
    const std::filesystem::path baked = std::filesystem::path("sprites") / folder;
    const Value pages = Value::Parse(Text((baked / "atlas.json").string()).value_or("[]"));
    for (const Value& page : pages.Items())
    {
        const TexturePtr texture = TextureOfPage(page, _folder / baked / page["file"].AsText());
        for (const auto& [id, entry] : page["sprites"].Children())
        {
            // Folder "ui" and id "close" give "ui/close", the key that Sprite searches for.
            atlas->second.push_back(std::filesystem::path(folder) / id);
            _sprites[atlas->second.back()] = SpriteOfEntry(entry, texture);
        }
    }
    SortNaturally(atlas->second);
}
} // namespace tov
