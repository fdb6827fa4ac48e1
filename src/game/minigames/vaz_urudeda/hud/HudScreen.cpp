/*
 * Builds the whole heads-up display of the flying game and stores each part that changes later in
 * a field of the manager or of a popup component. AddHud makes one screen for the counters, bonus
 * buttons, alerts and lessons, then adds the goals panel and two popups on canvases of their own.
 * Most parts start hidden and without numbers; the manager and the components fill and show them
 * during play. Buttons either call a component or raise an event of the manager, so no purchase is
 * settled here. Two small components, AlertBanner and StartPrompt, keep visibility in step with
 * the game.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "game/arena/minigame/MiniGameKit.h"
#include "game/kit/Looks.h"
#include "game/minigames/vaz_urudeda/VazUrudedaScene.h"

namespace tov::flyer
{
namespace
{
using kit::Style;
using kit::Tone;
using Manager = MiniGames_VazUrudedaManager;

// The HUD itself sits at kit::order::Minigame, so the goals panel covers it and the popups cover
// both.
constexpr int PanelOrder = kit::order::Minigame + 10;
constexpr int PopupOrder = kit::order::Minigame + 20;

// Shows a banner while its own object is shown, and for long enough afterwards to be read.
class AlertBanner : public Component
{
public:
    // Belongs to a separate object beside this one, not a child of it, so that it can stay in view
    // after this object has been hidden.
    Ref<Group> _banner;

private:
    void OnEnable() override
    {
        // Drops a fade-out that is still waiting or running. Otherwise its OnComplete would hide
        // the banner in the middle of a new alert.
        tween::Kill(*_banner);
        _banner->GetObject().SetActive(true);
        tween::Fade(*_banner, 1, 0.1f);
    }

    void OnDisable() override
    {
        if (!_banner)
            return;
        Object& banner = _banner->GetObject();
        // The banner stays for 1.6 s and fades for 0.4 s, so it is gone 2 s after the alert ends.
        // It is deactivated only then, since doing so earlier would cut the fade short.
        tween::Fade(*_banner, 0, 0.4f).SetDelay(1.6f).OnComplete([&banner] { banner.SetActive(false); });
    }
};

// Invites the first tap.
class StartPrompt : public Component
{
public:
    Ref<Manager> _game;
    Ref<Object> _prompt;

private:
    void OnUpdate() override { _prompt->SetActive(_game->AwaitsFirstTap()); }
};

std::string ArtName(std::string_view name)
{
    return fmt::format("vaz_urudeda/{}", name);
}

void AddLivesBar(Manager& game, kit::Box bar)
{
    const kit::Box pill = bar.Pill("Lives").CenterOn(Align::Top, {20, -74}, {520, 68});
    auto& lives = pill.Add<MiniGames_VazUrudedaLifeHolder>();
    game.lifeUI = lives;
    minigame::AddLivesBar(pill, lives, lives.dividerSlotTemplate);
}

void AddTopBar(Manager& game, kit::Box screen)
{
    const kit::Box bar = screen.Area("TopBar").Dock(Edge::Top, 300).Hidden();
    game.hudTopBar = bar;
    AddLivesBar(game, bar);

    // Writes the label straight into the manager's field through the reference, and returns the
    // pill so that the caller can hang a mark on it.
    const auto addCounter = [&](std::string name, std::string_view icon, float x, Ref<Label>& number) {
        const kit::Box pill = bar.Pill(std::move(name)).CenterOn(Align::Top, {x, -200}, {210, 84});
        pill.Picture("Icon", ArtName(icon)).CenterOn(Align::Left, {14, 0}, {112, 112});
        number = pill.Label("Number", Style::Overlay).Stretch({70, 0, 14, 0});
        number->SetFontSize(62).SetWrap(false);
        return pill;
    };
    // Hidden until ShowObjectiveMarks finds the goal met, at which point the number beneath it is
    // hidden.
    const auto addCheck = [](kit::Box pill) {
        const auto check = pill.Picture("Done", "ui/check").CenterOn(Align::Center, {28, 0}, {92, 92}).Hidden();
        check.Add<kit::PopIn>();
        return check;
    };
    // The hoop counter has no check mark, so its pill is not kept.
    addCounter("Hoops", "hoop", -170, game.objTotalHoopsText);
    game.objTotalBuzzCompleted = addCheck(addCounter("TotalBuzz", "buzz", 110, game.objTotalBuzzUIText));
    const kit::Box streak = addCounter("MaxBuzz", "streak", 390, game.objMaxBuzzUIText);
    game.objMaxBuzzCompleted = addCheck(streak);
    game.objMaxBuzzNotCompleted =
        streak.Picture("Open", "ui/lock").CenterOn(Align::BottomRight, {-8, 10}, {48, 48}).Hidden();
}

// Shared by the bar and the popup, so a bonus has the same picture in both. The array order is
// also the order in which the buttons are added to the row.
constexpr std::pair<BonusType, const char*> BonusIcons[] = {
    {BonusType::Shield, "shield"}, {BonusType::Buzzing, "buzz"}, {BonusType::Retry, "snail"}};

void AddBonusBar(Manager& game, kit::Box screen)
{
    const kit::Box row = screen.Row("BonusBar", 70).Pin(Align::Bottom, {}, {900, 240}).Hidden();
    auto& bar = row.Add<MiniGames_VazUrudedaBonusBar>();
    bar.gameManager = game;
    game.hudBottomBar = bar;
    for (const auto& [type, icon] : BonusIcons)
    {
        // The handler copies the type, so each button goes on spending its own bonus after the
        // loop has moved on.
        const auto button =
            row.BlankButton(icon, Tone::Cream, 44).Size(170, 164).OnClick(bar, [&bar, type] { bar.Use(type); });
        button.Picture("Icon", ArtName(icon)).Stretch(18);
        const auto addCorner = [&](std::string name, Color color) {
            const kit::Box disc = button.Shape(std::move(name), palette::White, Image::FullyRound)
                                      .CenterOn(Align::TopRight, {-8, -8}, {72, 72});
            disc.Shape("Face", color, Image::FullyRound).Stretch(5);
            return disc;
        };
        // Both discs take the same corner. Initialize of the bar shows one of them at a time: the
        // plus at a stock of zero or less, the number above that.
        const kit::Box buy = addCorner("Buy", palette::Green);
        buy.Picture("Plus", "ui/plus").Stretch(12);
        const kit::Box amount = addCorner("Amount", palette::Blue);
        bar.slots[type] = {buy, amount, amount.Label("Number", Style::Caption)};
        if (type == BonusType::Retry)
            bar.bonusRetryButton = button;
    }
}

// The line that tells how many tickets the player has.
Ref<Label> AddTicketStock(kit::Box popup)
{
    const kit::Box row = popup.Row("Stock", 16).Height(80);
    row.Label("Caption", Style::Note, "p_flyer_your_tickets");
    return row.Amount("Tickets", "ui/ticket");
}

// Yields the price.
kit::Node<Label> AddPriceCaption(kit::Box button, std::string textId)
{
    const kit::Box row = button.Row("Row");
    row.Label("Caption", Style::Overlay, std::move(textId));
    return row.Amount("Price", "ui/ticket", Style::Overlay);
}

void AddBonusPopup(Manager& game)
{
    // The title is left empty, like the picture and the description below, because Initialize
    // fills in all three for the bonus on offer.
    const auto frame =
        kit::Dialog(game.GetObject(), "BonusPopup", {}, {.tone = Tone::Blue, .width = 820, .order = PopupOrder});
    auto& popup = frame.canvas.Add<MiniGames_VazUrudedaBonusUI>();
    game.bonusUI = popup;
    popup.gameManager = game;
    // Initialize looks sprites up with at(), which throws for a missing key, so each bonus that
    // can be offered needs an entry here.
    for (const auto& [type, icon] : BonusIcons)
        popup.bonusSprites[type] = Art(icon);

    // Closing has to go through CloseBonusUI, which also resumes the game; just hiding the popup
    // would leave that out.
    popup.closeBtn = kit::AddCloseButton(frame).OnClick(popup, &MiniGames_VazUrudedaBonusUI::CloseBonusUI);
    popup.bonusTitleText = frame.title;
    popup.bonusImage = frame.Icon("Picture", {}, 240);
    popup.bonusDescriptionText = frame.Label("Description", Style::Body);
    popup.playerTicketsNbText = AddTicketStock(frame);
    // The click only raises buyBonusEvent with the current type. The bonus is granted later, when
    // BuyBonus is called.
    const auto buy =
        frame.BlankButton("Buy", Tone::Green).OnClick(popup, &MiniGames_VazUrudedaBonusUI::RaiseBuyBonusEvent);
    popup.priceText = AddPriceCaption(buy, "p_flyer_buy");
}

void AddOutOfLivesPopup(Manager& game)
{
    const auto frame =
        kit::Dialog(game.GetObject(), "OutOfLives", "p_flyer_out_title", {.width = 860, .order = PopupOrder});
    auto& popup = frame.canvas.Add<MiniGames_VazUrudedaOutOfLivesPopup>();
    game.outOfLivesPopup = popup;

    frame.Icon("Picture", ArtName("dizzy"), 280);
    frame.Label("Text", Style::Body, "p_flyer_out_text");
    popup.playerTicketsNbText = AddTicketStock(frame);
    // Both choices of this popup only raise an event on the manager. Neither handler closes the
    // popup or changes the lives.
    const auto onward =
        frame.BlankButton("Continue", Tone::Green).OnClick(game, [&game] { game.buyContinueEvent.Raise(); });
    const auto price = AddPriceCaption(onward, "p_flyer_continue");
    popup.continueBtn = onward;
    // One node fills both references, so the price text and buyButtonTicketIcon come from the same
    // part of the button.
    popup.priceText = price;
    popup.buyButtonTicketIcon = price;
    popup.quitBtn =
        frame.Button("Quit", "p_flyer_quit", Tone::Red).OnClick(game, [&game] { game.loseGameEvent.Raise(); });
}

void AddObjectivesPanel(Manager& game)
{
    const auto screen = kit::Screen(game.GetObject(), "LevelGoals", PanelOrder).Hidden();
    auto& goals = screen.Add<MiniGames_VazUrudedaObjectivesUI>();
    game.objectivesPopup = goals;
    goals.gameManager = game;
    goals.backVignette = screen.Shape("Vignette", palette::Night).Stretch(-400);

    // The resting offset must stay zero: the panel's Initialize slides the holder to (0, 0) from
    // its own height above, here 1400, and Close sends it back up by that height. A change of size
    // therefore changes the travel as well.
    const kit::Box holder = screen.Area("Holder").Pin(Align::Top, {}, {1080, 1400});
    goals.background = holder;
    const kit::Box panel = holder.Panel("Panel").Pin(Align::Bottom, {0, 160}, {980, 660});
    goals.levelName = panel.Ribbon("Level", {}).CenterOn(Align::Top, {0, -6}, {600, 140});
    panel.Label("Caption", Style::Body, "p_flyer_goals").Dock(Edge::Top, 150, {40, 96});
    const kit::Box cards = panel.Row("Cards", 30).Dock(Edge::Bottom, ObjectiveCardSize.y, {0, 60});
    goals.objHoops = AddObjectiveCard(cards, "Hoops", "hoop", "p_flyer_goal_hoops").number;
    goals.objTotalBuzz = AddObjectiveCard(cards, "TotalBuzz", "buzz", "p_flyer_goal_total").number;
    goals.objMaxBuzz = AddObjectiveCard(cards, "MaxBuzz", "streak", "p_flyer_goal_streak").number;
}

Ref<Object> AddAlert(kit::Box screen, const std::string& name, Tone tone)
{
    // An alert is made of two objects: this banner, which the player sees, and a bare switch,
    // which is returned. The game toggles the switch, and AlertBanner makes the banner follow it
    // with a delayed fade. The name picks the art and the text, so "heavy" needs the picture
    // alert_heavy and the key p_flyer_alert_heavy.
    const kit::Box banner = screen.Area("Alert_" + name).CenterOn(Align::Top, {0, -430}, {740, 124}).Hidden();
    banner.Add<kit::PopIn>();
    const kit::Box card = banner.Card("Card", tone);
    card.Picture("Icon", ArtName("alert_" + name)).CenterOn(Align::Left, {60, 8}, {150, 150});
    card.Label("Text", Style::Overlay, "p_flyer_alert_" + name).Stretch({140, 6, 30, 6});

    const kit::Box alert = screen.Area(name).Hidden();
    alert.Add<AlertBanner>()._banner = banner.GetGroup();
    return alert;
}

// The number picks the text, so lesson 2 reads p_flyer_lesson_2. All the lessons share one place
// on the screen, so they would overlap if shown together.
Ref<Object> AddLesson(kit::Box screen, int number, std::string_view icon)
{
    const kit::Box card =
        screen.Panel(fmt::format("Lesson{}", number)).CenterOn(Align::Bottom, {0, 430}, {960, 200}).Hidden();
    card.Picture("Icon", ArtName(icon)).CenterOn(Align::Left, {100, 0}, {140, 140});
    card.Label("Text", Style::Body, fmt::format("p_flyer_lesson_{}", number)).Stretch({190, 12, 30, 12});
    return card;
}

void AddStartPrompt(Manager& game, kit::Box screen)
{
    const kit::Box prompt = screen.Area("TapToFly").CenterOn(Align::Center, {-250, -150}, {500, 300}).Hidden();
    prompt.Picture("Hand", "ui/hand").CenterOn(Align::Top, {0, -90}, {170, 170});
    prompt.Label("Text", Style::Overlay, "p_flyer_tap").Dock(Edge::Bottom, 100)->SetFontSize(62);
    // The clip finds its target by name, so "Hand" must match the picture added above.
    prompt.Add<Animator>().Add("Tap", Clip::Looping(0.8f).Bob("Hand", {0, 16, 0}).Breathe("Hand", Vec3(0.08f)));
    // The watcher sits on the screen and not on the prompt, because it has to keep running while
    // the prompt is hidden in order to show it again.
    auto& watcher = screen.Add<StartPrompt>();
    watcher._game = game;
    watcher._prompt = prompt;
}

void AddTransition(Manager& game, kit::Box screen)
{
    const kit::Box area = screen.Area("NextLevel").Hidden();
    auto& transition = area.Add<MiniGames_VazUrudedaTransitionForeground>();
    game.foreground = transition;
    transition.gameManager = game;
    // Starts fully transparent, as StartTransition only raises the alpha for a moment, and takes
    // no rays, so that it does not block taps on what lies behind it.
    transition.background = area.Shape("Glare", palette::White.WithAlpha(0)).Stretch(-400)->SetRayTarget(false);
    transition.nextLevelTxt =
        area.Label("Text", Style::Huge, "p_flyer_next_level").CenterOn(Align::Center, {0, 240}, {1000, 200});
}

void AddDebugHud(Manager& game, kit::Box screen)
{
    const kit::Box column = screen.Column("Debug", 0).Pin(Align::BottomLeft, {20, 20}, {480, 280}).Hidden();
    game.debugHUD = column;
    // Each pointer names a field of the manager, which receives a fresh label. The order of the
    // list is the order of the lines in the column.
    for (Ref<Label>* line : {&game.debugLivesTxt, &game.debugCurrentHoopTxt, &game.debugTotalBuzzTxt,
                             &game.debugMaxBuzzTxt, &game.debugScore})
        *line = column.Label("Line", Style::Caption).Aligned(Align::Left);
}
} // namespace

// Leaves the number empty and returns its label with the card, so the caller decides what to write
// there and when.
ObjectiveCard AddObjectiveCard(kit::Box row, std::string name, std::string_view icon, std::string textId)
{
    const kit::Box card = row.Card(std::move(name)).Size(ObjectiveCardSize.x, ObjectiveCardSize.y);
    card.Picture("Icon", ArtName(icon)).CenterOn(Align::Top, {0, -84}, {132, 132});
    const auto number = card.Label("Number", Style::Heading).CenterOn(Align::Top, {0, -192}, {240, 96});
    number->SetFontSize(76);
    card.Label("Caption", Style::Note, std::move(textId)).Dock(Edge::Bottom, 56, {10, 14});
    return {card, number};
}

void AddHud(Manager& game)
{
    const kit::Box screen = kit::Screen(game.GetObject(), "FlyerHud", kit::order::Minigame);
    AddTransition(game, screen);
    AddTopBar(game, screen);
    AddBonusBar(game, screen);
    AddStartPrompt(game, screen);
    AddDebugHud(game, screen);

    game.buzzingTxt = screen.Label("Buzzing", Style::Title).CenterOn(Align::Top, {0, -560}, {900, 150});
    // Scale zero is required at the start: UpdateBuzzingText pops the label only if it finds it at
    // exactly zero.
    game.buzzingTxt->SetFontSize(104).SetGradient(palette::Cream, palette::Gold).GetObject().SetScale(0);

    game.earthquakeAlert = AddAlert(screen, "earthquake", Tone::Red);
    game.heavyGravityAlert = AddAlert(screen, "heavy", Tone::Orange);
    game.lightGravityAlert = AddAlert(screen, "light", Tone::Blue);
    game.invertedGravityAlert = AddAlert(screen, "inverted", Tone::Violet);
    game.speedUpAlert = AddAlert(screen, "fast", Tone::Green);
    game.tutorial1HUD = AddLesson(screen, 1, "hoop");
    game.tutorial2HUD = AddLesson(screen, 2, "buzz");
    game.tutorial3HUD = AddLesson(screen, 3, "streak");

    // These three attach to the game object instead of the HUD screen, each with its own drawing
    // order.
    AddObjectivesPanel(game);
    AddBonusPopup(game);
    AddOutOfLivesPopup(game);
}
} // namespace tov::flyer
