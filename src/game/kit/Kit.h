#pragma once

#include "engine/ui/Group.h"
#include "engine/ui/ImageFit.h"
#include "engine/ui/Layout.h"
#include "game/kit/Looks.h"

// The themed widgets that screens are composed from, in the units of a 1080 x 1920 screen:
//
//     auto body = kit::Popup(object, popup, "p_gift_title");
//     popup._input = body.TextField("Code", "p_gift_placeholder");
//     popup._feedback = body.Label("Feedback", kit::Style::Warning);
//     body.Button("Redeem", "p_gift_redeem").OnClick(popup, &GiftCodePopup::Redeem);
//
// Names are those that playthroughs tap. A text id keeps its label translated; sprites are named as in Assets.
namespace tov
{
class Button;
class Canvas;
class Dropdown;
class Image;
class ScrollView;
struct Sprite;
class TextField;
class UICustomPopup;
using SpritePtr = std::shared_ptr<const Sprite>;
} // namespace tov

namespace tov::kit
{
template <class T>
class Node;
using Box = Node<Rect>;

// Makes the component of a new button: the standard one, or ButtonOfKind<T> for a button type of its own.
using ButtonKind = tov::Button& (*)(Object&);
template <std::derived_from<tov::Button> T>
tov::Button& ButtonOfKind(Object& object)
{
    return object.Add<T>();
}

// Adds widgets to an object. A new one takes the next place in the object's layout or, without one, fills the object
// (or is centred, if it has a size of its own) until it is placed.
class Builder
{
public:
    // The widget's own object, and the one that its children are added to.
    Object& Root() const { return *_root; }
    Object& Content() const { return *_content; }

    // Invisible containers. In a layout, Space takes all the room that is left.
    Box Area(std::string name) const;
    Box Column(std::string name, float spacing = 24, Margins padding = {}) const;
    Box Row(std::string name, float spacing = 24, Margins padding = {}) const;
    Box Grid(std::string name, Vec2 cell, Vec2 spacing = Vec2(20), Margins padding = {}) const;
    Box Space() const;
    // A column that scrolls; children go into it.
    Node<ScrollView> List(std::string name, float spacing = 20, Margins padding = {0, 8}) const;

    // Surfaces, which stop the pointer. Panels and cards have a lip, and the image is their face.
    Node<Image> Shape(std::string name, Color color, float radius = 0) const;
    Node<Image> Panel(std::string name, Tone tone = Tone::Cream) const;
    Node<Image> Card(std::string name, Tone tone = Tone::White) const;
    // A darker hollow in a panel, and a dark pill behind a counter.
    Node<Image> Well(std::string name) const;
    Node<Image> Pill(std::string name) const;
    // Blurs and dims all that lies behind, and fades in when shown.
    Box Backdrop(std::string name = "Backdrop") const;
    // The sunny sky of the loading screen, with slowly turning rays, for screens that have no island behind them.
    Box Sky(std::string name = "Sky") const;

    // Pictures let the pointer through. A name without a sprite is an error; an empty name leaves it to be set later.
    Node<Image> Icon(std::string name, std::string_view sprite, float size) const;
    Node<Image> Picture(std::string name, std::string_view sprite, ImageFit fit = ImageFit::Contain) const;
    Node<Image> Spinner(std::string name = "Spinner", float size = 120) const;

    // With a text id, or with a text that needs no translation.
    Node<tov::Label> Label(std::string name, Style style, std::string textId = {}) const;
    Node<tov::Label> Text(std::string name, Style style, std::string text) const;
    // These three yield their label; hide them by their Root.
    Node<tov::Label> Ribbon(std::string name, std::string textId, Tone tone = Tone::Orange) const;
    Node<tov::Label> Amount(std::string name, std::string_view icon, Style style = Style::Number,
                            float iconSize = 72) const;
    // A red disc on the top right corner.
    Node<tov::Label> Badge(std::string name = "Badge") const;
    // Yields the bar's fill, whose _fillAmount shows the progress. A label added to it lies over the bar.
    Node<Image> Gauge(std::string name, Color color = palette::Green) const;

    // Buttons click and sink. What is added to one sinks with it; ButtonLook::Of gives its caption, icon and tone.
    Node<tov::Button> Button(std::string name, std::string textId, Tone tone = Tone::Green) const;
    // An icon left of the caption.
    Node<tov::Button> Button(std::string name, std::string textId, std::string_view icon,
                             Tone tone = Tone::Green) const;
    // A square one, with a small caption under the icon if there is an id.
    Node<tov::Button> IconButton(std::string name, std::string_view icon, Tone tone = Tone::Cream,
                                 std::string textId = {}, ButtonKind kind = nullptr) const;
    Node<tov::Button> BlankButton(std::string name, Tone tone, float radius = 36, ButtonKind kind = nullptr) const;
    Node<tov::Button> CloseButton(std::string name = "Close") const;
    Node<tov::Button> TextButton(std::string name, std::string textId) const;
    // A button that shows only what is added to it, such as a card or a picture.
    Node<tov::Button> Hotspot(std::string name) const;
    // A button for a row of tabs. Its owner marks the chosen one through TabLook::Of.
    Node<tov::Button> Tab(std::string name, std::string textId) const;

    Node<tov::TextField> TextField(std::string name, std::string placeholderId) const;
    Node<tov::Dropdown> Dropdown(std::string name, std::vector<std::string> options) const;

protected:
    Builder(Object& root, Object& content) : _root(&root), _content(&content) {}
    void Register(std::string id) const;

private:
    Object* _root;
    Object* _content;
};

// A widget just made: it can be placed, given children, and assigned to a Ref of its component or of its object.
// It is for building only; keep a Ref.
template <class T>
class Node : public Builder
{
public:
    Node(T& component, Object& root, Object& content) : Builder(root, content), _component(&component) {}
    // A box for adding widgets to any object.
    Node(Object& object)
        requires std::same_as<T, Rect>
        : Node(Rect::Of(object), object, object)
    {
    }
    template <class U>
    Node(const Node<U>& other)
        requires std::same_as<T, Rect>
        : Node(other.GetRect(), other.Root(), other.Content())
    {
    }

    T* operator->() const { return _component; }
    T& operator*() const { return *_component; }
    template <class U>
        requires std::derived_from<T, U>
    operator Ref<U>() const
    {
        return _component;
    }
    operator Ref<Object>() const { return Root(); }
    Rect& GetRect() const { return Rect::Of(Root()); }
    Group& GetGroup() const { return Group::Of(Root()); }
    template <class U, class... Args>
    U& Add(Args&&... args) const
    {
        return Root().template Add<U>(std::forward<Args>(args)...);
    }

    // These take it out of its parent's layout; see Rect.
    Node Pin(Align place, Vec2 offset = {}) const { return Did(GetRect().Pin(place, offset)); }
    Node Pin(Align place, Vec2 offset, Vec2 size) const { return Did(GetRect().Pin(place, offset, size)); }
    Node CenterOn(Align place, Vec2 offset, Vec2 size) const { return Did(GetRect().CenterOn(place, offset, size)); }
    Node Stretch(Margins margins = {}) const { return Did(GetRect().Stretch(margins)); }
    Node Dock(Edge edge, float thickness, Margins margins = {}) const
    {
        return Did(GetRect().Dock(edge, thickness, margins));
    }
    Node Cover(Vec2 from, Vec2 to, Margins margins = {}) const { return Did(GetRect().Cover(from, to, margins)); }

    // These leave it in.
    Node Size(float width, float height) const { return Did(GetRect().SetSize(width, height)); }
    Node Width(float width) const { return Did(GetRect().SetWidth(width)); }
    Node Height(float height) const { return Did(GetRect().SetHeight(height)); }
    Node Fit(Axes axes = Axes::Both) const { return Did(GetRect().FitContent(axes)); }
    Node Flexible(float weight = 1) const { return Did(GetRect().Flexible(weight)); }

    // Lays out its own children.
    Node AsColumn(float spacing = 24, Margins padding = {}) const
    {
        return Did(Layout::Column(Content(), spacing, padding));
    }
    Node AsRow(float spacing = 24, Margins padding = {}) const { return Did(Layout::Row(Content(), spacing, padding)); }
    Node AsGrid(Vec2 cell, Vec2 spacing = Vec2(20), Margins padding = {}) const
    {
        return Did(Layout::Grid(Content(), cell, spacing, padding));
    }
    // Aligns a label's text, or the children of a layout.
    Node Aligned(Align align) const
    {
        if constexpr (std::same_as<T, tov::Label>)
            return Did(_component->SetAlign(align));
        else
            return Did(Content().template Require<Layout>().SetAlign(align));
    }

    Node Hidden() const { return Did(Root().SetActive(false)); }
    // The id by which the tutorial finds it.
    Node Id(std::string id) const
    {
        Register(std::move(id));
        return *this;
    }
    template <class Owner, class Listener>
    Node OnClick(Owner& owner, Listener listener) const
    {
        return Did(_component->Clicked.Add(owner, std::move(listener)));
    }

private:
    Node Did(const auto&) const { return *this; }

    T* _component;
};

// A canvas over the whole screen. Its children go into the safe area.
Node<Canvas> Screen(Object& parent, std::string name, int order);

struct PopupOptions
{
    Tone tone = Tone::Orange;
    float width = 940;
    // Zero fits the content. At most 1500, which leaves the counters at the top free.
    float height = 0;
    int order = order::Popup;
};

// A cream panel under a title ribbon, over a backdrop, on a canvas of its own. Children go into its column.
struct PopupFrame : Box
{
    Node<Canvas> canvas;
    Node<tov::Label> title;
    // Null for a dialog.
    tov::Button* close = nullptr;
};

// Builds the frame below `host`, with a close button, and hands it to the popup, which shows and hides it.
PopupFrame Popup(Object& host, UICustomPopup& popup, std::string titleId, PopupOptions options = {});
// A frame that starts hidden and pops in whenever its canvas's object is activated.
PopupFrame Dialog(Object& host, std::string name, std::string titleId, PopupOptions options = {.order = order::Dialog});
// Gives a dialog a close button, for the caller to bind.
Node<tov::Button> AddCloseButton(const PopupFrame& frame);

// A sprite that must exist: a missing one is logged as an error.
SpritePtr SpriteNamed(std::string_view name);
} // namespace tov::kit
