/*
 * Builds an animal from its entry in the characters' JSON: the model, its hidden accessories, its
 * skins and an Animator with the clips written out below. Parts are found by name, so the models
 * must contain those that Build looks up and those that the clips move. Accessories and FurColors
 * give the wardrobe the same lists that Build uses, which keeps its indices in step with the
 * model's.
 */
#include "game/island/avatar/CharacterModel.h"

#include "core/Log.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/render/model/Models.h"
#include "game/app/widgets/SceneWidgets.h"
#include "game/island/avatar/Character.h"

namespace tov::characters
{
namespace
{
const Value& Animals()
{
    return Assets::Get().Json("tuning/characters");
}

const Value& Animal(int index)
{
    if (index >= 0 && index < Count())
        return Animals().Items()[index];
    log::Warning("There is no character {}", index);
    return Animals().Items().at(0);
}

// Text that cannot be parsed gives the default colour instead of failing.
Color ColorOf(const Value& text)
{
    return Color::Parse(text.AsText()).value_or(Color{});
}

Ref<Object> AddHidden(Object& anchor, const std::string& model)
{
    return LoadModel(anchor, model).SetActive(false);
}

std::vector<Ref<Object>> AddSet(Object& anchor, std::string_view set)
{
    std::vector<Ref<Object>> accessories;
    for (const std::string& model : Accessories(set))
        accessories.push_back(AddHidden(anchor, model));
    return accessories;
}

Clip Idle()
{
    return Clip::Looping(4.4f)
        .Breathe("Body", {0.008f, 0.02f, 0.008f}, 2)
        .Sway("Head", {0, 7, 3})
        .Sway("Tail", {0, 14, 0}, 3)
        .Sway("ArmRight", {0, 0, 4}, 2)
        .Sway("ArmLeft", {0, 0, -4}, 2);
}

Clip Walk()
{
    // An arm swings against the leg on its own side. The two footstep signals lie 0.25 s apart,
    // half of the 0.5 s loop, so there is one for each leg.
    return Clip::Looping(0.5f)
        .Sway("LegLeft", {42, 0, 0})
        .Sway("LegRight", {-42, 0, 0})
        .Sway("ArmLeft", {-35, 0, 0})
        .Sway("ArmRight", {35, 0, 0})
        .Sway("Body", {0, 0, 4})
        .Bob("Body", {0, 0.025f, 0}, 2)
        .Sway("Tail", {0, 20, 0})
        .Signal(0.12f, FootstepSignal)
        .Signal(0.37f, FootstepSignal);
}

Clip Jump()
{
    // The last keys hold the spread pose rather than the neutral one, so the clip ends with the
    // limbs still out.
    return Clip::Once(0.25f)
        .Turn("ArmRight", {{0, {}}, {0.25f, {0, 0, 85}}})
        .Turn("ArmLeft", {{0, {}}, {0.25f, {0, 0, -85}}})
        .Turn("LegRight", {{0, {}}, {0.25f, {-35, 0, 0}}})
        .Turn("LegLeft", {{0, {}}, {0.25f, {30, 0, 0}}});
}

Clip Cheer()
{
    // Two hops, 0.14 high at 0.22 s and 0.08 high at 0.62 s. The tracks end in the neutral pose,
    // so nothing is left raised when the clip is over.
    return Clip::Once(0.9f)
        .Move("Body", {{0, {}}, {0.22f, {0, 0.14f, 0}}, {0.44f, {}}, {0.62f, {0, 0.08f, 0}}, {0.8f, {}}})
        .Turn("ArmRight", {{0, {}}, {0.2f, {0, 0, 95}}, {0.65f, {0, 0, 80}}, {0.9f, {}}})
        .Turn("ArmLeft", {{0, {}}, {0.2f, {0, 0, -95}}, {0.65f, {0, 0, -80}}, {0.9f, {}}});
}
} // namespace

int Count()
{
    return static_cast<int>(Animals().Size());
}

Character& Build(Object& object, int index)
{
    const BuildScope scope;
    const Value& animal = Animal(index);
    // The model comes first, because the lookups below search its parts.
    AttachModel(object, animal["model"].AsText());

    auto& character = object.Add<Character>();
    Object& head = *object.FindBelow("Hats");
    character._hatObjects = AddSet(head, Hats);
    character._neckObjects = AddSet(*object.FindBelow("Collars"), Collars);
    character._beltObjects = AddSet(*object.FindBelow("Belts"), Belts);
    character._crownObject = AddHidden(head, "avatar/crown");
    character._dunceCapObject = AddHidden(head, "avatar/dunceCap");
    // This takes the arm's last child, so a part added behind it in the model would be picked
    // instead.
    character._leftEmpty = object.FindBelow("ArmLeft")->Children().back();
    character._rightEmpty = object.FindBelow("ArmRight")->Children().back();
    character._skinRenderer = object.Find("Body");
    // A skin is a pair, fur first and belly second; FurColors reads the first of the same pair.
    for (const Value& skin : animal["skins"].Items())
        character._skins.push_back(
            MakeMaterial({.paints = {{"fur", ColorOf(skin.Items().at(0))}, {"belly", ColorOf(skin.Items().at(1))}}}));
    character.DisplaySkin(0);

    auto& animator = object.Add<Animator>();
    // Other code relies on these names: the wardrobe, for one, plays "Cheer" when a look is
    // applied.
    animator.Add("Idle", Idle()).Add("Walk", Walk()).Add("Jump", Jump()).AddOneShot("Cheer", Cheer());
    animator.While("Jumping", "Jump").While("Walking", "Walk");
    animator._blendSeconds = 0.12f;
    object.Add<AnimatorController>();
    return character;
}

Template TemplateOf(int index)
{
    // The index is captured by value, so the template still builds the right animal after the loop
    // in AllTemplates has moved on.
    return [index](Object& object) { Build(object, index); };
}

std::vector<Template> AllTemplates()
{
    std::vector<Template> templates;
    for (int index = 0; index < Count(); ++index)
        templates.push_back(TemplateOf(index));
    return templates;
}

std::vector<std::string> Accessories(std::string_view set)
{
    constexpr std::string_view modelsFolder = "models/";
    std::vector<std::string> models = Assets::Get().List(fmt::format("{}avatar/{}", modelsFolder, set));
    // Drops the leading folder, so "models/avatar/hats/" becomes "avatar/hats/" in front of the
    // name. A model's position in this list is its index, so one that is listed ahead of others
    // shifts the looks that players have stored.
    for (std::string& path : models)
        path.erase(0, modelsFolder.size());
    return models;
}

std::vector<Color> FurColors(int index)
{
    std::vector<Color> colors;
    for (const Value& skin : Animal(index)["skins"].Items())
        colors.push_back(ColorOf(skin.Items().at(0)));
    return colors;
}
} // namespace tov::characters
