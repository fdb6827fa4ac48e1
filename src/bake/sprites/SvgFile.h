#pragma once

#include "bake/Job.h"
#include "bake/sprites/Surface.h"
#include "bake/sprites/XmlElement.h"

namespace tov::bake
{

// The classes that every drawing can use, relative to the content folder.
inline constexpr auto StyleSheetName = "sprites/style.css";

// A hand-written drawing: SVG with the shared style sheet, its includes resolved and its references checked.
class SvgFile
{
public:
    SvgFile(Workbench& bench, const Path& file);

    const XmlElement& Root() const { return _root; }
    // The size that it was designed at: its width and height, or else those of its viewBox.
    int Width() const { return Extent("width", 2); }
    int Height() const { return Extent("height", 3); }

    // The top-level elements that show.
    std::vector<XmlElement> Shapes() const;
    // The same file showing other shapes; its definitions stay.
    SvgFile Showing(std::vector<XmlElement> shapes) const;
    // The drawing that one of its symbols holds. The symbol's attributes hold over the file's.
    SvgFile Showing(const XmlElement& symbol) const;

    Surface Render(int width, int height) const;

private:
    int Extent(const std::string& attribute, size_t viewBoxIndex) const;

    XmlElement _root;
};

} // namespace tov::bake
