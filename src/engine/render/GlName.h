#pragma once

#include <cstdint>

namespace tov
{

// Owns one object of the graphics driver, made on first use. An object that outlives its context reads as not made.
class GlName
{
public:
    enum class Kind
    {
        Texture,
        Buffer,
        VertexArray,
        Framebuffer,
        Renderbuffer,
        Program
    };

    explicit GlName(Kind kind) : _kind(kind) {}
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;
    ~GlName();

    bool IsMade() const;
    unsigned Get();
    // Hands the object back to the driver; the next Get makes a new one.
    void Delete();

    // To be called when the context goes: everything made so far is forgotten.
    static void ForgetAll();

private:
    Kind _kind;
    unsigned _name = 0;
    uint32_t _context = 0;
};

} // namespace tov
