#pragma once

#include "core/Math.h"
#include "engine/render/GlName.h"
#include "engine/render/Picture.h"

#include <functional>
#include <memory>

namespace tov
{

// How a texture's pixels are stored and sampled.
struct TextureOptions
{
    // One byte a pixel, drawn as white with that opacity (glyphs).
    bool alphaOnly = false;
    // For pictures that are shown much smaller than they are.
    bool mipmaps = false;
    bool repeat = false;
};

// A picture that can be drawn. Nothing reaches the graphics driver until it is first drawn.
// Texture coordinates run from (0, 0) at the bottom left to (1, 1) at the top right.
class Texture
{
public:
    using Source = std::function<Picture()>;

    // A transparent texture, to be filled with Write.
    Texture(int width, int height, TextureOptions options = {});
    explicit Texture(const Picture& picture, TextureOptions options = {});
    // A texture whose pixels are asked for only when it is first drawn; they must have the given size.
    Texture(int width, int height, Source source, TextureOptions options = {});
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture();

    int Width() const { return _width; }
    int Height() const { return _height; }
    Vec2 Size() const { return Vec2(_width, _height); }

    // Replaces a block of pixels. As in a Picture, (x, y) is its top left corner, the top row comes first and alpha is
    // straight. A stride (bytes from row to row) of 0 means that the rows are packed.
    void Write(int x, int y, int width, int height, const uint8_t* pixels, int stride = 0);
    // The texture coordinates of a block of pixels whose top left corner is (x, y).
    Box2 UvOf(int x, int y, int width, int height) const;
    virtual Picture Read();

    // Brings the driver's copy up to date and gives its name.
    virtual unsigned Prepare();

    // What the driver may keep of textures that were not drawn for a while: about the pictures of a few panels, which
    // would otherwise be read again each time that one opens.
    static constexpr size_t IdleBudget = size_t(64) << 20;

    // Once a frame: while the textures whose source can give their pixels again hold more than the given bytes in the
    // driver, hands back the copies of those that were not drawn for a while, least recently drawn first; they are read
    // again when they are next drawn. Gives the number of bytes handed back.
    static size_t ForgetIdle(size_t keptBytes = IdleBudget);

protected:
    void SetSampling();
    // Turns pixels stored as the driver wants them into a picture of this size.
    Picture ToPicture(const std::vector<uint8_t>& stored) const;

    GlName _name{GlName::Kind::Texture};

private:
    int BytesPerPixel() const { return _options.alphaOnly ? 1 : 4; }
    // Fills the pixels from the source, unless they are there already.
    void FetchSource();
    void ForgetSourcedPixels();
    void LeaveSourced();
    void Store(int x, int y, int width, int height, const uint8_t* pixels, int stride = 0);

    int _width;
    int _height;
    TextureOptions _options;
    // Kept until the pixels are written to, so that the driver's copy can be the only one.
    Source _source;
    // Premultiplied, the bottom row first; empty while only the driver holds them.
    std::vector<uint8_t> _pixels;
    // The rows that the driver has not seen yet.
    int _firstStaleRow = 0;
    int _endStaleRow = 0;
    // The frame in which it was last drawn, and its place among the textures that have a source.
    uint64_t _lastUse = 0;
    int _sourcedSlot = -1;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace tov
