#pragma once

#include <cairo.h>
#include <cstdint>
#include <memory>
#include <string>

namespace tov::bake
{

using Pen = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Pixels to draw on, transparent at first.
class Surface
{
public:
    Surface(int width, int height);

    int Width() const { return cairo_image_surface_get_width(Handle()); }
    int Height() const { return cairo_image_surface_get_height(Handle()); }
    cairo_surface_t* Handle() const { return _surface.get(); }
    Pen NewPen() { return {cairo_create(Handle()), cairo_destroy}; }

    // Premultiplied 0xAARRGGBB, the top row first, with no gap between rows.
    const uint32_t* Pixels() const;
    bool IsBlank() const;
    std::string ToPng() const;

private:
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> _surface;
};

} // namespace tov::bake
