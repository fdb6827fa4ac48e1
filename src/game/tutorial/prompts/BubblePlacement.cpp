#include "game/tutorial/prompts/BubblePlacement.h"

#include "core/Text.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/model/Models.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Ui.h"
#include "game/app/prompts/TutorialPrompts.h"
#include "game/tutorial/actions/FocusActions.h"

namespace tov
{
namespace
{
Box2 Moved(const Box2& box, Vec2 by)
{
    return {box.min + by, box.max + by};
}

// A box of a rectangle's own space in screen pixels, for rectangles that are not turned.
Box2 ToScreen(const Rect& rect, const Box2& local)
{
    const Box2 room = rect.LocalBox();
    const Box2 screen = rect.ScreenBox();
    const Vec2 scale = screen.Size() / glm::max(room.Size(), Vec2(1e-6f));
    return {screen.min + (local.min - room.min) * scale, screen.min + (local.max - room.min) * scale};
}

struct Word
{
    Label* label;
    // In screen pixels, as far as the masks above it let it show.
    Box2 screen;
    bool checked = false;
    bool hidden = false;
};

// The words shown on the screen, but for those of the prompt itself.
std::vector<Word> ShownWords(const Object& prompt)
{
    std::vector<Word> words;
    for (Label* label : World::Get().FindAll<Label>())
    {
        const Object& object = label->GetObject();
        if (!label->IsLive() || !object.IsActiveInTree() || object.IsUnder(prompt) || text::Trim(label->Text()).empty())
            continue;
        const Canvas* canvas = label->GetRect().GetCanvas();
        if (!canvas || !canvas->IsShown() || Group::OpacityOf(object) < 0.5f || object.WorldScale().x == 0 ||
            object.WorldScale().y == 0)
            continue;
        const Rect& rect = label->GetRect();
        const TextBlock::Arrangement& arranged = label->Block().Arrange(rect.Size());
        if (arranged.lines.empty())
            continue;
        // The letters, without the blank that a line keeps above and below them, and as wide as another language
        // may make them.
        const Vec2 corner = rect.LocalBox().min;
        const float bottom = corner.y + arranged.bounds.min.y + 0.05f * arranged.size;
        const float top = corner.y + arranged.bounds.max.y - 0.2f * arranged.size;
        const Box2 letters{{corner.x + arranged.bounds.min.x, bottom}, {corner.x + arranged.bounds.max.x, top}};
        const Box2 room{{rect.LocalBox().min.x, bottom}, {rect.LocalBox().max.x, top}};
        Box2 box = ToScreen(rect, letters.Union(room));
        // What a list has scrolled away is not in sight.
        for (const Object* above = object.Parent(); above && !box.IsEmpty(); above = above->Parent())
        {
            if (const Mask* mask = above->Get<Mask>(); mask && mask->IsEnabled())
                box = box.Intersection(ToScreen(mask->GetRect(), mask->LocalBox()));
        }
        if (!box.IsEmpty() && box.Overlaps(Screen::Area()))
            words.push_back({label, box});
    }
    return words;
}

// The box round what a step points at in the world, its arrow with it, as the camera shows them now; empty when
// nothing is marked or the camera does not see it.
Box2 MarkedOnScreen()
{
    Object* marked = FocusUICanvas::Exists() ? FocusUICanvas::Instance()->_marked.Get() : nullptr;
    const Camera* camera = Camera::Main();
    if (!marked || !camera || !marked->IsActiveInTree())
        return {};
    Bounds world = ModelBounds(*marked);
    for (const SpriteRenderer* sprite : marked->GetAllInChildren<SpriteRenderer>())
        world = world.Union(sprite->WorldBounds());
    // The arrow bobs above the place where it stands.
    world.max.y += Tutorial_BubblePlacement::ArrowBob;
    Box2 screen{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (int corner = 0; corner < 8; ++corner)
    {
        const Vec3 point{corner & 1 ? world.max.x : world.min.x, corner & 2 ? world.max.y : world.min.y,
                         corner & 4 ? world.max.z : world.min.z};
        const Vec3 seen = camera->WorldToScreen(point);
        if (seen.z < 0)
            return {};
        screen = screen.Union(Box2{Vec2(seen), Vec2(seen)});
    }
    return screen.Intersection(Screen::Area());
}

bool CoversScreen(const Object& object)
{
    const Rect* rect = object.Get<Rect>();
    const Box2 box = rect ? rect->ScreenBox() : Box2{};
    return box.Contains(Screen::Area().min + Vec2(2)) && box.Contains(Screen::Area().max - Vec2(2));
}

// A shade over the whole screen leaves what it dims in sight.
bool IsSeeThrough(const Object& object)
{
    return object.GetAllInChildren<Graphic>().size() == object.GetAll<Graphic>().size() &&
           std::ranges::all_of(object.GetAll<Graphic>(), [](const Graphic* graphic) {
               const auto* image = dynamic_cast<const Image*>(graphic);
               return !graphic->IsEnabled() || (image && image->_color.a < 0.9f);
           });
}

// The canvases that draw a page over the whole screen, such as a panel's backdrop, but for the prompt's own.
std::vector<const Canvas*> CanvasesOfPages(const Canvas& own)
{
    std::vector<const Canvas*> canvases;
    for (const Graphic* graphic : World::Get().FindAll<Graphic>())
    {
        const Object& object = graphic->GetObject();
        const Canvas* canvas = object.Get<Rect>() ? object.Get<Rect>()->GetCanvas() : nullptr;
        if (!canvas || &canvas->Root() == &own || !graphic->_rayTarget || !graphic->IsEnabled() ||
            !object.IsActiveInTree() || !canvas->IsShown() || Group::OpacityOf(object) < 0.5f ||
            !CoversScreen(object) || IsSeeThrough(object))
            continue;
        canvases.push_back(&canvas->Root());
    }
    return canvases;
}

// Whether a page on an overlay drawn above the word's hides it.
bool IsHidden(const Word& word, const std::vector<const Canvas*>& pages)
{
    const Canvas& root = word.label->GetRect().GetCanvas()->Root();
    const bool isOverlay = root.Mode() == CanvasMode::Overlay;
    return std::ranges::any_of(pages, [&](const Canvas* page) {
        return page != &root && page->Mode() == CanvasMode::Overlay && (!isOverlay || page->_order > root._order);
    });
}
} // namespace

std::optional<float> ClearHeight(Box2 extent, float wanted, float low, float high, const std::vector<Box2>& others,
                                 float step)
{
    if (high < low)
        return std::nullopt;
    wanted = std::clamp(wanted, low, high);
    // Nearest first, and upwards first of two as near; the edges of the room are tried too.
    std::vector<float> heights = {wanted, low, high};
    for (float distance = step; wanted + distance <= high || wanted - distance >= low; distance += step)
    {
        for (const float height : {wanted + distance, wanted - distance})
        {
            if (height >= low && height <= high)
                heights.push_back(height);
        }
    }
    std::ranges::stable_sort(heights, {}, [&](float height) { return std::abs(height - wanted); });
    for (const float height : heights)
    {
        const Box2 box = Moved(extent, {0, height});
        if (std::ranges::none_of(others, [&](const Box2& other) { return box.Overlaps(other); }))
            return height;
    }
    return std::nullopt;
}

Tutorial_BubblePlacement& Tutorial_BubblePlacement::AddTo(App_Prompt_Lite& prompt, float wanted)
{
    auto& placement = prompt.GetObject().Add<Tutorial_BubblePlacement>();
    placement._wanted = wanted;
    placement._bubble = prompt._content;
    return placement;
}

void Tutorial_BubblePlacement::OnEnable()
{
    ListenWhileEnabled(Ui::Get().LaidOut, [this] { Place(); });
}

void Tutorial_BubblePlacement::OnLateUpdate()
{
    Place();
}

void Tutorial_BubblePlacement::Place()
{
    if (_placing || !_bubble || !_bubble->GetObject().IsActiveInTree())
        return;
    Object& bubble = _bubble->GetObject();
    const Rect* parent = bubble.Parent() ? bubble.Parent()->Get<Rect>() : nullptr;
    Canvas* canvas = _bubble->GetCanvas();
    if (!parent || !canvas || parent->Width() <= 0)
        return;
    _placing = true;
    const struct Done
    {
        bool& placing;
        ~Done() { placing = false; }
    } done{_placing};
    // In units from the middle of the screen, where the bubble's height is counted from.
    const Box2 room = parent->ScreenBox();
    const float scale = room.Width() / parent->Width();
    const Vec2 middle = room.Center();
    const auto toUnits = [&](const Box2& box) { return Box2{(box.min - middle) / scale, (box.max - middle) / scale}; };

    // The bubble with what stands out of it, as it is drawn at a height of zero.
    Box2 extent = _bubble->LocalBox();
    for (const Rect* rect : bubble.GetAllInChildren<Rect>())
        extent = extent.Union(rect->BoxIn(bubble));
    const Vec2 position = _bubble->AnchoredPosition();
    extent = Moved(extent, {position.x, 0});
    const float half = room.Height() / scale / 2;
    const float low = -half - extent.min.y + EdgeMargin;
    const float high = half - extent.max.y - EdgeMargin;

    std::vector<Box2> kept;
    if (Object* lifted = FocusUICanvas::Exists() ? FocusUICanvas::Instance()->GetObject().Find("Lifted") : nullptr)
    {
        if (const Rect* rect = lifted->Get<Rect>(); rect && lifted->IsActiveInTree())
            kept.push_back(Margins(-LiftedMargin).Inside(toUnits(rect->ScreenBox())));
    }
    if (const Box2 marked = MarkedOnScreen(); !marked.IsEmpty())
        kept.push_back(Margins(-WordMargin).Inside(toUnits(marked)));
    // Whether a page hides a word is asked only of those in the way, since it takes a look through every canvas.
    std::vector<Word> words = ShownWords(GetObject());
    std::optional<std::vector<const Canvas*>> pages;
    // Room round the words if there is any, and else as close as they allow. Where there is no room at all, the
    // bubble stays where its step put it.
    std::optional<float> clear;
    for (const float margin : {WordMargin, 0.f})
    {
        for (bool asked = true; asked;)
        {
            std::vector<Box2> others = kept;
            for (const Word& word : words)
            {
                if (!word.hidden)
                    others.push_back(Margins(-margin).Inside(toUnits(word.screen)));
            }
            clear = ClearHeight(extent, _wanted, low, high, others, Step);
            asked = false;
            const Box2 box = Moved(extent, {0, clear.value_or(_wanted)});
            for (Word& word : words)
            {
                if (word.checked || !box.Overlaps(Margins(-margin).Inside(toUnits(word.screen))))
                    continue;
                if (!pages)
                    pages = CanvasesOfPages(canvas->Root());
                word.checked = true;
                word.hidden = IsHidden(word, *pages);
                asked = asked || word.hidden;
            }
        }
        if (clear)
            break;
    }
    const float height = clear.value_or(_wanted);
    if (std::abs(height - position.y) > 0.5f)
        _bubble->SetAnchoredPosition({position.x, height});
}
} // namespace tov
