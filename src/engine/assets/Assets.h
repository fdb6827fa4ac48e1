#pragma once

#include "core/Service.h"
#include "core/Value.h"
#include "engine/audio/Sound.h"
#include "engine/render/Sprite.h"

#include <filesystem>

namespace tov
{
// The baked content, by name (see docs/content.md). What is missing is null or empty. Pixels and samples are read only
// when they are first drawn or heard.
class Assets : public Service<Assets>
{
public:
    // Is given the name without the prefix.
    using SpriteProvider = std::function<SpritePtr(const std::string& name)>;

    // Where the build bakes to, beside the folder of the programs.
    static std::filesystem::path DefaultFolder();

    explicit Assets(std::filesystem::path folder = DefaultFolder());

    // "ui/close" is content/sprites/ui/close.svg, or the symbol "close" of any file in that folder.
    SpritePtr Sprite(std::string_view name);
    // The full names of a folder's sprites, in the order of List.
    std::vector<std::string> SpriteNames(std::string_view folder);
    // Makes the sprites under a prefix such as "img/" that were not baked. Each is asked for once.
    void ProvideSprites(std::string prefix, SpriteProvider provider);

    // "sfx/OpenMenu", "music/island".
    SoundPtr Sound(std::string_view name);

    // A file by its path under content/, with its extension.
    std::optional<std::string> Text(std::string_view path) const;
    // The same for JSON, with or without ".json". It is parsed once.
    const Value& Json(std::string_view path);
    // The paths of the files directly in a folder, without their extensions; "level_2" comes before "level_10".
    std::vector<std::string> List(std::string_view folder) const;
    // Empty for a path that would lead out of the content.
    std::filesystem::path PathOf(std::string_view path) const;

private:
    void LoadAtlas(const std::string& folder);

    std::filesystem::path _folder;
    // The names of the sprites of each folder that was looked at.
    std::map<std::string, std::vector<std::string>> _atlases;
    std::map<std::string, SpritePtr, std::less<>> _sprites;
    std::map<std::string, SpriteProvider> _providers;
    std::map<std::string, SoundPtr, std::less<>> _sounds;
    std::map<std::string, Value> _documents;
};
} // namespace tov
