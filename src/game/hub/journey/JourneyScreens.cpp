/*
 * Builds the widget trees of the journey pop-up and of its ranking, and hands the parts that
 * change later to the components that drive them. AddJourneyPopUp creates the pop-up component
 * first; AddHeader and AddMap then put the timer, the map generator and the participant mover on
 * the same object and wire them together. No journey is read here, so the texts, map pages and
 * ranking rows start without its data.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/hub/HubWidgets.h"
#include "game/hub/journey/VezivuvJourneyMapGenerator.h"
#include "game/hub/journey/VezivuvJourneyParticipantMover.h"
#include "game/hub/journey/VezivuvJourneyPopUp.h"
#include "game/hub/journey/VezivuvJourneyRewardPopup.h"
#include "game/hub/journey/VezivuvJourneyTimer.h"
#include "game/player/effects/FlagsCounter.h"

namespace tov
{
namespace
{
// Starts hidden and is clear even when shown; the component that gets the returned object switches
// it on while its content must not be scrolled.
kit::Box AddBlocker(const kit::Box& parent)
{
    return parent.Shape("Blocker", palette::Clear).Hidden();
}

void AddHeader(const kit::Box& body, VezivuvJourneyPopUp& popup)
{
    const kit::Box header = body.Row("Header", 16).Height(120);
    const kit::Box clock = header.Well("Clock").Flexible();
    auto& timer = popup.GetObject().Add<VezivuvJourneyTimer>();
    const auto timeLeft = clock.Amount("TimeLeft", "ui/clock");
    // The same label serves as a ticking text and as the sign of a running journey; the "Ended"
    // label stays hidden until the time is up.
    timer._timerTexts.push_back(timeLeft);
    timer._timerClassementProgress = timeLeft;
    timer._timerClassementDone = clock.Label("Ended", kit::Style::Warning, "p_gamemap_timer_ended").Hidden();
    popup._timer = timer;

    popup._participantsCounter = header.Well("Standing").Width(240).Amount("Rank", "ui/trophy");
    header.Button("OpenRanking", "p_journey_ranking", kit::Tone::Blue)
        .Size(320, 120)
        .Id("journey_ranking")
        .OnClick(popup, &VezivuvJourneyPopUp::OnLeaderboardButtonClicked);
}

void AddMap(const kit::Box& body, VezivuvJourneyPopUp& popup)
{
    // The pages cover the spinner as soon as there are any.
    const kit::Box window = body.Well("Map").Flexible();
    window.Spinner()->_color = palette::Wood;
    const auto pages = window.List("Pages", 0, {}).Stretch(6);
    pages->_elastic = false;

    auto& generator = popup.GetObject().Add<VezivuvJourneyMapGenerator>();
    generator._mapScroll = pages;
    // An anchor without size at the middle of the foot. Figures are placed from its origin, which
    // the generator shifts when pages are added below.
    generator._figureLayer = pages.Area("Figures").CenterOn(Align::Bottom, {}, {0, 0});
    generator._scrollBlocker = AddBlocker(window);
    popup._mapGenerator = generator;
    popup._participantMover = popup.GetObject().Add<VezivuvJourneyParticipantMover>();
    popup._participantMover->_mapGenerator = generator;

    // The rim reaches 6 units beyond the window and lies over the pages, so it must not be a ray
    // target, or it would take the touches meant for them.
    window.Area("Rim").Stretch(-6).Add<Image>().SetShape(palette::Wood, 32, 16).SetRayTarget(false);
    popup._flagsCounter = AddFlagsCounter(window).Pin(Align::BottomLeft, {28, 28});
    const kit::Box sky = window.Area("FlyingFlags");
    sky.Add<Mask>();
    popup._flagSpawnAnchor = sky.Area("Spawn").CenterOn(Align::BottomLeft, {90, 70}, {0, 0});
}
} // namespace

VezivuvJourneyPopUp& AddJourneyPopUp(Object& parent)
{
    // The component has to exist before the frame, because kit::Popup takes it as an argument and
    // the two helpers store their widgets in it.
    auto& popup = parent.AddChild("Journey").Add<VezivuvJourneyPopUp>();
    const auto body =
        kit::Popup(popup.GetObject(), popup, "p_journey_title",
                   {.tone = kit::Tone::Green, .width = 1000, .height = 1500, .order = hub_order::Journey});
    body.AsColumn(18, {36, 90, 36, 36});
    kit::Box(body.close->GetObject()).Id("journey_close");
    AddHeader(body, popup);
    AddMap(body, popup);
    body.Label("Hint", kit::Style::Note, "p_journey_hint").Height(56);
    return popup;
}

VezivuvJourneyRewardPopup& AddJourneyRanking(Object& parent)
{
    auto& popup = parent.AddChild("Ranking").Add<VezivuvJourneyRewardPopup>();
    const auto body = kit::Popup(popup.GetObject(), popup, "p_journey_ranking",
                                 {.tone = kit::Tone::Blue, .width = 980, .height = 1400, .order = hub_order::Detail});
    body.AsColumn(20, {36, 96, 36, 50});
    const kit::Box header = body.Row("Header", 24, {24, 0}).Height(170);
    header.Icon("Trophy", "ui/trophy", 160);
    popup._explanation = header.Label("Explanation", kit::Style::Body).Flexible().Aligned(Align::Left);

    const kit::Box well = body.Well("Board").Flexible();
    popup._scroller = well.List("Rows", 12, {14, 10}).Stretch({0, 6});
    popup._blockScroller = AddBlocker(well);
    return popup;
}
} // namespace tov
