/*
 * Loads an SVG file as a tree, completes and checks it, and renders it through librsvg. The
 * constructor resolves includes first, then adds the shared style sheet, then turns attributes
 * into styles, and checks references last, when all ids and classes are in the tree. Showing makes
 * a copy in which other shapes, or one symbol, replace the top-level shapes. Render writes the
 * tree back to XML at the wanted pixel size, so changes to the tree show up in the picture.
 */
#include "bake/sprites/SvgFile.h"

#include "bake/Words.h"

#include <algorithm>
#include <cmath>
#include <librsvg/rsvg.h>
#include <set>

namespace tov::bake
{

namespace
{

constexpr int LargestSide = 4096;

// Tells what draws from what merely defines, such as style, defs and symbol, which Showing has to
// keep.
bool IsShape(const XmlElement& element)
{
    static const std::set<std::string> shapes{"circle",  "ellipse",  "g",    "image", "line", "path",
                                              "polygon", "polyline", "rect", "svg",   "text", "use"};
    return shapes.contains(element.tag);
}

template <class Visitor>
void Visit(XmlElement& element, const Visitor& visitor)
{
    // The visitor comes before the children, so it may add some to its own element and they are
    // visited as well. ResolveIncludes depends on this for includes within included files.
    visitor(element);
    for (XmlElement& child : element.children)
        Visit(child, visitor);
}

// <defs data-include="sprites/ui/icons.svg"/> takes that file's content, and so on down.
void ResolveIncludes(XmlElement& root, Workbench& bench)
{
    std::set<Path> included{root.place.file};
    Visit(root, [&](XmlElement& element) {
        if (element.tag != "defs" || !element.Has("data-include"))
            return;
        Path file = bench.Content() / element.Get("data-include");
        if (!is_regular_file(file))
            throw BakeError(element.place, "there is no file " + file.string() + " to include");
        // A file comes in once, however often it is named. This also ends circles, since the
        // root's own file is in the set from the start.
        if (!included.insert(file).second)
            return;
        XmlElement other = XmlElement::Parse(bench.Read(file), file);
        for (XmlElement& child : other.children)
        {
            // A symbol without a viewBox was drawn for that of its own file, which would be lost
            // with the outer element.
            if (child.tag == "symbol" && other.Has("viewBox"))
                child.attributes.try_emplace("viewBox", other.Get("viewBox"));
            element.children.push_back(std::move(child));
        }
    });
}

// In SVG a class beats an attribute, which would make class="outline" stroke-width="3" quietly do nothing.
void LetAttributesBeatClasses(XmlElement& element)
{
    if (!element.Has("class"))
        return;
    std::string style;
    for (std::string name : {"fill", "fill-opacity", "font-size", "font-weight", "opacity", "stop-color", "stroke",
                             "stroke-linecap", "stroke-linejoin", "stroke-opacity", "stroke-width", "text-anchor"})
    {
        // CSS wants a unit on a font size where the attribute does not: font-size="12" becomes
        // "font-size:12px;".
        bool needsUnit = name == "font-size" && element.Get(name).find_first_not_of("0123456789.") == std::string::npos;
        if (element.Has(name))
            style += name + ":" + element.Get(name) + (needsUnit ? "px;" : ";");
    }
    // The element's own style goes last, so that it still wins over the attributes.
    element.attributes["style"] = style + element.Get("style");
}

// The renderer skips an unknown class or id without a word, so a slip would only show as a black or missing shape.
void CheckReferences(XmlElement& root)
{
    std::map<std::string, Place> ids;
    std::set<std::string> selectors;
    Visit(root, [&](const XmlElement& element) {
        auto [first, isNew] = ids.try_emplace("#" + element.Get("id"), element.place);
        // Elements without an id all share the key "#", hence the test for one. The same id in two
        // files is let through, and the first place is kept.
        if (!isNew && element.Has("id") && first->second.file == element.place.file)
            throw BakeError(element.place, "the id " + first->first + " is already at " + first->second.ToText());
        if (element.tag == "style")
            for (const XmlElement& text : element.children)
                for (const std::string& word : SplitWords(text.text, " \t\r\n,.{}>:"))
                    selectors.insert(word);
    });
    // Needs a second walk, since a reference may point to something further down.
    Visit(root, [&](const XmlElement& element) {
        for (const std::string& name : SplitWords(element.Get("class")))
            if (!selectors.contains(name))
                throw BakeError(element.place, "no style sheet has the class \"" + name + "\"");
        for (const auto& [name, value] : element.attributes)
        {
            // Keeps the hash sign, as the keys of ids do: "url(#glow)" gives "#glow".
            std::string target = value.starts_with("url(#") ? value.substr(4, value.find(')') - 4) : "";
            if (name == "href" && !value.starts_with("data:"))
                target = value;
            if (!target.empty() && !ids.contains(target))
                throw BakeError(element.place, "nothing has the id " + target);
        }
    });
}

void ThrowIfFailed(GError* error, const Place& place)
{
    if (!error)
        return;
    // Copied out first, because freeing the error frees its message.
    std::string message = error->message;
    g_error_free(error);
    throw BakeError(place, message);
}

} // namespace

SvgFile::SvgFile(Workbench& bench, const Path& file) : _root(XmlElement::Parse(bench.Read(file), file))
{
    if (_root.tag != "svg")
        throw BakeError(_root.place, "the outer element must be <svg>");
    // The tree is written out and parsed again by the renderer, which knows SVG by this namespace.
    _root.attributes["xmlns"] = "http://www.w3.org/2000/svg";
    ResolveIncludes(_root, bench);
    for (XmlElement& child : _root.children)
        if (child.tag == "symbol" && _root.Has("viewBox"))
            child.attributes.try_emplace("viewBox", _root.Get("viewBox"));

    Path styleSheet = bench.Content() / StyleSheetName;
    // Stated before the test for the file, so the dependency holds even while there is no style
    // sheet.
    bench.DependOn(styleSheet);
    if (exists(styleSheet))
        _root.children.insert(_root.children.begin(), {.tag = "style", .children = {{.text = bench.Read(styleSheet)}}});
    Visit(_root, LetAttributesBeatClasses);
    CheckReferences(_root);
}

std::vector<XmlElement> SvgFile::Shapes() const
{
    std::vector<XmlElement> shapes;
    std::ranges::copy_if(_root.children, std::back_inserter(shapes), IsShape);
    return shapes;
}

SvgFile SvgFile::Showing(std::vector<XmlElement> shapes) const
{
    // Styles, definitions and symbols stay in the copy, so the new shapes can still refer to them.
    SvgFile other = *this;
    std::erase_if(other._root.children, IsShape);
    std::ranges::move(shapes, std::back_inserter(other._root.children));
    return other;
}

SvgFile SvgFile::Showing(const XmlElement& symbol) const
{
    XmlElement group{.tag = "g", .attributes = symbol.attributes, .children = symbol.children};
    // The symbol itself remains in the tree, and the id would otherwise occur twice.
    group.attributes.erase("id");
    SvgFile other = Showing(std::vector{group});
    // Errors about this drawing then point to the symbol instead of the top of the file.
    other._root.place = symbol.place;
    // The outer width and height belong to the outer viewBox. With them gone, a symbol with
    // viewBox "0 0 32 16" measures 32 x 16, unless it has a width or height of its own, which the
    // loop below brings in.
    if (symbol.Get("viewBox") != _root.Get("viewBox"))
    {
        other._root.attributes.erase("width");
        other._root.attributes.erase("height");
    }
    // Draw reads the size, border, pivot and the like from the root, so the symbol's values have
    // to move there.
    for (const auto& [name, value] : symbol.attributes)
        if (name == "viewBox" || name == "width" || name == "height" || name.starts_with("data-"))
            other._root.attributes[name] = value;
    return other;
}

Surface SvgFile::Render(int width, int height) const
{
    if (std::min(width, height) < 1 || std::max(width, height) > LargestSide)
        throw BakeError(_root.place, "a side must have from 1 to " + std::to_string(LargestSide) + " pixels");

    XmlElement root = _root;
    // Without a viewBox, the new width and height would enlarge the canvas but not the drawing on
    // it.
    root.attributes.try_emplace("viewBox", "0 0 " + std::to_string(Width()) + " " + std::to_string(Height()));
    root.attributes["width"] = std::to_string(width);
    root.attributes["height"] = std::to_string(height);
    // Rounding the size must not leave a transparent sliver along one edge.
    root.attributes.try_emplace("preserveAspectRatio", "none");
    std::string xml = root.ToXml();

    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(xml.data()), xml.size(), &error), g_object_unref);
    // Must come before rendering, because a failed load leaves no handle. Past this point the
    // error is still null and can serve the second call.
    ThrowIfFailed(error, _root.place);
    Surface surface(width, height);
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    rsvg_handle_render_document(handle.get(), surface.NewPen().get(), &viewport, &error);
    ThrowIfFailed(error, _root.place);
    return surface;
}

// The attribute goes before the viewBox, where viewBoxIndex picks one of the four numbers.
int SvgFile::Extent(const std::string& attribute, size_t viewBoxIndex) const
{
    std::vector<double> viewBox = _root.Numbers("viewBox");
    if (!_root.Has(attribute) && viewBox.size() != 4)
        throw BakeError(_root.place, "a drawing needs a viewBox of four numbers");
    double extent = _root.Has(attribute) ? _root.Number(attribute, 0) : viewBox[viewBoxIndex];
    // Clamped before the cast, so that a huge number still fits an int. A negative one becomes 0,
    // which Render refuses.
    return static_cast<int>(std::round(std::clamp(extent, 0.0, 1e6)));
}

} // namespace tov::bake
