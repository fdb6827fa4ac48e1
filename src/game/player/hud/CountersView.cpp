/*
 * Builds the bar of seed, ticket and level counters and wires their labels, icons, fades, sounds
 * and particles. AddCounters makes the canvas and its CurrencyHolderCanvas, lays out the places
 * and gives the counters to the holder, which shows and plays them. Each counter is built in the
 * same order: pictures and label first, then Finish, which collects the pictures for fading and
 * calls AddEffects. A picture added after Finish would not fade with the rest.
 */
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/Label.h"
#include "game/app/widgets/SceneWidgets.h"
#include "game/kit/Kit.h"
#include "game/player/effects/FadeAlpha.h"
#include "game/player/hud/CurrencyHolderCanvas.h"
#include "game/player/hud/ExperienceCounter.h"
#include "game/player/tickets/TicketCountDisplay.h"
#include "game/services/Audio_Manager.h"

namespace tov
{
namespace
{
// What tells one counter from another.
struct CounterLook
{
    // Also decides which changes reach the counter, since CurrencyHolderCanvas looks counters up
    // by type.
    GainType type;
    const char* sprite;
    const char* sound;
    Color color;
};

// The fades set each picture's own opacity, so the pill is made see-through by a group.
kit::Node<Image> AddPill(const kit::Box& place, Margins margins)
{
    const auto pill = place.Shape("Pill", palette::Night, Image::FullyRound).Stretch(margins);
    pill.GetGroup()._opacity = 0.62f;
    pill->_rayTarget = false;
    return pill;
}

void AddEffects(UIRessourceCounter& counter, const CounterLook& look)
{
    Object& root = counter.GetObject();
    // Gain particles are drawn to the icon, and their arrivals are reported to the counter. _icon
    // must therefore be set before this runs.
    auto& attractor = counter._icon->Add<ParticleAttractor>();
    attractor.Arrived.Add(counter, &UIRessourceCounter::OnParticleAttractedComplete);

    ParticleSettings start = particles::Burst({look.color});
    start.gravity = 0.05f;
    ParticleSettings end = particles::StarBurst({look.color}, 10);
    end.lifetime = {0.3f, 0.45f};
    end.size = {0.25f, 0.5f};
    end.speed = {3, 6};
    // Copied once end has its lifetime, size and speed, so changes to those reach the loss burst
    // too, while the lines below touch only the loss.
    ParticleSettings loss = end;
    loss.sprite = kit::SpriteNamed(look.sprite);
    loss.colors = {palette::White};
    loss.bursts = {{5}};
    loss.gravity = 2;

    counter._sequenceParticles = {
        .RessourceImageParticleSys = particles::Add(root, "Gains", particles::Gains(kit::SpriteNamed(look.sprite))),
        .StartIncreaseParticleSys = particles::Add(root, "StartBurst", start),
        .EndIncreaseParticleSys = particles::Add(*counter._icon, "EndBurst", end),
        .DecreaseParticleSys = particles::Add(*counter._icon, "LossBurst", loss),
    };
    counter._sequenceParticles.RessourceImageParticleSys->_attractor = attractor;
}

// Completes a counter whose pictures and label are in place.
void Finish(UIRessourceCounter& counter, const CounterLook& look)
{
    Object& root = counter.GetObject();
    auto& fade = root.Add<FadeAlpha>();
    fade._duration = 0.12f;
    fade._pointerGroup = Group::Of(root);
    fade._textsToFade = {counter._valueField};
    // Inactive children count too, or they would miss the fades once they are switched on. The
    // root's own picture is left out, and the label goes through _textsToFade.
    for (Image* image : root.GetAllInChildren<Image>(Inactive::Include))
        if (&image->GetObject() != &root)
            fade._imagesToFade.emplace_back(image);

    counter._gainType = look.type;
    counter._maxParticles = 20;
    counter._increaseAmountTextColor = Color::Hex(0x9dff6e);
    counter._decreaseAmountTextColor = palette::Red;
    counter._colorLerpDurationPerUnit = 0.1f;
    counter._firstParticleColor = look.color;
    counter._secondParticleColor = palette::White;
    counter._collectSound.Clip = Audio_Manager::Effect(look.sound);
    counter._spawnSound = {Audio_Manager::Effect("CoinsPopButton"), 0.7f};
    AddEffects(counter, look);
}

UIRessourceCounter& AddLevelCounter(const kit::Box& bar)
{
    // A button, made usable by the island's profile, which it opens.
    const auto button = bar.Hotspot("Level").CenterOn(Align::TopLeft, {184, -90}, {320, 130});
    button->SetInteractable(false);
    const kit::Box place = button.Id("hud_level").Id("levelBtnUI");
    auto& counter = place.Add<ExperienceCounter>();
    AddPill(place, {30, 37, 0, 37});
    // Each margin is 6 more than the pill's, so the fill keeps an even rim of 6 inside it. It
    // starts empty, at 0.
    const auto fill = place.Shape("Fill", palette::Sky, Image::FullyRound).Stretch({36, 43, 6, 43});
    fill->SetFill(Fill::FromLeft, 0).SetRayTarget(false);
    counter._experienceFill = fill;
    counter._icon = place.Picture("Icon", "hud/level_badge").CenterOn(Align::Left, {62, 2}, {136, 136});
    const auto label = place.Label("Count", kit::Style::Overlay).CenterOn(Align::Left, {62, -2}, {90, 70});
    counter._valueField = label->SetWrap(false);
    counter._textFormatTranslationKey = "ui_hud_level";
    Finish(counter, {GainType::XP, "ui/xp", "CounterXp", palette::Sky});
    // Set after Finish, which creates this emitter with the settings the counters share.
    counter._sequenceParticles.RessourceImageParticleSys->_settings.size = {0.4f, 0.65f};
    counter._sequenceParticles.RessourceImageParticleSys->_settings.speed = {3, 14};
    return counter;
}

// A counter on a button, which its caller makes open the shop.
UIRessourceCounter& AddCurrencyCounter(const kit::Node<Button>& place, const CounterLook& look)
{
    // Expects the pill to be there already, from AddCurrencyPlace, so that Finish finds it among
    // the children.
    auto& counter = place.Add<UIRessourceCounter>();
    counter._icon = place.Picture("Icon", look.sprite).CenterOn(Align::Left, {52, 0}, {116, 116});
    const auto label = place.Label("Count", kit::Style::Overlay).Stretch({108, 30, 72, 30});
    counter._valueField = label->SetWrap(false).SetOutline(0, {});
    place.Picture("Add", "hud/add").CenterOn(Align::Right, {-34, 0}, {68, 72});
    Finish(counter, look);
    return counter;
}

kit::Node<Button> AddCurrencyPlace(const kit::Box& bar, std::string name, float fromRight)
{
    // fromRight runs from the right edge to the centre of the place, hence the minus sign. Seeds
    // at 526 and tickets at 192 stand 334 apart, which leaves 14 between places 320 wide.
    const auto place = bar.Hotspot(std::move(name)).CenterOn(Align::TopRight, {-fromRight, -90}, {320, 130});
    AddPill(place, {40, 31, 10, 31});
    return place;
}
} // namespace

CurrencyHolderCanvas& AddCounters(Object& root)
{
    const auto bar = kit::Screen(root, "Counters", kit::order::Hud + 10);
    auto& holder = bar.Add<CurrencyHolderCanvas>();
    holder._canvas = bar;
    // The order used while in front; Hud + 10 above is the one the canvas returns to.
    holder._frontDisplaySortingOrder = kit::order::Counters;
    bar.Content().Add<KeepClear>();
    // Stays off until the holder enables it, in SwitchCanvas or in one of the instantaneous calls.
    bar->SetEnabled(false);

    const auto seeds = AddCurrencyPlace(bar, "Seeds", 526).Id("hud_seeds");
    const auto tickets = AddCurrencyPlace(bar, "Tickets", 192).Id("hud_tickets");
    // Made before AddCurrencyCounter, so that the stock bar fades with the counter's other
    // pictures.
    const auto stock = tickets.Shape("Stock", palette::Gold, Image::FullyRound).Dock(Edge::Bottom, 7, {108, 0, 74, 34});
    tickets.Add<TicketCountDisplay>()._fillImage = stock->SetFill(Fill::FromLeft, 1).SetRayTarget(false);

    auto& seedCounter = AddCurrencyCounter(seeds, {GainType::SEED, "ui/seed", "CounterSeed", palette::Grass});
    seeds.Add<UIOpenShopButton>();
    auto& ticketCounter = AddCurrencyCounter(tickets, {GainType::TICKET, "ui/ticket", "CounterTicket", palette::Gold});
    tickets.OnClick(ticketCounter, [&ticketCounter] { ticketCounter.RequestShop("stars"); });
    // The order matters for fades: FadeAllCounters hangs its callback on the last counter listed
    // here.
    holder._allCounters = {seedCounter, ticketCounter, AddLevelCounter(bar)};
    return holder;
}
} // namespace tov
