/*
 * Holds pixels in memory, premultiplied and bottom row first, until Prepare uploads them; Write,
 * Read and sources speak of straight alpha with the top row first, so Store and ToPicture convert
 * between the two. A texture with a source drops its pixels after the upload and fetches them
 * again when needed. Such textures are listed in a shared vector, from which ForgetIdle picks
 * driver copies to delete. The first Write takes a texture off that list for good.
 */
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tov
{
namespace
{

// Frames in which a texture is not drawn before its driver's copy goes: about ten seconds.
constexpr uint64_t IdleFrames = 300;

uint64_t frame = 1;
std::vector<Texture*> sourced;

void CopyPremultiplied(const uint8_t* from, uint8_t* to, int count)
{
    for (int i = 0; i < count * 4; i += 4)
    {
        const unsigned alpha = from[i + 3];
        // Adding 127 rounds to nearest: 150 at alpha 200 gives 30127 / 255 = 118, where cutting
        // off would give 117.
        for (int channel = 0; channel < 3; ++channel)
            to[i + channel] = static_cast<uint8_t>((from[i + channel] * alpha + 127) / 255);
        to[i + 3] = static_cast<uint8_t>(alpha);
    }
}

} // namespace

Texture::Texture(int width, int height, TextureOptions options)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _options(options)
{
}

Texture::Texture(const Picture& picture, TextureOptions options) : Texture(picture.width, picture.height, options)
{
    Write(0, 0, picture.width, picture.height, picture.pixels.data());
}

Texture::Texture(int width, int height, Source source, TextureOptions options) : Texture(width, height, options)
{
    _source = std::move(source);
    _sourcedSlot = static_cast<int>(sourced.size());
    sourced.push_back(this);
}

Texture::~Texture()
{
    LeaveSourced();
}

void Texture::LeaveSourced()
{
    if (_sourcedSlot < 0)
        return;
    // The last entry fills the gap, so removal needs no search or shifting. The slot is reset only
    // afterwards, because this texture may itself be the last.
    sourced[_sourcedSlot] = sourced.back();
    sourced[_sourcedSlot]->_sourcedSlot = _sourcedSlot;
    sourced.pop_back();
    _sourcedSlot = -1;
    _source = nullptr;
}

size_t Texture::ForgetIdle(size_t keptBytes)
{
    // This is the clock that _lastUse is compared with, so the idle time is counted in calls of
    // this function.
    ++frame;
    const auto bytesOf = [](const Texture* texture) {
        return size_t(texture->_width) * texture->_height * texture->BytesPerPixel();
    };
    static std::vector<Texture*> idle;
    idle.clear();
    size_t held = 0;
    for (Texture* texture : sourced)
    {
        if (!texture->_name.IsMade())
            continue;
        held += bytesOf(texture);
        if (frame - texture->_lastUse >= IdleFrames)
            idle.push_back(texture);
    }
    if (held <= keptBytes)
        return 0;
    std::ranges::sort(idle, {}, [](const Texture* texture) { return texture->_lastUse; });
    size_t bytes = 0;
    for (Texture* texture : idle)
    {
        // Stops as soon as the rest fits: with 100 MB held, 64 kept and three idle textures of 20,
        // two go (80, then 60) and 40 MB is returned.
        if (held - bytes <= keptBytes)
            break;
        texture->_name.Delete();
        texture->ForgetSourcedPixels();
        texture->_endStaleRow = 0;
        bytes += bytesOf(texture);
    }
    return bytes;
}

void Texture::Write(int x, int y, int width, int height, const uint8_t* pixels, int stride)
{
    if (x < 0 || y < 0 || x + width > _width || y + height > _height)
        throw std::out_of_range("The pixels do not fit in the texture");
    // Has to precede LeaveSourced, which drops the source; the pixels outside the block would
    // otherwise be left transparent.
    FetchSource();
    // From now on the source alone no longer gives these pixels, so they are kept.
    LeaveSourced();
    Store(x, y, width, height, pixels, stride);
    const int firstRow = _height - y - height;
    // An end of 0 means that no row is stale. In a texture 100 high, a block at y 10 of height 20
    // makes rows 70 to 90 stale, the end excluded; an earlier 0 to 5 widens that to 0 to 90.
    _firstStaleRow = _endStaleRow > 0 ? std::min(_firstStaleRow, firstRow) : firstRow;
    _endStaleRow = std::max(_endStaleRow, _height - y);
}

void Texture::Store(int x, int y, int width, int height, const uint8_t* pixels, int stride)
{
    if (stride == 0)
        stride = width * BytesPerPixel();
    for (int row = 0; row < height; ++row)
    {
        const uint8_t* from = pixels + ptrdiff_t(row) * stride;
        // Turns the rows over: with height 100 and y 10, the block's first row lands in stored row
        // 89.
        uint8_t* to = _pixels.data() + (size_t(_height - 1 - y - row) * _width + x) * BytesPerPixel();
        if (_options.alphaOnly)
            std::copy_n(from, width, to);
        else
            CopyPremultiplied(from, to, width);
    }
}

Box2 Texture::UvOf(int x, int y, int width, int height) const
{
    return {Vec2(x, _height - y - height) / Size(), Vec2(x + width, _height - y) / Size()};
}

Picture Texture::Read()
{
    FetchSource();
    std::vector<uint8_t> white;
    if (_options.alphaOnly)
    {
        // Four equal bytes are premultiplied white, which ToPicture turns back into 255 with that
        // alpha.
        for (uint8_t alpha : _pixels)
            white.insert(white.end(), 4, alpha);
    }
    Picture picture = ToPicture(_options.alphaOnly ? white : _pixels);
    // Without a driver copy the fetched pixels stay for the coming upload.
    if (_name.IsMade())
        ForgetSourcedPixels();
    return picture;
}

unsigned Texture::Prepare()
{
    _lastUse = frame;
    const bool isNew = !_name.IsMade();
    if (!isNew && _endStaleRow == 0)
        return _name.Get();

    FetchSource();
    const GLenum format = _options.alphaOnly ? GL_RED : GL_RGBA;
    glBindTexture(GL_TEXTURE_2D, _name.Get());
    // Rows are packed. The default alignment of 4 would read a 5-byte row of an alpha-only texture
    // as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (isNew)
    {
        const GLint storage = _options.alphaOnly ? GL_R8 : GL_RGBA8;
        glTexImage2D(GL_TEXTURE_2D, 0, storage, _width, _height, 0, format, GL_UNSIGNED_BYTE, _pixels.data());
        SetSampling();
    }
    else
    {
        // Whole rows are sent, since they lie in one unbroken run of memory.
        const uint8_t* rows = &_pixels[size_t(_firstStaleRow) * _width * BytesPerPixel()];
        const int count = _endStaleRow - _firstStaleRow;
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, _firstStaleRow, _width, count, format, GL_UNSIGNED_BYTE, rows);
    }
    if (_options.mipmaps)
        glGenerateMipmap(GL_TEXTURE_2D);
    _endStaleRow = 0;
    ForgetSourcedPixels();
    return _name.Get();
}

void Texture::SetSampling()
{
    const GLint wrap = _options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // The default filter expects mipmaps, and a texture without them would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, _options.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (!_options.alphaOnly)
        return;
    // A one-channel texture samples as (r, 0, 0, 1); copying red into the others gives
    // premultiplied white.
    for (GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
        glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
}

Picture Texture::ToPicture(const std::vector<uint8_t>& stored) const
{
    Picture picture(_width, _height);
    const size_t rowBytes = size_t(_width) * 4;
    for (int row = 0; row < _height; ++row)
        std::copy_n(&stored[(_height - 1 - row) * rowBytes], rowBytes, &picture.pixels[row * rowBytes]);
    for (size_t i = 0; i < picture.pixels.size(); i += 4)
    {
        uint8_t* pixel = &picture.pixels[i];
        const unsigned alpha = pixel[3];
        // Alpha 0 would divide by zero, and 255 changes nothing.
        if (alpha == 0 || alpha == 255)
            continue;
        // Undoes the premultiplying: 118 at alpha 200 gives 30190 / 200 = 150. The cap is for
        // colour brighter than its alpha, such as 250 at 200, which would give 319.
        for (int channel = 0; channel < 3; ++channel)
            pixel[channel] = static_cast<uint8_t>(std::min(255u, (pixel[channel] * 255 + alpha / 2) / alpha));
    }
    return picture;
}

// The driver keeps its own copy, so pixels that the source can give again are not kept twice.
void Texture::ForgetSourcedPixels()
{
    // Swapping with an empty vector frees the memory, which clear would keep.
    if (_source)
        std::vector<uint8_t>().swap(_pixels);
}

void Texture::FetchSource()
{
    // Both sides are at least 1, so an empty vector can only mean that the pixels are not here.
    if (!_pixels.empty())
        return;
    _pixels.resize(size_t(_width) * _height * BytesPerPixel());
    if (!_source)
        return;
    const Picture picture = _source();
    if (picture.width > _width || picture.height > _height)
        throw std::out_of_range("The pixels do not fit in the texture");
    // A smaller picture fills the top left corner, and the rest stays transparent.
    Store(0, 0, picture.width, picture.height, picture.pixels.data());
}

} // namespace tov
