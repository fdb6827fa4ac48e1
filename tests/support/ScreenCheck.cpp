#include "support/ScreenCheck.h"

#include "core/Text.h"
#include "engine/input/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Ui.h"
#include "engine/ui/controls/Control.h"
#include "engine/ui/controls/TextField.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <map>
#include <optional>
#include <set>

namespace tov::test
{
namespace
{
// Screen pixels that rounding and antialiasing may take.
constexpr float Slack = 2;

// Where a box is, as a person reads the picture: pixels from its top left corner.
std::string Where(const Box2& box)
{
    return fmt::format("x {:.0f}-{:.0f}, y {:.0f}-{:.0f}", box.min.x, box.max.x, Screen::Height() - box.max.y,
                       Screen::Height() - box.min.y);
}

// A box of a rectangle's own space in screen pixels, for rectangles that are not turned.
Box2 ToScreen(const Rect& rect, const Box2& local)
{
    const Box2 room = rect.LocalBox();
    const Box2 screen = rect.ScreenBox();
    const Vec2 scale = screen.Size() / glm::max(room.Size(), Vec2(1e-6f));
    return {screen.min + (local.min - room.min) * scale, screen.min + (local.max - room.min) * scale};
}

bool Holds(const Box2& outer, const Box2& inner)
{
    return outer.Contains(inner.min) && outer.Contains(inner.max);
}

bool IsSeen(const Object& object)
{
    const Rect* rect = object.Get<Rect>();
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    return canvas && canvas->IsShown() && object.IsActiveInTree() && Group::OpacityOf(object) >= 0.5f &&
           object.WorldScale().x != 0 && object.WorldScale().y != 0;
}

// False when a mask above cuts the box, as in a list scrolled part of the way.
bool IsUnmasked(const Object& object, const Box2& box)
{
    for (const Object* above = object.Parent(); above; above = above->Parent())
    {
        const Mask* mask = above->Get<Mask>();
        if (mask && mask->IsEnabled() &&
            !Holds(Margins(-Slack).Inside(ToScreen(mask->GetRect(), mask->LocalBox())), box))
            return false;
    }
    return true;
}

bool IsOnScreenCanvas(const Rect& rect)
{
    return rect.GetCanvas()->Mode() != CanvasMode::World;
}

bool SpansAxis(const Box2& box, int axis)
{
    return box.min[axis] < -Slack && box.max[axis] > Screen::Size()[axis] + Slack;
}

bool Overlaps(const Box2& a, const Box2& b)
{
    return a.Overlaps(b);
}

// Which edges of the screen a box runs past, on the axes that it does not span.
std::string EdgesPassed(const Box2& box)
{
    std::vector<std::string> edges;
    const Vec2 size = Screen::Size();
    if (!SpansAxis(box, 0))
    {
        if (box.min.x < -Slack)
            edges.emplace_back("left");
        if (box.max.x > size.x + Slack)
            edges.emplace_back("right");
    }
    if (!SpansAxis(box, 1))
    {
        if (box.max.y > size.y + Slack)
            edges.emplace_back("top");
        if (box.min.y < -Slack)
            edges.emplace_back("bottom");
    }
    return text::Join(edges, " and ");
}

bool CoversScreen(const Object& object)
{
    const Rect* rect = object.Get<Rect>();
    return rect && Holds(Margins(-Slack).Inside(rect->ScreenBox()), Margins(Slack).Inside(Screen::Area()));
}

bool IsAtOrUnder(const Object* object, const Object& root);

// What covers the whole screen and stops the pointer, the page that hides all drawn before it, with the order in which
// objects are drawn inside a canvas.
std::vector<const Object*> pages;
// The pages that only dim the screen: what lies below still shows through them.
std::set<const Object*> dimmers;
std::map<const Object*, int> treeOrder;

// Whether a page drawn above the object hides it: a page on an overlay of a higher order, or one that comes after it
// in its own canvas.
bool IsUnderPage(const Object& object, bool throughDimmers = false)
{
    const Canvas& root = object.Get<Rect>()->GetCanvas()->Root();
    const bool isOverlay = root.Mode() == CanvasMode::Overlay;
    return std::ranges::any_of(pages, [&](const Object* page) {
        if (throughDimmers && dimmers.contains(page))
            return false;
        const Canvas& pageRoot = page->Get<Rect>()->GetCanvas()->Root();
        if (&pageRoot == &root)
            return treeOrder[page] > treeOrder[&object] && !object.IsUnder(*page) && !IsAtOrUnder(&object, *page);
        return pageRoot.Mode() == CanvasMode::Overlay && (!isOverlay || pageRoot._order > root._order);
    });
}

// A shade over the whole screen, which leaves what it covers in sight.
bool IsSeeThrough(const Object& object)
{
    const std::vector<Graphic*> graphics = object.GetAll<Graphic>();
    return !graphics.empty() && object.GetAllInChildren<Graphic>().size() == graphics.size() &&
           std::ranges::all_of(graphics, [](const Graphic* graphic) {
               const auto* image = dynamic_cast<const Image*>(graphic);
               return !graphic->IsEnabled() || (image && image->_color.a < 0.9f);
           });
}

// Whether what the pointer found is a shade, or what the shade's own page shows on it.
bool IsOnDimmer(const Object& hit)
{
    const Rect* rect = hit.Get<Rect>();
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    return std::ranges::any_of(dimmers, [&](const Object* dimmer) {
        return &hit == dimmer || (canvas && &dimmer->Get<Rect>()->GetCanvas()->Root() == &canvas->Root());
    });
}

void FindPages()
{
    pages.clear();
    dimmers.clear();
    treeOrder.clear();
    int order = 0;
    World::Get().VisitObjects(Inactive::Skip, [&](Object& object) { treeOrder[&object] = order++; });
    const auto add = [](const Component& component) {
        const Object& object = component.GetObject();
        if (component.IsEnabled() && IsSeen(object) && CoversScreen(object))
        {
            pages.push_back(&object);
            if (IsSeeThrough(object))
                dimmers.insert(&object);
        }
    };
    for (const Graphic* graphic : World::Get().FindAll<Graphic>())
    {
        if (graphic->_rayTarget)
            add(*graphic);
    }
    for (const Control* control : World::Get().FindAll<Control>())
        add(*control);
}

// Whether an object draws anything: a hotspot with nothing in it, or a see-through catcher, hides no text.
bool IsDrawn(const Object& object)
{
    const auto drawn = [](const Graphic* graphic) {
        const auto* image = dynamic_cast<const Image*>(graphic);
        return graphic->IsEnabled() && (!image || image->_color.a > 0.05f);
    };
    return std::ranges::any_of(object.GetAll<Graphic>(), drawn) ||
           std::ranges::any_of(object.GetAllInChildren<Graphic>(), drawn);
}

// The pieces of a game's play area come and go across its edges and over its counters.
bool IsPiece(const Object& object)
{
    for (const Object* above = object.Parent(); above; above = above->Parent())
    {
        if (above->Name() == "PlayArea")
            return true;
    }
    return false;
}

// A text as it shows, with the box of its letters in screen pixels.
struct Text
{
    Label* label;
    Box2 ink;
    bool onScreenCanvas;
    // Each letter's box, from the baseline to the height of the capitals.
    std::vector<Box2> letters;
};

// Capitals and figures stand this high above the baseline, as a fraction of the text's size.
constexpr float CapitalHeight = 0.7f;

std::optional<Text> SeenText(Label& label)
{
    const Object& object = label.GetObject();
    if (!label.IsLive() || text::Trim(label.Text()).empty() || !IsSeen(object))
        return std::nullopt;
    const Rect& rect = label.GetRect();
    const TextBlock::Arrangement& arranged = label.Block().Arrange(rect.Size());
    if (arranged.lines.empty())
        return std::nullopt;
    // Lines stand a little taller than their letters: the blank above the capitals and below the descenders.
    const Box2 lines = arranged.bounds;
    const Box2 letters{{lines.min.x, lines.min.y + 0.05f * arranged.size},
                       {lines.max.x, lines.max.y - 0.2f * arranged.size}};
    const Box2 local{rect.LocalBox().min + letters.min, rect.LocalBox().min + letters.max};
    const Box2 ink = ToScreen(rect, local);
    if (ink.Width() <= 0 || ink.Height() <= 0 || !Overlaps(ink, Screen::Area()) || !IsUnmasked(object, ink))
        return std::nullopt;
    std::vector<Box2> letterBoxes;
    for (const TextBlock::Placed& placed : arranged.glyphs)
    {
        if (!placed.glyph.face || placed.width <= 0 || std::iswspace(static_cast<wint_t>(placed.glyph.character)))
            continue;
        const Vec2 foot = rect.LocalBox().min + placed.position;
        letterBoxes.push_back(
            ToScreen(rect, {foot, foot + Vec2(placed.width, CapitalHeight * arranged.size)}).Intersection(ink));
    }
    return Text{&label, ink, IsOnScreenCanvas(rect), std::move(letterBoxes)};
}

// Whether the pointer would find these labels, which is how the check learns what lies above them.
bool CanBePicked(const Label& label)
{
    const Canvas* canvas = label.GetRect().GetCanvas();
    return canvas && canvas->Root()._pickable && Group::BlocksRays(label.GetObject());
}

// The top-most object at a point, with these labels taking the pointer for a moment.
Object* PickWith(std::initializer_list<Label*> labels, Vec2 point)
{
    std::vector<bool> were;
    for (Label* label : labels)
        were.push_back(std::exchange(label->_rayTarget, true));
    Object* hit = Ui::Get().Pick(point);
    size_t i = 0;
    for (Label* label : labels)
        label->_rayTarget = were[i++];
    return hit;
}

bool IsAtOrUnder(const Object* object, const Object& root)
{
    return object && (object == &root || object->IsUnder(root));
}

std::vector<Vec2> SamplePoints(const Box2& box)
{
    std::vector<Vec2> points;
    constexpr int Columns = 5;
    constexpr int Rows = 2;
    for (int row = 0; row < Rows; ++row)
    {
        for (int column = 0; column < Columns; ++column)
        {
            const Vec2 fraction((column + 0.5f) / Columns, (row + 0.5f) / Rows);
            points.push_back(box.min + fraction * box.Size());
        }
    }
    return points;
}

// Points a few pixels apart over each letter, out to its edges: a cover that cuts only the foot of a line of text,
// or one letter of it, still meets some of them.
std::vector<Vec2> LetterPoints(const std::vector<Box2>& letters)
{
    constexpr float Step = 3;
    std::vector<Vec2> points;
    for (const Box2& letter : letters)
    {
        if (letter.IsEmpty())
            continue;
        const int columns = std::clamp(static_cast<int>(std::ceil(letter.Width() / Step)), 1, 4);
        const int rows = std::clamp(static_cast<int>(std::ceil(letter.Height() / Step)), 2, 8);
        for (int row = 0; row < rows; ++row)
        {
            for (int column = 0; column < columns; ++column)
            {
                const Vec2 fraction((column + 0.5f) / columns, (row + 0.5f) / rows);
                points.push_back(letter.min + fraction * letter.Size());
            }
        }
    }
    return points;
}

// A pill or a disc leaves the corners of its box clear, where the pointer still finds it.
bool IsInClearCorner(const Object& hit, Vec2 point)
{
    const auto* image = hit.Get<Image>();
    const Rect* rect = hit.Get<Rect>();
    if (!image || !rect || image->_cornerRadius <= 0 || image->GetSprite())
        return false;
    const Box2 box = rect->ScreenBox();
    const float scale = box.Width() / std::max(rect->LocalBox().Width(), 1e-6f);
    const float radius = std::min({image->_cornerRadius * scale, box.Width() / 2, box.Height() / 2});
    const Vec2 inner = glm::clamp(point, box.min + radius, box.max - radius);
    return glm::distance(point, inner) > radius;
}

// Whether a control draws at a point: the margin that widens what it can be tapped by, and the clear corners of its
// round shapes, draw nothing.
bool DrawsAt(const Object& control, Vec2 point)
{
    return std::ranges::any_of(control.GetAllInChildren<Graphic>(), [&](const Graphic* graphic) {
        const Object& object = graphic->GetObject();
        const auto* image = dynamic_cast<const Image*>(graphic);
        const Rect* rect = object.Get<Rect>();
        return graphic->IsEnabled() && (!image || image->_color.a > 0.05f) && rect && object.IsActiveInTree() &&
               rect->ScreenBox().Contains(point) && !IsInClearCorner(object, point);
    });
}

// The nearest object above that stops the pointer: the panel or the button that a text is written on.
const Object* HolderOf(const Object& object)
{
    for (const Object* above = object.Parent(); above && !above->Get<Canvas>(); above = above->Parent())
    {
        const Graphic* graphic = above->Get<Graphic>();
        if ((graphic && graphic->_rayTarget && graphic->IsEnabled()) || above->Get<Control>())
            return above;
    }
    return nullptr;
}

// Whether some of the holder shows beside what covers its text.
bool ShowsBeside(const Object& holder, const Object& cover)
{
    const Box2 covered = cover.Get<Rect>() ? cover.Get<Rect>()->ScreenBox() : Box2{};
    for (const Vec2 point : SamplePoints(holder.Get<Rect>()->ScreenBox()))
    {
        if (!covered.Contains(point) && Screen::Area().Contains(point) && IsAtOrUnder(Ui::Get().Pick(point), holder))
            return true;
    }
    return false;
}

// A text under a shade is out of play: what hides it whole is no fault, and what cuts part of it is.
void CheckCover(const Text& text, bool isShaded, std::vector<std::string>& faults)
{
    const Object& object = text.label->GetObject();
    int seen = 0;
    std::map<const Object*, int> byControl;
    const Object* byOther = nullptr;
    int other = 0;
    for (const Vec2 point : LetterPoints(text.letters))
    {
        const Object* hit = PickWith({text.label}, point);
        if (!hit || IsAtOrUnder(hit, object) || object.IsUnder(*hit) || IsOnDimmer(*hit) ||
            IsInClearCorner(*hit, point))
        {
            ++seen;
            continue;
        }
        const Control* control = hit->GetInParents<Control>();
        if (!IsDrawn(control ? control->GetObject() : *hit) || (control && IsPiece(control->GetObject())) ||
            (control && !DrawsAt(control->GetObject(), point)))
        {
            ++seen;
            continue;
        }
        if (control && !object.IsUnder(control->GetObject()) && !CoversScreen(control->GetObject()))
        {
            ++byControl[&control->GetObject()];
            continue;
        }
        ++other;
        byOther = hit;
    }
    const auto fault = [&](const Object& cover, std::string_view how) {
        faults.push_back(fmt::format("{} covers {}the text \"{}\" of {} at {}", cover.Path(), how, text.label->Text(),
                                     object.Path(), Where(text.ink)));
    };
    // Under a shade a text is out of play, a control's as much as any other: one laid over it whole hides nothing in
    // use.
    if (seen == 0 && isShaded)
        return;
    if (seen == 0 && other > 0)
    {
        // Under a page nothing shows. What covers the whole text and leaves the panel around it in sight is a notice or
        // a card out of place.
        const Object* holder = HolderOf(object);
        if (byControl.empty() && !CoversScreen(*byOther) && holder && !IsAtOrUnder(byOther, *holder) &&
            ShowsBeside(*holder, *byOther))
            fault(*byOther, "");
        return;
    }
    for (const auto& [control, points] : byControl)
        fault(*control, "");
    if (byControl.empty() && seen > 0 && other > 0)
        fault(*byOther, "part of ");
}

void CheckCollision(const Text& a, const Text& b, std::vector<std::string>& faults)
{
    const Box2 both{glm::max(a.ink.min, b.ink.min), glm::min(a.ink.max, b.ink.max)};
    const float shorter = std::min(a.ink.Height(), b.ink.Height());
    if (both.Width() <= Slack || both.Height() <= 0.25f * shorter || a.label->Text() == b.label->Text())
        return;
    const Object& first = a.label->GetObject();
    const Object& second = b.label->GetObject();
    if (first.IsUnder(second) || second.IsUnder(first))
        return;
    const Object* hit = PickWith({a.label, b.label}, both.Center());
    if (hit && !IsAtOrUnder(hit, first) && !IsAtOrUnder(hit, second))
        return;
    faults.push_back(fmt::format("The text \"{}\" of {} runs into \"{}\" of {} at {}", a.label->Text(), first.Path(),
                                 b.label->Text(), second.Path(), Where(both)));
}

void CheckOffScreen(const Object& object, const Box2& box, std::string_view what, std::vector<std::string>& faults)
{
    // What has stepped aside, as buttons do to make room, leaves no more than an edge in sight.
    const Box2 shown = box.Intersection(Screen::Area());
    if (shown.IsEmpty() || shown.Width() * shown.Height() < 0.5f * box.Width() * box.Height())
        return;
    if (const std::string edges = EdgesPassed(box); !edges.empty())
        faults.push_back(
            fmt::format("{} {} runs off the {} of the screen, at {}", what, object.Path(), edges, Where(box)));
}

// The panels and buttons that hold a text, and every control: what a player reads or taps stays on the screen.
void CheckHolders(const std::vector<Text>& texts, std::vector<std::string>& faults)
{
    std::set<const Object*> done;
    const auto check = [&](const Object& object, std::string_view what) {
        if (!done.insert(&object).second || !IsSeen(object))
            return;
        const Rect& rect = *object.Get<Rect>();
        const Box2 box = rect.ScreenBox();
        if (IsOnScreenCanvas(rect) && !CoversScreen(object) && IsUnmasked(object, box) && !IsUnderPage(object))
            CheckOffScreen(object, box, what, faults);
    };
    for (const Control* control : World::Get().FindAll<Control>())
    {
        if (!IsPiece(control->GetObject()))
            check(control->GetObject(), "The control");
    }
    for (const Text& text : texts)
    {
        for (const Object* above = text.label->GetObject().Parent(); above; above = above->Parent())
        {
            if (above->Get<Canvas>())
                break;
            const Graphic* graphic = above->Get<Graphic>();
            if (graphic && graphic->_rayTarget && graphic->IsEnabled())
                check(*above, "The panel");
        }
    }
}
} // namespace

std::vector<std::string> FindScreenFaults()
{
    Ui::Get().LayOut();
    FindPages();
    std::vector<Text> texts;
    for (Label* label : World::Get().FindAll<Label>())
    {
        if (std::optional<Text> text = SeenText(*label))
            texts.push_back(*text);
    }

    std::vector<std::string> faults;
    for (const Text& text : texts)
    {
        const Object& object = text.label->GetObject();
        if (text.onScreenCanvas && !IsUnderPage(object))
            CheckOffScreen(object, text.ink, "The text \"" + text.label->Text() + "\" of", faults);
        // A field scrolls what was typed into it.
        if (text.label->Overflows() && !object.GetInParents<TextField>())
            faults.push_back(fmt::format("The text \"{}\" of {} has no room in its box at {}", text.label->Text(),
                                         object.Path(), Where(text.label->GetRect().ScreenBox())));
        if (CanBePicked(*text.label) && !IsUnderPage(object, true))
            CheckCover(text, IsUnderPage(object), faults);
    }
    for (size_t i = 0; i < texts.size(); ++i)
    {
        for (size_t j = i + 1; j < texts.size(); ++j)
        {
            if (Overlaps(texts[i].ink, texts[j].ink) && !IsUnderPage(texts[i].label->GetObject()) &&
                !IsUnderPage(texts[j].label->GetObject()))
                CheckCollision(texts[i], texts[j], faults);
        }
    }
    CheckHolders(texts, faults);
    return faults;
}
} // namespace tov::test
