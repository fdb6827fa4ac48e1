/*
 * Finds widgets by slash-separated path and taps or reads them as a player's pointer would.
 * Tapping, and choosing among widgets that share a path, both rest on one obstacle test, which
 * gives a reason as text or an empty string when the way is clear. The calls that take a path and
 * wait step the stage until the widget is ready, while tapping an object directly checks once and
 * throws.
 */
#include "support/Stage.h"

#include "core/Text.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "engine/ui/Label.h"
#include "engine/ui/Ui.h"
#include "engine/ui/controls/Control.h"

namespace tov::test
{
namespace
{
// The last name must be the object's own; the earlier ones must occur among its ancestors in
// order, with gaps allowed. "Menu/Play" matches Play inside Panel inside Menu: Panel leaves one
// name to find, Menu brings it to zero.
bool Matches(const Object& object, std::span<const std::string> names)
{
    if (object.Name() != names.back())
        return false;
    std::size_t left = names.size() - 1;
    for (const Object* above = object.Parent(); above && left > 0; above = above->Parent())
        left -= above->Name() == names[left - 1];
    return left == 0;
}

bool IsVisible(const Object& object)
{
    const Rect* rect = object.Get<Rect>();
    // Without a canvas there is no opacity or screen box to test, so being active is enough.
    if (!rect || !rect->GetCanvas())
        return object.IsActiveInTree();
    return rect->GetCanvas()->IsShown() && object.IsActiveInTree() && Group::OpacityOf(object) > 0.05f &&
           object.WorldScale().x != 0 && Screen::Area().Contains(rect->ScreenBox().Center());
}

// Why a tap on it would not arrive; empty when it would. A page that has just opened takes taps a moment later, which
// is no reason to prefer another widget of the same name.
std::string Obstacle(const Object& widget, bool countsSettling = true)
{
    if (!IsVisible(widget))
        return "it is hidden or off screen";
    const Object* hit = Ui::Get().Pick(Stage::PointOf(widget));
    const Control* control = widget.GetInParents<Control>();
    // A hit anywhere under the enclosing control counts, so a label inside a button is not covered
    // by the button's other children.
    if (hit && !hit->IsUnder(control ? control->GetObject() : widget))
        return "it is covered by " + hit->Path();
    // An object without a Rect may get no hit here and still count as tappable.
    if (!hit && widget.Get<Rect>())
        return "the pointer passes through it";
    if (countsSettling && Canvas::IsJustOpened(widget))
        return "its page has just opened";
    return control && !control->IsUsable() ? "it is locked" : "";
}
} // namespace

Vec2 Stage::PointOf(const Object& object)
{
    if (const Rect* rect = object.Get<Rect>())
        return rect->ScreenBox().Center();
    return Vec2(Ref(Camera::Main())->WorldToScreen(object.Position()));
}

bool Stage::CanTap(const Object& widget)
{
    return Obstacle(widget).empty();
}

Object* Stage::FindWidget(std::string_view path)
{
    const std::vector<std::string> names = text::Split(path, '/');
    std::vector<Object*> matches;
    World::Get().VisitObjects(Inactive::Skip, [&](Object& object) {
        if (Matches(object, names))
            matches.push_back(&object);
    });
    // Ranks are 0 for tappable, 1 for visible but blocked and 2 for hidden, since a hidden widget
    // also has an obstacle. The stable sort keeps visiting order among equals.
    if (matches.size() > 1)
        std::ranges::stable_sort(
            matches, {}, [](const Object* match) { return !IsVisible(*match) + !Obstacle(*match, false).empty(); });
    return matches.empty() ? nullptr : matches.front();
}

bool Stage::IsShown(std::string_view path) const
{
    const Object* object = Find(path);
    return object && IsVisible(*object);
}

void Stage::WaitFor(std::string_view path, double limitSeconds)
{
    WaitUntil([&] { return IsShown(path); }, fmt::format("{} shows", path), limitSeconds);
}

void Stage::WaitUntilGone(std::string_view path, double limitSeconds)
{
    WaitUntil([&] { return !IsShown(path); }, fmt::format("{} goes", path), limitSeconds);
}

void Stage::Tap(std::string_view path, double limitSeconds)
{
    std::optional<Vec2> lastPoint;
    for (double waited = 0;; waited += FrameSeconds)
    {
        const Object* widget = Find(path);
        const std::string obstacle = widget ? Obstacle(*widget) : "no such object is active";
        const auto point = obstacle.empty() ? std::optional(PointOf(*widget)) : std::nullopt;
        // Needs two successive unobstructed frames less than 2 apart, so a sliding widget is not
        // tapped midway; an obstacle clears the last point and restarts this.
        const bool isAtRest = point && lastPoint && glm::distance(*point, *lastPoint) < 2;
        // Past the limit, a widget that is clear but still moving is tapped anyway; only an
        // obstructed or absent one throws.
        if (isAtRest || (point && waited > limitSeconds))
            return TapAt(*point);
        if (waited > limitSeconds)
            throw std::runtime_error(fmt::format("Cannot tap {}: {}", path, obstacle));
        lastPoint = point;
        Step();
    }
}

void Stage::Tap(const Object& widget)
{
    // A page that has just opened is waited for where the tap lands.
    if (const std::string obstacle = Obstacle(widget, false); !obstacle.empty())
        throw std::runtime_error(fmt::format("Cannot tap {}: {}", widget.Path(), obstacle));
    TapAt(PointOf(widget));
}

void Stage::TypeInto(std::string_view path, std::string_view text)
{
    Tap(path);
    PressKey(Key{'A'}, true);
    Type(text);
}

std::string Stage::TextOf(std::string_view path)
{
    WaitFor(path, 5);
    return Ref(Find(path)->GetInChildren<Label>())->Text();
}
} // namespace tov::test
