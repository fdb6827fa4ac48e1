/*
 * Holds the recipes from which a level's hoops, hearts and lessons are built. MakeTemplates builds
 * no object itself: it stores functions by kind and size, and each fills the object it is given
 * later. A hoop starts in AddHoop, which creates the component, its "Ring" child and, except for
 * the end hoop, the miss line; a build function then hangs rings and ornaments on it. AddHoop has
 * to come first, because the ring helpers dereference hoopParentTransform. The helpers also enter
 * sprites, rims and triggers in the hoop's lists, where the first sprite matters, as Width() reads
 * it.
 */
#include "game/minigames/vaz_urudeda/world/MiniGames_VazUrudedaTemplates.h"

#include "engine/animation/Animator.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "game/kit/MotionWidgets.h"
#include "game/minigames/vaz_urudeda/VazUrudedaScene.h"
#include "game/services/TranslationManager.h"

namespace tov::flyer
{
namespace
{
using Hoop = MiniGames_VazUrudedaHoop;

// By HoopSize.
constexpr std::array<float, 5> Widths{0, 1.85f, 2.2f, 2.6f, 3.1f};
// Runs in step with Widths: index 2 is rNarrow, 2.2 wide. Entry 0 only keeps the indices aligned.
constexpr std::array RegularTypes{HoopType::None, HoopType::rVeryNarrow, HoopType::rNarrow, HoopType::rNormal,
                                  HoopType::rWide};
constexpr float RingHeight = 0.92f;
constexpr float RimRadius = 0.11f;
// Reaches from floor to ceiling on any lane.
constexpr float FullHeight = 24;
// From a hoop's far rim to the line past which it is missed.
constexpr float MissMargin = 0.85f;

// The tag decides how the player's OnCollision and OnTrigger treat the part.
Object& AddPart(Object& parent, std::string name, const char* tag, Vec2 place = {})
{
    return parent.AddChild(std::move(name)).SetTag(tag).SetLocalPosition(Vec3(place, 0));
}

Object& AddTrigger(Hoop& hoop, Object& parent, const char* tag, Vec2 place, Vec2 size)
{
    Object& trigger = AddPart(parent, tag, tag, place);
    trigger.Add<BoxCollider2D>(size)._isTrigger = true;
    // The trigger may hang deeper than the hoop, on a part that moves; the player finds its way
    // back to the hoop through the parents.
    hoop.hoopTriggers.push_back(trigger);
    return trigger;
}

void AddRim(Hoop& hoop, Object& parent, Vec2 place)
{
    Object& rim = AddPart(parent, "Rim", constants::buzzingCollidersTag, place);
    rim.Add<CircleCollider2D>(RimRadius)._bounce = 0.3f;
    hoop.hoopColliders.push_back(rim);
}

// A sprite that fades with the hoop.
SpriteRenderer& AddHoopSprite(Hoop& hoop, Object& parent, const std::string& art, int drawOrder, Vec2 place = {})
{
    SpriteRenderer& sprite = AddSprite(parent, art, Art(art), drawOrder, place);
    hoop.hoopSprites.push_back(sprite);
    return sprite;
}

// The rims and the passage hang on the front half, so that they narrow with it. A null tag gives no passage.
void AddRing(Hoop& hoop, const std::string& style, float width, Vec2 place = {}, const char* tag = constants::hoopsTag)
{
    Object& parent = *hoop.hoopParentTransform;
    // The back half goes in first and has the full width of the ring, so Width() is right for a
    // hoop that begins with a ring.
    AddHoopSprite(hoop, parent, style + "_back", order::HoopBack, place)._size = Vec2(width, RingHeight);
    SpriteRenderer& front = AddHoopSprite(hoop, parent, style + "_front", order::HoopFront, place);
    front._size = Vec2(width, RingHeight);

    // The rims sit one radius inside the edges: in a ring of 2.2 their centres are at -0.99 and
    // 0.99, which leaves 1.76 between them.
    for (const float side : {-1.f, 1.f})
        AddRim(hoop, front.GetObject(), {side * (width / 2 - RimRadius), 0});
    // In a ring of 2.2 the passage is 1.5 wide and ends 0.13 short of each rim. It is kept thin
    // because EnterPassage judges by the side on which the bee is when it touches it.
    if (tag)
        AddTrigger(hoop, front.GetObject(), tag, {}, {width - 0.7f, 0.06f});
}

ParticleEmitter& AddGlow(Hoop& hoop, Color color, Vec2 area, Vec2 place = {})
{
    auto& glow = particles::Add(*hoop.hoopParentTransform, "Glow", particles::Sparkle(color, Vec3(area, 0), 9));
    glow._order = order::Effects;
    glow.GetObject().SetLocalPosition(Vec3(place, 0));
    return glow;
}

// A ring that gives something: it wears that thing's badge, and glitters.
ParticleEmitter& AddBonusRing(Hoop& hoop, const std::string& style, float width, Vec2 place, const char* tag)
{
    AddRing(hoop, style, width, place, tag);
    // The style names three pictures: "buzz" stands for the badge, and with "_back" and "_front"
    // added for the halves of the ring.
    AddHoopSprite(hoop, *hoop.hoopParentTransform, style, order::Ornament, place - Vec2(0, 0.32f))._size = Vec2(0.66f);
    return AddGlow(hoop, palette::White, {width, 0.9f}, place);
}

// `reach` is the distance from the hoop's centre to its far edge, half the width for a single
// ring.
Hoop& AddHoop(Object& object, HoopType type, float reach)
{
    auto& hoop = object.Add<Hoop>();
    hoop.currentType = type;
    hoop.hoopParentTransform = object.AddChild("Ring");
    // The miss line hangs on the hoop and not on "Ring", so it does not travel with a moving ring.
    // For a width of 2.2 it stands at 1.1 + 0.85 = 1.95. The end hoop has none and cannot be
    // missed this way.
    if (type != HoopType::endHoop)
        hoop.missLine =
            AddTrigger(hoop, object, constants::missedHoopsTag, {reach + MissMargin, 0}, {0.1f, FullHeight});
    return hoop;
}

WorldText& AddWords(Object& parent, std::string name, Vec2 place, float size)
{
    auto& words = parent.AddChild(std::move(name)).SetLocalPosition(Vec3(place, 0)).Add<WorldText>();
    words.SetFont(Font::ExtraBold).SetFontSize(size).SetAlign(Align::Center).SetOutline(size / 9, palette::Ink);
    words._order = order::HoopBack;
    return words;
}

void BuildPiled(Hoop& hoop, float width)
{
    // Only the lower ring has a passage, so the pair is settled once, at the bottom. The upper one
    // adds just its rims and its picture.
    AddRing(hoop, "piled", width, {0, -0.3f});
    AddRing(hoop, "piled", width, {0, 0.3f}, nullptr);
}

void BuildLocked(Hoop& hoop, float width)
{
    AddRing(hoop, "steel", width);
    Object& object = hoop.GetObject().AddChild("Cover");
    auto& cover = object.Add<MiniGames_VazUrudedaLockedHoop>();
    // Must be the object that carries the MiniGames_VazUrudedaLockedHoop, as the player requires
    // that component on it when the switch is touched.
    hoop.hoopClosed = object;
    hoop.hoopColliders.push_back(object);

    cover.chainsSpriteRenderer = AddSprite(object, "Chains", Art("chains"), order::Ornament);
    cover.chainsSpriteRenderer->_size = Vec2(width, 0.6f);
    cover.chains = cover.chainsSpriteRenderer->GetObject();
    // Solid, but given no tag: hitting the chains throws the bee back without ending the streak.
    cover.chains->Add<BoxCollider2D>(Vec2(width - 0.3f, 0.3f))._bounce = 0.3f;
    cover.lockpadSpriteRenderer = AddSprite(*cover.chains, "Padlock", kit::SpriteNamed("ui/lock"), order::Effects);
    cover.lockpadSpriteRenderer->_size = Vec2(0.75f);

    // Before the ring in flight direction and above it, so that the bee can reach the switch
    // first. For a width of 2.2 this is (-2, 1.2).
    const Vec2 place{-width / 2 - 0.9f, 1.2f};
    cover.switchSpriteRenderer = AddSprite(object, "Switch", Art("switch_off"), order::HoopBack, place);
    cover.onSwitchSprite = Art("switch_on");
    Object& trigger = AddPart(object, "SwitchTrigger", constants::lockedSwitchTag, place);
    // AddTrigger only makes boxes, so this round one is set up and listed by hand.
    trigger.Add<CircleCollider2D>(0.55f)._isTrigger = true;
    hoop.hoopTriggers.push_back(trigger);

    cover.signSpriteRenderer = AddSprite(object, "Sign", Art("sign_locked"), order::Sign, place + Vec2(0, 0.85f));
    cover.unlockedSignSprite = Art("sign_open");
    cover.lockedTxt = AddWords(cover.signSpriteRenderer->GetObject(), "Text", {0, 0.07f}, 32)
                          .SetText(Translate("p_flyer_hoop_locked"));
}

// Two jaws stand on the rims, and snap inwards every so often.
void BuildCarnivorous(Hoop& hoop, float width)
{
    AddRing(hoop, "plant", width);
    Clip snap = Clip::Looping(2.6f);
    for (const float side : {-1.f, 1.f})
    {
        // The clip addresses the jaw by this name, so the part and its track have to share it.
        const std::string name = side < 0 ? "LeftJaw" : "RightJaw";
        SpriteRenderer& jaw =
            AddHoopSprite(hoop, *hoop.hoopParentTransform, "jaw", order::Ornament, {side * (width / 2 - RimRadius), 0});
        jaw._flipX = side > 0;
        // A rim at the tip of the jaw turns with it, so a snap really narrows the way in and a
        // touch there counts as a touch of the hoop.
        AddRim(hoop, jaw.GetObject().SetName(name), {0, 0.62f});
        // Positive angles lean left, so `side` mirrors the jaws: the left one rests at 35 degrees
        // outwards and snaps to 30 inwards. It gapes to 45.5 just before, and is back at 35 when
        // the clip ends, so that the loop has no jump.
        const Vec3 open{0, 0, -side * 35};
        snap.Turn(name,
                  {{0, open}, {1.5f, open}, {1.8f, open * 1.3f}, {2, {0, 0, side * 30}, Ease::OutBack}, {2.6f, open}});
    }
    hoop.GetObject().Add<Animator>().Add("Snap", snap);
}

void BuildMoving(Hoop& hoop, float width)
{
    hoop.lineHeight = 0.65f;
    hoop.time = 1.9f;
    AddRing(hoop, "moving", width);
    Clip flutter = Clip::Looping(0.4f);
    for (const float side : {-1.f, 1.f})
    {
        const std::string name = side < 0 ? "LeftWing" : "RightWing";
        // Hung on the ring, so the wings travel with it. Each is centred 0.14 beyond the edge, at
        // 1.24 either way for a width of 2.2.
        SpriteRenderer& wing = AddHoopSprite(hoop, *hoop.hoopParentTransform, "feathers", order::Sign,
                                             {side * (width / 2 + 0.14f), 0.14f});
        wing._flipX = side < 0;
        wing.GetObject().SetName(name);
        flutter.Sway(name, {0, 0, side * 18});
    }
    hoop.GetObject().Add<Animator>().Add("Flutter", flutter);
}

void BuildBuzzing(Hoop& hoop, float width)
{
    // The ordinary passage tag will do here, because the hoop's type already names the reward.
    hoop.glowVFXA = AddBonusRing(hoop, "buzz", width, {}, constants::hoopsTag);
}

void BuildShield(Hoop& hoop, float width)
{
    hoop.glowVFXA = AddBonusRing(hoop, "shield", width, {}, constants::hoopsTag);
}

void BuildDoubleBonus(Hoop& hoop, float width)
{
    // The buzz ring stands higher and further on, the shield ring lower and nearer. Each passage
    // has its own tag, from which the player sets the hoop's type, and the first one taken settles
    // the whole hoop.
    constexpr Vec2 Stagger{0.6f, 1};
    hoop.glowVFXA = AddBonusRing(hoop, "buzz", width, Stagger, constants::doubleBuzzingTag);
    hoop.glowVFXB = AddBonusRing(hoop, "shield", width, -Stagger, constants::doubleShieldTag);
    // The further ring ends 0.6 later, so the line moves along to keep its margin: for a width of
    // 2.2 from 1.95 to 2.55, still 0.85 past the edge at 1.7.
    hoop.missLine->MoveBy({Stagger.x, 0, 0});
}

void AddEndSign(Object& hoop)
{
    Object& board = AddSprite(hoop, "EndSign", Art("board"), order::Sign, {2.4f, 1.45f - WallDistance}).GetObject();
    auto& sign = board.Add<MiniGames_VazUrudedaHoopEndSign>();
    // The last three parameters are references to the sign's own fields, which each call fills for
    // its objective.
    const auto addLine = [&](const char* icon, float y, Ref<WorldText>& number, Ref<Object>& yes, Ref<Object>& no) {
        const auto addIcon = [&](std::string name, SpritePtr sprite, float x) -> Object& {
            SpriteRenderer& picture = AddSprite(board, std::move(name), std::move(sprite), order::HoopBack, {x, y});
            picture._size = Vec2(0.62f);
            return picture.GetObject();
        };
        addIcon("Icon", Art(icon), -0.65f);
        number = AddWords(board, "Number", {0.05f, y}, 52);
        // Tick and cross share one place and both start hidden, so neither shows before the
        // objective is judged.
        yes = addIcon("Yes", kit::SpriteNamed("ui/check"), 0.72f).SetActive(false);
        no = addIcon("No", kit::SpriteNamed("ui/cross"), 0.72f).SetActive(false);
    };
    addLine("buzz", 0.98f, sign.objTotalBuzzNbText, sign.objTotalBuzzYes, sign.objTotalBuzzNo);
    addLine("streak", 0.24f, sign.objMaxBuzzNbText, sign.objMaxBuzzYes, sign.objMaxBuzzNo);
}

// A ring from floor to ceiling, in whose place brambles stand until the objectives are met.
void BuildEndHoop(Object& object)
{
    // The reach of 0 has no effect, since it only places a miss line.
    Hoop& hoop = AddHoop(object, HoopType::endHoop, 0);
    AddHoopSprite(hoop, object, "finish_back", order::HoopBack).GetObject().SetActive(false);
    AddHoopSprite(hoop, object, "finish_front", order::HoopFront).GetObject().SetActive(false);
    // Stands at 0.3, behind the front face of the brambles at -0.5. While they are there, a bee
    // coming from the left hits them first, and their tag loses the game.
    AddTrigger(hoop, object, constants::hoopsTag, {0.3f, 0}, {0.1f, FullHeight});
    hoop.glowVFXA = AddGlow(hoop, palette::Gold, {2, 9});

    hoop.hoopClosed =
        AddSprite(object, "Brambles", Art("brambles"), order::Ornament).GetObject().SetTag(constants::endTag);
    hoop.hoopClosed->Add<BoxCollider2D>(Vec2(1, FullHeight));
    AddEndSign(object);
}

void BuildHeart(Object& object)
{
    auto& heart = object.SetTag(constants::heartTag).Add<MiniGames_VazUrudedaHeartBonus>();
    object.Add<CircleCollider2D>(0.45f)._isTrigger = true;
    heart.spriteRenderer = AddSprite(object, "Picture", kit::SpriteNamed("ui/heart"), order::Ornament);
    heart.spriteRenderer->_size = Vec2(0.8f);
    auto& beat = heart.spriteRenderer->GetObject().Add<DoPunchScale>();
    beat._onStart = beat._isACycle = true;
    beat._scaleValue = Vec3(0.1f);
    beat._duration = 0.8f;

    ParticleSettings burst = particles::StarBurst({palette::Red, palette::Pink, palette::White});
    // Together with the hidden object below, this holds the burst back until pickupVFX is switched
    // on.
    burst.flat = burst.playsWhenShown = true;
    auto& stars = particles::Add(object, "Stars", burst);
    stars._order = order::Effects;
    heart.pickupVFX = stars.GetObject().SetActive(false);
}

// A drawing over the first hoop that shows how to take it.
Template Lesson(std::string art)
{
    // The name is captured by copy, because the recipe runs long after this function has returned.
    return [art](Object& object) {
        AddSprite(object, "Guide", Art(art), order::Trail);
        object.Add<Animator>().Add("Pulse", Clip::Looping(1).Fade("Guide", {{0, 1}, {0.5f, 0.55f}, {1, 1}}));
    };
}

MiniGames_VazUrudedaTemplates::BySize InEverySize(HoopType type, void (*build)(Hoop&, float width))
{
    MiniGames_VazUrudedaTemplates::BySize bySize;
    // Starts at 1, so entry 0 stays empty. The width is copied into each recipe: size 3 keeps 2.6
    // and passes a reach of 1.3.
    for (size_t size = 1; size < bySize.size(); ++size)
        bySize[size] = [type, build, width = Widths[size]](Object& object) {
            build(AddHoop(object, type, width / 2), width);
        };
    return bySize;
}

Template PlainHoop(HoopType type, std::string style, float width)
{
    return [=](Object& object) { AddRing(AddHoop(object, type, width / 2), style, width); };
}
} // namespace

MiniGames_VazUrudedaTemplates MakeTemplates()
{
    MiniGames_VazUrudedaTemplates made;
    made.bonusHeartTemplate = BuildHeart;
    made.tutorialTemplates = {Lesson("lesson_drop"), Lesson("lesson_rims"), Lesson("lesson_streak")};
    // Regular hoops have a type of their own for each size, while the special kinds below keep one
    // type throughout.
    for (size_t size = 1; size < Widths.size(); ++size)
        made.hoopRTemplates[size] = PlainHoop(RegularTypes[size], "plain", Widths[size]);
    made.hoopSPiledTemplates = InEverySize(HoopType::sPiledHoop, BuildPiled);
    made.hoopSLockedTemplates = InEverySize(HoopType::sLocked, BuildLocked);
    made.hoopSCarnivorousTemplates = InEverySize(HoopType::sCarnivorous, BuildCarnivorous);
    made.hoopSMovingTemplates = InEverySize(HoopType::sMoving, BuildMoving);
    made.hoopSBuzzingTemplates = InEverySize(HoopType::sBuzzing, BuildBuzzing);
    made.hoopSShieldTemplates = InEverySize(HoopType::sShield, BuildShield);
    // Comes in a single size, the widest at 3.1, and so needs no array.
    made.hoopSNarrowingTemplate = PlainHoop(HoopType::sNarrowing, "rubber", Widths.back());
    made.hoopDBonusBuzzingShieldTemplates = InEverySize(HoopType::sDBonusBuzzingShield, BuildDoubleBonus);
    made.endHoopTemplate = BuildEndHoop;
    return made;
}
} // namespace tov::flyer
