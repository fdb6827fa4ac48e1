#pragma once

#include "engine/render/RenderTexture.h"

#include <string_view>

// Pictures kept in the device's data folder. A file name may hold a player's name, so whatever in it could lead out of
// that folder is replaced.
namespace tov::TextureUtils
{
std::string AvatarPictureName(std::string_view playerName);

bool FileExists(std::string_view filePath);
// As PNG. Throws when the file cannot be written, and leaves the old one.
void SaveTexture(const Picture& texture, std::string_view filePath);
// Null when there is no such picture.
TexturePtr LoadFile(std::string_view filePath);
// Lightened a quarter of the way to white.
Picture ReadRenderTexture(RenderTexture& renderTexture);
void SaveRenderTexture(RenderTexture& renderTexture, std::string_view filePath);
} // namespace tov::TextureUtils
