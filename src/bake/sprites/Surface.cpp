/*
 * Owns a cairo image in memory and gives access to its pixels and to a PNG of it.
 */
#include "bake/sprites/Surface.h"

#include <algorithm>
#include <stdexcept>

namespace tov::bake
{

Surface::Surface(int width, int height)
    : _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy)
{
    // Cairo reports failure through the surface's status, not a null pointer. The member is
    // already built here, so it is released when this throws.
    if (auto status = cairo_surface_status(Handle()); status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(cairo_status_to_string(status));
}

const uint32_t* Surface::Pixels() const
{
    // Pending drawing must reach memory before it is read. The pointer belongs to the surface and
    // ends with it.
    cairo_surface_flush(Handle());
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(Handle()));
}

bool Surface::IsBlank() const
{
    const uint32_t* pixels = Pixels();
    // Colours are premultiplied, so a fully transparent pixel is 0 as a whole.
    return std::all_of(pixels, pixels + Width() * Height(), [](uint32_t pixel) { return pixel == 0; });
}

std::string Surface::ToPng() const
{
    std::string png;
    // Captures nothing, so that it converts to cairo's callback; the string travels as the
    // closure.
    auto append = [](void* target, const unsigned char* bytes, unsigned count) {
        static_cast<std::string*>(target)->append(reinterpret_cast<const char*>(bytes), count);
        return CAIRO_STATUS_SUCCESS;
    };
    if (auto status = cairo_surface_write_to_png_stream(Handle(), append, &png); status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(cairo_status_to_string(status));
    return png;
}

} // namespace tov::bake
