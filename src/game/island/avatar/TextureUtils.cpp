/*
 * Reads, writes and lightens pictures in the data folder. Callers pass plain file names, and each
 * access to the disk goes through PathOf, which makes the name harmless to the folder structure
 * and adds the folder.
 */
#include "game/island/avatar/TextureUtils.h"

#include "core/Files.h"
#include "platform/Platform.h"

namespace tov::TextureUtils
{
namespace
{
std::filesystem::path PathOf(std::string_view fileName)
{
    // The letter is taken as unsigned because a signed char would make the bytes of accented UTF-8
    // letters negative, and so less than a space. "a/b" becomes "a_b".
    const auto isUnsafe = [](unsigned char letter) {
        return letter == '/' || letter == '\\' || letter < ' ' || letter == 0x7f;
    };
    std::string name(fileName);
    std::ranges::replace_if(name, isUnsafe, '_');
    return platform::Platform::Get().DataFolder() / name;
}
} // namespace

std::string AvatarPictureName(std::string_view playerName)
{
    return std::string(playerName) + "%avatarScreenshot.png";
}

bool FileExists(std::string_view filePath)
{
    // With an error code the query does not throw; a failure simply reads as no file.
    std::error_code ignored;
    return std::filesystem::is_regular_file(PathOf(filePath), ignored);
}

void SaveTexture(const Picture& texture, std::string_view filePath)
{
    WriteFileAtomically(PathOf(filePath), texture.ToPng());
}

TexturePtr LoadFile(std::string_view filePath)
{
    const std::optional<Picture> picture = FileExists(filePath) ? Picture::Load(PathOf(filePath)) : std::nullopt;
    return picture ? std::make_shared<Texture>(*picture, TextureOptions{.mipmaps = true}) : nullptr;
}

Picture ReadRenderTexture(RenderTexture& renderTexture)
{
    Picture picture = renderTexture.Read();
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
        {
            const Color color = picture.At(x, y);
            // A channel at 0.4 becomes 0.55. The blend would shift the alpha too, so the pixel's
            // own is put back.
            picture.Set(x, y, Lerp(color, Color{}, 0.25f).WithAlpha(color.a));
        }
    return picture;
}

void SaveRenderTexture(RenderTexture& renderTexture, std::string_view filePath)
{
    SaveTexture(ReadRenderTexture(renderTexture), filePath);
}
} // namespace tov::TextureUtils
