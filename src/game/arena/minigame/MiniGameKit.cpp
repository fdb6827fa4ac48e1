/*
 * Builds the pieces that the minigames' templates share, and turns game ids into template paths
 * and back. Register and RegisteredIds are the two ends of one naming scheme, so an id comes back
 * as it went in. The solo gauge and the goal card take their target from the same SoloGoalScore
 * and are built in Solo alone. The card holds the game through the pause that MiniGame keeps for
 * everyone, so it has to take the pause back when something else releases it.
 */
#include "game/arena/minigame/MiniGameKit.h"

#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/arena/Arena_Customizer.h"
#include "game/arena/hud/Arena_FX.h"
#include "game/arena/match/Arena_Progression.h"
#include "game/arena/minigame/GeneralEndGameFailurePopupContent.h"
#include "game/arena/minigame/MiniGame.h"
#include "game/services/TranslationManager.h"

namespace tov::minigame
{
namespace
{
constexpr std::string_view TemplateFolder = "MiniGames";
constexpr std::string_view TemplateSuffix = "_prefab";

// The points at which a Solo game is won: those of its second flag.
float SoloGoalScore()
{
    const Arena_Progression& match = *Arena_Progression::Instance();
    // With a step of 100 and a multiplicator of 1.5, the goal is 100 * (1 + 1.5) = 250 points.
    return match._initialFlagStepValue * (1 + match._scoreMultiplicatorValue);
}

// A gauge of the score against the one that wins the second flag.
class SoloGoal : public Component
{
public:
    Ref<Image> _fill;
    Ref<Label> _score;
    Ref<Object> _reached;

private:
    void OnUpdate() override
    {
        const Arena_Progression& match = *Arena_Progression::Instance();
        const float goal = SoloGoalScore();
        // The fill moves by at most the frame's seconds, so a whole bar takes one second and a
        // jump from 0 to 0.5 takes half of that. Clamp01 keeps it inside the bar when the score is
        // negative or past the goal.
        _fill->_fillAmount = MoveTowards(_fill->_fillAmount, Clamp01(match.LocalScore() / goal), Time::Delta());
        _score->SetText(fmt::format("{} / {}", match.LocalScore(), goal));
        // The tick follows the flags that the match has counted, not the score written beside it.
        _reached->SetActive(match.FlagsLootCount() >= MatchResult::SOLO_FLAG_VALUE_TO_WIN_SEED);
    }
};
} // namespace

std::string TemplatePath(std::string_view gameId)
{
    return fmt::format("{}/{}{}", TemplateFolder, gameId, TemplateSuffix);
}

void Register(std::string_view gameId, Template build)
{
    Templates::Get().Register(TemplatePath(gameId), std::move(build));
}

std::vector<std::string> RegisteredIds()
{
    std::vector<std::string> ids;
    for (const std::string& path : Templates::Get().List(TemplateFolder))
    {
        // The extra 1 skips the slash: "MiniGames/abc_prefab" gives "abc_prefab", and then "abc".
        // A template of the folder without the suffix is left out.
        const std::string name = path.substr(TemplateFolder.size() + 1);
        if (name.ends_with(TemplateSuffix))
            ids.push_back(name.substr(0, name.size() - TemplateSuffix.size()));
    }
    return ids;
}

Canvas AddCanvas(Object& game, std::string name)
{
    const auto canvas = kit::Screen(game, std::move(name), kit::order::Minigame);
    return {canvas, canvas.Area("PlayArea").Stretch({0, HudHeight, 0, 0})};
}

void UseArenaCamera(tov::Canvas& canvas, float distance)
{
    // The canvas's own order is handed back, so that the change of camera does not alter its place
    // among the other canvases.
    canvas.SetThroughCamera(*Arena_Customizer::Instance()->MiniGameCamera(), distance, canvas._order);
}

std::vector<Vec3> ScreenPositionOf(const Object& object)
{
    return {Arena_FX::Instance()->FXCamera()->WorldToScreen(object.Position())};
}

LivesBar AddLivesBar(const kit::Box& pill)
{
    const kit::Box track = pill.Area("Track").Stretch({60, 8, 8, 8});
    LivesBar bar;
    // The trail is made before the fill so that the fill is drawn over it, and the trail shows
    // just where the fill has already shrunk.
    bar.trail = track.Shape("Trail", palette::Stone, 20);
    bar.fill = track.Shape("Fill", palette::Red, 20);
    bar.slots = track.Row("Slots", 0);
    // A template rather than an object: whoever runs the bar builds one in the slots' row for each
    // life, and being flexible they share the width.
    bar.divider = [](Object& slot) { kit::Box(slot).Flexible().Add<Image>().SetShape(palette::White, 20, 5); };
    bar.idleHeart = kit::SpriteNamed("ui/heart");
    bar.lostHeart = kit::SpriteNamed("arena/heart_broken");
    bar.heart = pill.Picture("Heart", "ui/heart").CenterOn(Align::Left, {4, 0}, {116, 116});
    return bar;
}

void AddSoloGoal(const Canvas& screen)
{
    if (VezivuvManager::Instance()->GameMode() != VezivuvGameMode::Solo)
        return;
    const kit::Box pill = screen.canvas.Pill("SoloGoal").CenterOn(Align::Top, {50, -215}, {640, 76});
    auto& goal = pill.Add<SoloGoal>();
    goal._fill = pill.Shape("Fill", palette::Green, Image::FullyRound).Stretch(8)->SetFill(Fill::FromLeft, 0);
    goal._score = pill.Label("Score", kit::Style::Overlay);
    const auto trophy = pill.Picture("Trophy", "ui/trophy").CenterOn(Align::Right, {0, 4}, {124, 124});
    goal._reached = trophy.Picture("Reached", "ui/check").CenterOn(Align::BottomRight, {-10, 24}, {84, 84}).Hidden();
    goal._reached->Add<kit::PopIn>();
}

void GoalCard::Open()
{
    // The goal is read here and not in AddGoalCard, so the card shows the match's values at the
    // moment it opens. The cast drops any fraction.
    _points->SetText(Translate("p_minigame_goal_points", static_cast<int>(SoloGoalScore())));
    _canvas->SetActive(true);
    MiniGame::PauseGame();
}

void GoalCard::Start()
{
    _canvas->SetActive(false);
    MiniGame::ResumeGame();
}

void GoalCard::OnUpdate()
{
    // The test of the canvas is what lets Start resume for good. With the dialog still active, the
    // next update would pause the game again.
    if (_canvas->IsActive() && !MiniGame::GameInPause())
        MiniGame::PauseGame();
}

Ref<GoalCard> AddGoalCard(Object& game, const std::vector<std::string>& textIds)
{
    if (VezivuvManager::Instance()->GameMode() != VezivuvGameMode::Solo)
        return {};
    auto& card = game.AddChild("GoalCard").Add<GoalCard>();
    const auto frame =
        kit::Dialog(card.GetObject(), "Card", "p_minigame_goal_title", {.order = kit::order::Minigame + 29});
    card._canvas = frame.canvas.Root();
    const kit::Box target = frame.Well("Target").Height(200).AsRow(30, {40, 0});
    target.Icon("Trophy", "ui/trophy", 160);
    card._points = target.Label("Points", kit::Style::Huge).Flexible();
    card._points->SetColor(palette::Gold).SetWrap(false);
    for (const std::string& textId : textIds)
        frame.Label(textId, kit::Style::Body, textId);
    frame.Button("Start", "p_minigame_goal_start").OnClick(card, &GoalCard::Start);
    return card;
}

void PrepareGeneralFailure(const std::string& textId)
{
    // The text is translated now, not when the popup opens, so call this again if the language or
    // the text has to change.
    VezivuvManager::Instance()->PrepareEndGameFailedContent(GeneralEndGameFailurePopupContent::Build,
                                                            {{"text", Translate(textId)}});
}
} // namespace tov::minigame
