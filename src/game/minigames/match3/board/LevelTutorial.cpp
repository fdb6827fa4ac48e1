/*
 * Lays a lesson over the board: four dark sheets around an opening, a card of text and a hand that
 * shows the drag. Launch picks the lesson by level and stores its swap, and while that is stored
 * AllowsPress and AllowsTarget let only its own cells through. OnMatchResolved clears the swap,
 * then either moves the opening to the goals or hides the lesson; in the first case the next
 * OnPress hides it.
 */
#include "game/minigames/match3/board/LevelTutorial.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/kit/MotionWidgets.h"
#include "game/minigames/match3/board/BoardView.h"
#include "game/services/TranslationManager.h"

namespace tov::match3
{
namespace
{
// Cells are given by their index in the level's file.
struct Lesson
{
    int level;
    int from;
    int to;
    const char* textId;
    bool explainsGoals;
};
constexpr Lesson Lessons[] = {{1, 26, 25, "dido_dur_aduziv_tuto_match", true},
                              {2, 18, 25, "dido_dur_aduziv_tuto_special", false}};

// Four sheets around an opening, each large enough to reach the edge of any screen.
Rect& AddMask(kit::Box parent)
{
    constexpr float Far = 3000;
    const kit::Box mask = parent.Area("Mask").CenterOn(Align::Center, {}, {});
    const auto addSheet = [&](Vec2 from, Vec2 to, Margins margins) {
        mask.Shape("Sheet", palette::Night.WithAlpha(0.7f)).Cover(from, to, margins)->SetRayTarget(false);
    };
    // The upper and lower sheets run past the sides, while the left and right ones span just the
    // opening's height. No two overlap, which would show as a darker patch.
    addSheet({0, 1}, {1, 1}, {-Far, -Far, -Far, 0});
    addSheet({0, 0}, {1, 0}, {-Far, 0, -Far, -Far});
    addSheet({0, 0}, {0, 1}, {-Far, 0, 0, 0});
    addSheet({1, 0}, {1, 1}, {0, 0, -Far, 0});
    mask.Shape("Rim", palette::Gold).Stretch(-10)->SetShape(palette::Gold, 24, 12).SetRayTarget(false);
    return mask.GetRect();
}
} // namespace

LevelTutorial& LevelTutorial::AddTo(kit::Box area, BoardView& view, Ref<Object> goals)
{
    const kit::Box root = area.Area("Lesson").Hidden();
    root.Add<kit::FadeIn>();
    auto& tutorial = root.Add<LevelTutorial>();
    tutorial._view = view;
    tutorial._goals = goals;
    tutorial._mask = AddMask(root);

    const auto card = root.Panel("TextHolder").CenterOn(Align::Center, {}, {900, 220});
    tutorial._textHolder = card.GetRect();
    tutorial._text = card.Label("Text", kit::Style::Heading).Stretch({40, 16});

    // The holder's centre is the fingertip, and it glides from the cell to press to the one to drag to.
    const kit::Box hand = root.Area("Hand").CenterOn(Align::Center, {}, {}).Hidden();
    hand.Picture("Picture", "ui/hand").CenterOn(Align::Center, {16, -84}, {190, 190});
    auto& motion = hand.Add<Tuto_HandMotion>();
    motion._parent = root.Area("HandStart").CenterOn(Align::Center, {}, {}).Root();
    tutorial._hand = motion;
    return tutorial;
}

void LevelTutorial::Launch(int level, const Grid& grid)
{
    const Lesson* lesson = std::ranges::find(Lessons, level, &Lesson::level);
    if (lesson == std::end(Lessons))
        return;
    // Cells are numbered row by row: on a grid 7 wide, 18 is {4, 2} and 25 is {4, 3}, its
    // neighbour.
    const auto cellAt = [&](int index) { return Cell{index % grid.Width(), index / grid.Width()}; };
    const Swap swap{cellAt(lesson->from), cellAt(lesson->to)};
    _taughtSwap = swap;
    _explainsGoals = lesson->explainsGoals;

    // PlaceOf measures in this object's space, so the object is shown and laid out before a place
    // is asked for.
    GetObject().SetActive(true);
    Rect::Of(GetObject()).LayOutNow();
    Box2 box{PlaceOf(swap.to), PlaceOf(swap.to)};
    for (Cell cell : TilesLinedUpBy(grid, swap))
        box = {glm::min(box.min, PlaceOf(cell)), glm::max(box.max, PlaceOf(cell))};
    // The swapped cells are neighbours, so half the way between their centres is half a cell: 50
    // for centres 100 apart.
    const float halfCell = glm::distance(PlaceOf(swap.from), PlaceOf(swap.to)) / 2;
    _boardBottom = std::min(PlaceOf(Cell{0, 0}).y, PlaceOf(Cell{0, grid.Height() - 1}).y) - halfCell;
    Highlight({box.min - halfCell, box.max + halfCell}, lesson->textId);
    ShowHand(swap);
}

Vec2 LevelTutorial::PlaceOf(Cell cell) const
{
    return Vec2(GetObject().ToLocal(_view->WorldPositionOf(cell)));
}

void LevelTutorial::Highlight(Box2 box, const std::string& textId)
{
    _mask->CenterOn(Align::Center, (box.min + box.max) / 2.f, box.max - box.min);
    // While a swap is taught the words stand below the board, off the pieces to move, as far as the screen allows.
    float height = box.min.y - 160;
    if (IsTeachingSwap())
    {
        const float half = _textHolder->Height() / 2;
        // For a card 220 high, a board ending at -400 asks for -526; if the screen ends at -600,
        // the lower bound is -420 and wins, so the card stays 70 above the edge.
        height = std::max(_boardBottom - 16 - half, Rect::Of(GetObject()).LocalBox().min.y + 70 + half);
    }
    _textHolder->SetAnchoredPosition({0, height});
    KeepTranslated(*_text, textId);
}

void LevelTutorial::ShowHand(Swap swap)
{
    Rect::Of(*_hand->_parent).SetAnchoredPosition(PlaceOf(swap.from));
    _hand->_targetPosition = Vec3(PlaceOf(swap.to), 0);
    // Turning it off first enables it anew, with both ends already set, even when it was showing.
    _hand->GetObject().SetActive(false).SetActive(true);
}

void LevelTutorial::OnMatchResolved()
{
    // The swap is taken out at once: later matches return here, and Highlight already sees the
    // teaching as over, so it puts the words under the goals.
    if (!std::exchange(_taughtSwap, {}))
        return;
    _hand->GetObject().SetActive(false);
    if (_explainsGoals)
        Highlight(Rect::Of(*_goals).BoxIn(GetObject()), "dido_dur_aduziv_tuto_goal");
    else
        GetObject().SetActive(false);
}

void LevelTutorial::OnPress()
{
    if (!IsTeachingSwap())
        GetObject().SetActive(false);
}
} // namespace tov::match3
