/*
 * Builds the whole orb scene once, hidden, and links its three components: the manager that
 * requests and grants, the loot manager that steps through the pool, and the view that animates.
 * The models are filmed by cameras of their own into textures, which the screen shows as pictures.
 * The builders fill the components' references as they go, so later ones can rely on what earlier
 * ones set. The scene is reused for each orb, and whatever depends on the orb's kind is updated by
 * listeners to OnInitDoneForOrb.
 */
#include "game/impacts/orbs/OrbScreens.h"

#include "engine/animation/Animator.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/render/Camera.h"
#include "engine/render/model/Models.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/Scenes.h"
#include "game/app/prompts/TutorialPrompts.h"
#include "game/impacts/orbs/OrbLootManager.h"
#include "game/impacts/orbs/OrbLootPortrait.h"
#include "game/impacts/orbs/OrbManager.h"
#include "game/impacts/orbs/OrbOpeningInterface.h"
#include "game/impacts/orbs/OrbWorldObject.h"
#include "game/kit/Kit.h"
#include "game/kit/MotionWidgets.h"
#include "game/player/animations/SeedsAnimationManager.h"
#include "game/services/TranslationManager.h"

namespace tov
{
using kit::Style;

namespace
{
// Places are offsets from the middle of the screen, with y upwards: the orb sits in the lower half
// and its loot is shown in the upper.
constexpr Vec2 OrbPlace{0, -430};
constexpr Vec2 ShowcasePlace{0, 480};
constexpr Vec2 CardSize{250, 320};
// By rising rarity.
constexpr const char* CardFaces[] = {"orbs/card_common", "orbs/card_rare", "orbs/card_wonder"};
// One colour for each face above, in the same order. AddCards goes through the colours and takes
// the face by the same index, so the two lists must stay equally long.
constexpr Color CardColors[] = {palette::Sky, palette::Violet, palette::Gold};

// A place far below the island, filmed into a texture of its own.
struct Studio
{
    // Both studios stand at the same spot. Their layers keep them apart: each camera films only
    // its own layer, so neither model gets into the other's picture.
    Studio(Object& scene, std::string name, int layer, float distance, float pitch)
        : stage(scene.AddChild(std::move(name)).SetLayer(layer).SetLocalPosition({0, -300, 0}))
    {
        // Models face the south, as they do on the island.
        Object& eye = stage.AddChild("Camera");
        // Sets the eye at the given distance, raised by the pitch. For the loot, 3.7 and 22
        // degrees put it about 1.39 up and 3.43 along z, looking back at the stage.
        eye.SetLocalPosition(distance * Vec3(0, std::sin(glm::radians(pitch)), std::cos(glm::radians(pitch))));
        auto& camera = eye.LookAt(stage.Position()).Add<Camera>();
        camera._fieldOfView = 28;
        camera._layers = layers::Mask(layer);
        camera._studioLight = true;
        camera._shadowDistance = 0;
        camera._target = picture;
    }

    // The stage belongs to the scene, and the camera shares the picture, so a Studio can be a
    // local of the function that builds with it.
    Object& stage;
    RenderTexturePtr picture = std::make_shared<RenderTexture>(512, 512);
};

// The particles hang below a small holder of their own, so the scale enlarges one effect without
// touching the rest of the parent.
ParticleEmitter& AddParticles(const kit::Box& parent, std::string name, Vec2 place, ParticleSettings settings,
                              float scale = 1)
{
    const kit::Box holder = parent.Area(std::move(name)).CenterOn(Align::Center, place, Vec2(10));
    holder.Root().SetScale(scale);
    return particles::Add(holder.Root(), "Particles", std::move(settings));
}

void AddRays(const kit::Box& parent, Vec2 place, float size, Color color)
{
    parent.Picture("Glow", "ui/glow").CenterOn(Align::Center, place, Vec2(size))->_color = color;
    // The rays reach past the glow: a size of 860 gives rays of 1032.
    const auto rays = parent.Picture("Rays", "ui/rays").CenterOn(Align::Center, place, Vec2(size * 1.2f));
    rays->_color = color;
    rays.Add<Rotate_Object>(Rotate_Object::Axes::Z, -16);
}

void AddNightSky(const kit::Box& screen)
{
    screen.Shape("Sky", Color::Hex(0x221a52)).Stretch(-200)->_gradientBottom = Color::Hex(0x7c5fc0);
    screen.Picture("Hills", "orbs/hills", ImageFit::Stretch).Dock(Edge::Bottom, 620, {-200, 0, -200, -200});
    ParticleSettings stars = particles::Sparkle(palette::Sand, {11, 19, 0}, 22);
    stars.size = {0.15f, 0.42f};
    stars.lifetime = {1.2f, 2.4f};
    AddParticles(screen, "Stars", {}, stars);
    AddParticles(screen, "Motes", {0, -400}, particles::Motes(palette::Pink, {11, 10, 0}, 8));
}

// Builds a loot card on a bare object. It serves the portrait next to the loot's name and, as the
// template, each card of the end panel.
void BuildPortrait(Object& object)
{
    auto& portrait = object.Add<OrbLootPortrait>();
    const kit::Box card(object);
    // Pushed by rising rarity, so the index from CardIndexOf picks the same face for a portrait as
    // for the card that flew.
    for (const char* face : CardFaces)
        portrait._spritesBackground.push_back(kit::SpriteNamed(face));
    portrait._imageBackground = card.Picture("Background", CardFaces[0]);
    // The item's and the currency's pictures overlap. Initialize leaves just one of them active.
    portrait._collectableLootImage = card.Picture("Item", {}).Cover({0.1f, 0.18f}, {0.9f, 0.92f});
    portrait._currencyLootImage = card.Picture("Currency", {}).Cover({0.2f, 0.25f}, {0.8f, 0.85f});
    portrait._lootImageBorder = card.Picture("Border", "orbs/card_border");
    portrait._lootCountBackground =
        card.Shape("CountBackground", palette::Ink, Image::FullyRound).CenterOn(Align::Bottom, {0, 18}, {140, 70});
    portrait._lootCountText = card.Label("Count", Style::Overlay).CenterOn(Align::Bottom, {0, 20}, {140, 70});
}

// The orb's recoil at each tap: it is squashed to 1.22 wide and 0.78 high at 0.08 seconds, springs
// to 0.9 by 1.14 at 0.22, and rests at its own size when the flying card lands. The name has to
// match the picture made in AddOrb.
Clip CardJuice()
{
    return Clip::Once(0.45f).Stretch(
        "OrbPicture",
        {{0, Vec3(1)}, {0.08f, {1.22f, 0.78f, 1}}, {0.22f, {0.9f, 1.14f, 1}}, {0.45f, Vec3(1), Ease::OutBack}});
}

// The orb crouches to 0.62 of its height at 0.28 seconds and stretches to 1.4 at 0.42. JumpAway
// starts the upward move at 0.3, so the lift follows the crouch. A change to these times has to be
// matched there.
Clip OrbJumping()
{
    return Clip::Once(1).Stretch("OrbPicture",
                                 {{0, Vec3(1)}, {0.28f, {1.3f, 0.62f, 1}}, {0.42f, {0.7f, 1.4f, 1}}, {1, Vec3(1)}});
}

// What sets a rare orb apart: a golden halo, and golden sparks in its wake.
void AddRareEffects(const kit::Box& orb, OrbManager& manager)
{
    auto& effects = manager.GetObject().Add<RareLootParticules>();
    const kit::Box halo = orb.Area("RareHalo");
    AddRays(halo, {}, 900, palette::Gold.WithAlpha(0.8f));
    AddParticles(halo, "Glitter", {}, particles::Sparkle(palette::Gold, {7, 7, 0}, 18));
    // The halo holds both the rays and the glitter, so they are switched as one.
    effects._rareLootParticles = halo;
    effects._rareFollowParticles = AddParticles(orb, "RareWake", {}, particles::Wake({palette::Gold}), 2).GetObject();
    effects._followParticles = AddParticles(orb, "Wake", {}, particles::Wake({palette::Pink}), 2).GetObject();

    // Runs for each orb that is readied. The common case has to undo the rare one, since the last
    // orb in this same scene may have been rare.
    manager.OnInitDoneForOrb.Add(effects, [&effects, &manager] {
        if (manager.SelectedOrb.Rarity == Orb::Rare)
        {
            effects.ActiveRareLootParticles();
            effects.ActiveRareParticlesFollow();
            return;
        }
        effects.DesactiveRareLootParticles();
        effects.DesactiveRareParticlesFollow();
    });
}

void AddOrb(Object& scene, const kit::Box& screen, OrbManager& manager, OrbOpeningInterface& view)
{
    const Studio studio(scene, "OrbStudio", layers::OrbScene, 3.1f, 6);
    Object& model = studio.stage.AddChild("OrbModel");
    // The spin sits on a child, apart from the object that carries OrbWorldObject, so the two do
    // not turn the same object.
    Object& turning = model.AddChild("Turning");
    turning.Add<Rotate_Object>(Rotate_Object::Axes::Y, 35);
    // Both models are loaded now. The view's Initialize shows the one that fits the orb.
    view._communeOrb = LoadModel(turning, "rewards/orb_common");
    view._rareOrb = LoadModel(turning, "rewards/orb_rare");
    // Comes after both models are loaded, so that all their parts are on the layer that the
    // studio's camera films.
    model.SetLayerInTree(layers::OrbScene);
    manager._orbWorldObject = model.Add<OrbWorldObject>();

    const kit::Box orb = screen.Area("Orb").CenterOn(Align::Center, OrbPlace, {680, 680}).Id("orb_scene_orb");
    view._orbButton = orb.Add<Button>();
    AddRays(orb, {}, 860, palette::Pink.WithAlpha(0.55f));
    AddRareEffects(orb, manager);
    // The orb on screen is the studio's film. This child's name is the one that both clips of the
    // orb animate.
    orb.Picture("OrbPicture", {})->SetTexture(studio.picture).SetRayTarget(true);

    const kit::Box counter = screen.Area("LootLeft").CenterOn(Align::Center, {0, -830}, {760, 130});
    const kit::Box row = counter.Row("Row", 24);
    const auto card = row.Picture("Card", "orbs/card_back").Size(100, 128);
    view._orbCountText = card.Label("Count", Style::Title);
    row.Label("Hint", Style::Overlay, "p_orbe_tap")->SetWrap(false);
    // The pulse sits on the inner row, while the view scales the outer counter in and out, so the
    // two do not act on the same object.
    row.Add<PulseAnimationUI>()._duration = 0.7f;
    view._cardCountObject = counter;

    // Needs the OrbWorldObject added above.
    manager._orbWorldObject->_burstExplosionParticles = AddParticles(
        screen, "TapBurst", OrbPlace, particles::StarBurst({palette::White, palette::Pink, palette::Gold}, 26), 1.8f);
    view._burstStartExplosionParticles =
        AddParticles(screen, "StartBurst", OrbPlace, particles::Shockwave(palette::White, 16));
}

// Fills the sky above a closed orb: which orb it is, and the cards that it holds. It gives way to the loot.
class OrbHeading : public Component
{
public:
    Ref<Object> _heading;
    Ref<Object> _loot;
    Ref<Object> _ending;

private:
    // Looks at the state each frame, so the view needs to know nothing of the heading. The
    // component sits on the screen and not on the heading, so that hiding the heading does not
    // hide the object that makes this check.
    void OnUpdate() override { _heading->SetActive(!_loot->IsActive() && !_ending->IsActive()); }
};

void AddHeading(const kit::Box& screen, OrbManager& manager, const OrbOpeningInterface& view)
{
    const kit::Box heading = screen.Area("Heading").CenterOn(Align::Center, ShowcasePlace, {960, 760});
    const auto title =
        heading.Ribbon("Title", "p_orbe_common", kit::Tone::Violet).CenterOn(Align::Center, {0, 250}, {720, 150});
    // Set anew for each orb. The ribbon's first text only stands until the first orb is ready.
    manager.OnInitDoneForOrb.Add(*title, [&title = *title, &manager] {
        KeepTranslated(title, manager.SelectedOrb.Rarity == Orb::Rare ? "p_orbe_rare" : "p_orbe_common");
    });
    const kit::Box fan = heading.Area("Cards").CenterOn(Align::Center, {0, -10}, {600, 300});
    // Spreads three cards like a hand: a turn of 14 gives x -154 and y -8, a turn of 0 gives the
    // middle card at x 0, raised to 16, and -14 mirrors the first at x 154.
    for (const float turn : {14.f, 0.f, -14.f})
        fan.Picture("Card", "orbs/card_back")
            .CenterOn(Align::Center, {-turn * 11, turn == 0 ? 16.f : -8.f}, {200, 256})
            .Root()
            .SetLocalEuler({0, 0, turn});
    heading.Label("Invitation", Style::Overlay, "p_orbe_invitation").CenterOn(Align::Center, {0, -270}, {860, 150});

    auto& watch = screen.Add<OrbHeading>();
    watch._heading = heading;
    // Copies references that AddLootLines and AddEndPanel set, so both have to run before this.
    watch._loot = view._lootHolder;
    watch._ending = view._winTitleObject;
}

void AddLootLines(Object& scene, const kit::Box& screen, OrbManager& manager, OrbOpeningInterface& view)
{
    const Studio studio(scene, "LootStudio", layers::Loot, 3.7f, 22);
    Object& turntable = studio.stage.AddChild("Turntable");
    // The turntable spins, and it is also the holder whose children are replaced for each loot.
    // The holder's Initialize sets its turn back to zero, so each item begins facing front.
    turntable.Add<Rotate_Object>(Rotate_Object::Axes::Y, 24);
    manager._orbLootManager->_lootTemplateHolder = turntable.Add<OrbLootObjectTemplateHolder>();

    const kit::Box holder = screen.Area("Loot");
    // Everything about the current loot lies below this one object, so Reveal can hide and show it
    // in one go.
    view._lootHolder = holder;
    const kit::Box showcase = holder.Area("Showcase").CenterOn(Align::Center, ShowcasePlace, {680, 680});
    showcase.Add<kit::PopIn>();
    AddRays(showcase, {}, 860, palette::Sand.WithAlpha(0.75f));
    showcase.Picture("Model", {})->SetTexture(studio.picture);
    // Lies over the model's picture. For a currency the holder is left empty and this is shown
    // instead.
    view._currencySpriteImage = showcase.Picture("Currency", {}).CenterOn(Align::Center, {}, {380, 380});

    const kit::Box lines = holder.Area("Lines").CenterOn(Align::Center, {0, 30}, {940, 190});
    view._lootBackgroundImage = lines.Shape("Background", palette::Cream, 48).Stretch({100, 0, 0, 0});
    // The portrait is 210 wide and centred 110 from the left, so it ends at 215, and the texts
    // begin at 240 to clear it.
    const auto name = lines.Label("Name", Style::Heading).Stretch({240, 14, 24, 84});
    name->SetFontSize(64).SetWrap(false);
    view._lootNameText = name;
    const auto rarity = lines.Label("Rarity", Style::Number).Stretch({240, 104, 24, 20});
    rarity->SetFontSize(46);
    view._lootRarityText = rarity;
    // As large as the flying card, which lands on it, so the one seems to turn into the other.
    const kit::Box portrait = lines.Area("Portrait").CenterOn(Align::Left, {110, 0}, CardSize * 0.84f);
    BuildPortrait(portrait.Root());
    view._lootPortrait = portrait.Root().Get<OrbLootPortrait>();
}

void AddCards(const kit::Box& screen, OrbOpeningInterface& view)
{
    for (const Color color : CardColors)
    {
        ParticleSettings wake = particles::Wake({color, palette::White}, 140);
        wake.area = {1.4f, 1.4f, 0};
        // Trails and cards all start at the orb's place. The view records the first card's
        // position as the start for all of them, so none may be given another place. They stay
        // hidden until MoveCardEffect picks one.
        const kit::Box trail = screen.Area("Trail").CenterOn(Align::Center, OrbPlace, Vec2(10)).Hidden();
        particles::Add(trail.Root(), "Particles", wake);

        // Taken before the push below, so it is the index that this card is about to have.
        const std::size_t index = view._cards.size();
        const auto card =
            screen.Picture("FlyingCard", CardFaces[index]).CenterOn(Align::Center, OrbPlace, CardSize * 0.84f).Hidden();
        card.Picture("Sparkle", "ui/sparkle").Stretch(46);
        // Lasts as long as the 0.45 second flight: the card grows from 0.3 to 1.4 on the way and
        // lands at its own size after one full turn.
        card.Add<Animator>().Add(
            "Fly", Clip::Once(0.45f).Spin("", {0, 0, 360}).Scale("", {{0, 0.3f}, {0.25f, 1.4f}, {0.45f, 1}}));
        // Leaves out the landing particles, which the two higher cards get below. Reveal checks
        // for them before it plays them.
        view._cards.push_back({card, trail.Add<OrbCardFollowParticles>()});
    }
    view._cards[1].particlesOnLootAppeared =
        AddParticles(screen, "RareBurst", ShowcasePlace,
                     particles::StarBurst({palette::Violet, palette::Pink, palette::White}, 40), 2);
    view._cards[2].particlesOnLootAppeared = AddParticles(
        screen, "WonderBurst", {0, 200}, particles::Confetti({palette::Gold, palette::Orange, palette::White}, 140));
}

kit::Box AddEnding(const kit::Box& title, std::string name, const char* icon, Color color)
{
    // A child of the title, so it is seen only while the title is shown. It starts hidden, and
    // JumpAway shows the one that fits the orb.
    const kit::Box ending = title.Area(std::move(name)).CenterOn(Align::Center, {0, 170}, {300, 300}).Hidden();
    AddRays(ending, {}, 760, color);
    ending.Picture("Picture", icon);
    return ending;
}

void AddEndPanel(const kit::Box& screen, OrbManager& manager, OrbOpeningInterface& view)
{
    const kit::Box title = screen.Area("WinTitle").CenterOn(Align::Center, {0, 470}, {900, 200});
    view._winTitleObject = title;
    view._orbCommonEnding = AddEnding(title, "CommonEnding", "ui/orb_common", palette::Pink.WithAlpha(0.7f));
    view._orbRareEnding = AddEnding(title, "RareEnding", "ui/orb_rare", palette::Gold.WithAlpha(0.8f));
    ParticleSettings confetti = particles::Confetti({palette::Gold, palette::Pink, palette::Sky, palette::Grass}, 110);
    // Nothing plays the confetti by hand. It starts each time the title is shown, and so once for
    // every orb.
    confetti.playsWhenShown = true;
    AddParticles(title, "Confetti", {}, confetti);
    title.Ribbon("Ribbon", "p_orbe_won").CenterOn(Align::Center, {0, -30}, {760, 150});

    // A row takes three cards: 3 x 250 and two gaps of 44 make 838 of the 900, and a fourth would
    // need 1132. Two rows take 696 of the 720 in height.
    const kit::Box portraits = screen.Grid("Portraits", CardSize, {44, 56})
                                   .CenterOn(Align::Center, {0, -80}, {900, 720})
                                   .Aligned(Align::Center);
    portraits.Root().Require<Layout>()._centersShortRow = true;
    portraits.Add<kit::PopIn>();
    view._lootPortraitHolder = portraits;
    // The template is the function itself, which EndDisplay runs on a new object for each loot.
    view._lootPortraitTemplate = BuildPortrait;

    const kit::Box buttons = screen.Column("EndPanel", 26).CenterOn(Align::Center, {0, -700}, {700, 320});
    buttons.Add<kit::FadeIn>();
    view._endPanelHolder = buttons;
    const auto another =
        buttons.Button("OpenAnother", "p_orbe_open_another").OnClick(manager, &OrbManager::ClickOnOpenNewOrb);
    const auto cost = kit::Box(*another.Content().Find("Row")).Amount("Cost", "ui/ticket", Style::Overlay, 68);
    // The price depends on the rarity of the orb just opened, 3 for a rare one and 1 otherwise, so
    // it is written anew for each orb.
    manager.OnInitDoneForOrb.Add(
        *cost, [&cost = *cost, &manager] { cost.SetText(std::to_string(manager.OpenAnotherCost())); });
    manager._openNewOrbButton = another;
    // Above the button, between it and the portraits.
    manager._openAnotherReason =
        kit::Box(another.Root()).Label("Reason", Style::Overlay).CenterOn(Align::Top, {0, 60}, {900, 80}).Hidden();
    buttons.Button("Back", "p_orbe_back", kit::Tone::Blue)
        .Id("orb_scene_back_button")
        .OnClick(manager, &OrbManager::ClickOnBack);
}
} // namespace

Object& AddOrbScene(Object& parent)
{
    // Made inactive before any component is added: showing the scene is what makes the manager
    // request an orb, and that must wait until everything below is linked.
    Object& scene = parent.AddChild("OrbScene").SetActive(false);
    scene.Add<PromptCover>();
    auto& view = scene.Add<OrbOpeningInterface>();
    auto& manager = scene.Add<OrbManager>();
    auto& loot = scene.Add<OrbLootManager>();
    loot._seedSprite = kit::SpriteNamed("ui/seed");
    loot._starSprite = kit::SpriteNamed("ui/ticket");
    // The view's OnCreate adds listeners to the manager, to the loot manager and to the orb's
    // button, so these links and AddOrb must be done before it runs.
    manager._orbOpeningInterface = view;
    manager._orbLootManager = loot;
    view._orbManager = manager;
    view._lootManager = loot;

    const kit::Box screen = kit::Screen(scene, "Screen", kit::order::Dialog + 20);
    // The names of the two one-shot clips are the ones that the view plays.
    view._animator = screen.Add<Animator>()
                         .Add("Rest", {})
                         .AddOneShot("Card_Juice", CardJuice())
                         .AddOneShot("OrbJumping", OrbJumping());
    AddNightSky(screen);
    manager._waitingSign = screen.Spinner("Waiting", 160).Pin(Align::Center);
    // AddOrb and the builders after it may come in another order among themselves, but AddHeading
    // has to stay last, since it copies the loot holder and the title from the view.
    AddOrb(scene, screen, manager, view);
    AddLootLines(scene, screen, manager, view);
    AddCards(screen, view);
    AddEndPanel(screen, manager, view);
    AddHeading(screen, manager, view);
    return scene;
}
} // namespace tov
