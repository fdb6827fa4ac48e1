/*
 * Gives a building model its behaviour on the island: it loads a level from the player's record,
 * shows that many stages and passes taps to the manager. Initialize needs DynTile, since item,
 * costs and record path come from it. CurrentLevel and CanBeLevelUp decide stages and cost, and
 * Save writes the two back. One static reference, shared by the buildings, keeps a single one
 * marked for seeds.
 */
#include "game/impacts/buildings/Impact.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Pressable.h"
#include "engine/render/model/Models.h"
#include "game/Scenes.h"
#include "game/app/widgets/VFXManager.h"
#include "game/impacts/buildings/Impacts_Manager.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/build/tile/DynTile_Manager.h"
#include "game/island/world/Button3D.h"
#include "game/island/world/ItemTemplates.h"
#include "game/player/animations/SeedsAnimationManager.h"
#include "game/services/Audio_Manager.h"
#include "game/services/CloudDatabase.h"
#include "game/services/StringUtils.h"

namespace tov
{
namespace
{
// The tap box covers 80% of the model's footprint and, 1.4 high around 0.7, reaches from 0 to 1.4.
// The model needs a part called Icon, whose place the marker takes.
void AddImpact(Object& item, Impact::ImpactTypeEnum type)
{
    const Vec3 size = ModelBounds(item).Size();
    auto& impact = item.Add<Impact>();
    item.Add<PlayVFX>();
    impact.ImpactType = type;
    impact._collider = item.Add<BoxCollider>(Vec3(size.x * 0.8f, 1.4f, size.z * 0.8f), Vec3(0, 0.7f, 0));
    impact._icone = item.AddChild("SeedTarget").SetLocalPosition({0, 0.8f, 0});

    Object& marker = LoadModel(item, "rewards/selection").SetActive(false);
    marker.SetLocalPosition(item.FindBelow("Icon")->LocalPosition());
    marker.Add<Animator>().Add("Idle", Clip::Looping(3).Bob("", {0, 0.14f, 0}, 2).Spin("", {0, 360, 0}));
    impact._selectForSeedIcone = marker;
}
} // namespace

void RegisterImpactBuildings()
{
    using enum Impact::ImpactTypeEnum;
    const std::pair<const char*, Impact::ImpactTypeEnum> types[] = {{"Impact_reforestation", reforestation},
                                                                    {"Impact_abeille", abeilles},
                                                                    {"Impact_dechets", dechets},
                                                                    {"Impact_pets", animaux}};
    for (const auto& [typeId, type] : types)
        item_templates::ExtendType(typeId, [type](Object& item, const std::string&) { AddImpact(item, type); });
}

std::optional<Impact::ImpactTypeEnum> Impact::TypeNamed(std::string_view name)
{
    return ParseEnum<ImpactTypeEnum>(StringUtils::RemoveDiacritics(name));
}

Task<> Impact::Initialize()
{
    // Leaves just the first stage visible while the record is being read.
    ShowStages(1);
    const Value record = (co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, Record())).GetValue();
    // A missing level reads as 1, and a stored 9 with 6 costs becomes 6, so that Cost stays inside
    // its table.
    CurrentLevel = std::clamp(record["level"].AsInt(1), 1, LevelCount());
    CanBeLevelUp = record["canBeLevelUp"].AsBool();
    // Needs both values read above, since a waiting orb keeps Final hidden.
    ShowStages(CurrentLevel);
    GetObject().SetLayerInTree(layers::Impact);

    BuildMode_Manager::OnBuildModeOn.Add(*this, &Impact::HandleBuildModeOn);
    BuildMode_Manager::OnBuildModeOff.Add(*this, &Impact::HandleBuildModeOff);
    // The mode may have changed during the wait, before the handlers were added, so the collider
    // takes its state from the mode itself.
    _collider->SetEnabled(!BuildMode_Manager::Instance()->BuildMode());
    DynTile->GetObject().Require<Pressable>().Clicked.Add(*this, &Impact::HandleInteraction);
    Impacts_Manager::Instance()->AddImpact(*this);
}

const Collectable& Impact::Item() const
{
    return *DynTile->CollectableRef;
}

int Impact::LevelCount() const
{
    return static_cast<int>(Impacts_Manager::Instance()->CostsOf(Item().CollectableType).size());
}

// The price of leaving the current level: level 3 reads index 2. The last level still has an
// entry; beyond it at() throws.
int Impact::Cost() const
{
    return Impacts_Manager::Instance()->CostsOf(Item().CollectableType).at(CurrentLevel - 1);
}

std::string Impact::Record() const
{
    return "maps/" + DynTile->BDDKey + "/impact";
}

Task<> Impact::Save() const
{
    return CloudDatabase::UpdateChildrenAsync(DatabaseNode::Player, Record(),
                                              {{"level", CurrentLevel}, {"canBeLevelUp", CanBeLevelUp}});
}

// Stops at the first missing number, so stages must be numbered from 1 without a gap. Testing
// count > 1 first keeps Final hidden for a single stage without asking for the level table.
void Impact::ShowStages(int count)
{
    for (int stage = 1; Object* part = GetObject().FindBelow(fmt::format("Stage{}", stage)); ++stage)
        part->SetActive(stage <= count);
    GetObject().FindBelow("Final")->SetActive(count > 1 && IsFullLevel());
}

void Impact::Reveal(Object& part)
{
    // Ends a tween still running on the part, so that two do not fight over its scale.
    tween::Complete(part);
    tween::Scale(part.SetActive(true), 1, 1.1f).From(Vec3(0.6f, 0, 0.6f)).SetEase(Ease::OutElastic);
    tween::PunchScale(GetObject(), {0.05f, 0.12f, 0.05f}, 0.6f, {.vibrato = 5});
    particles::PlayOnce(GetObject(), part.Position() + Vec3(0, 0.8f, 0),
                        particles::StarBurst({palette::Gold, palette::White}));
    if (auto* spin = GetObject().Get<PlayVFX>())
        spin->PlayCircleSpinVFX(GetObject());
}

// At CurrentLevel 3 an offset of 0 reveals Stage4, and -1 reveals Stage3. Without such a stage
// nothing grows, yet the event is still raised, so a listener waiting for it goes on.
void Impact::PlayAnimation(int offset)
{
    if (Object* stage = GetObject().FindBelow(fmt::format("Stage{}", CurrentLevel + offset + 1)))
        Reveal(*stage);
    After(2, [this] { OnAnimCompleted.Raise(); });
}

void Impact::PlayFinalAnimation()
{
    Reveal(*GetObject().FindBelow("Final"));
    particles::PlayOnce(GetObject(), _icone->Position(),
                        particles::Confetti({palette::Gold, palette::Pink, palette::Sky, palette::Green}));
    PlaySound("VictorySound");
}

void Impact::HandleInteraction()
{
    const Ref<Impacts_Manager> manager = Impacts_Manager::Instance();
    if (!IsIslandClickable() || manager->IsBusy())
        return;
    SeedsAnimationManager::Instance()->InstantiateSeedsAndPlayAnimation(*_icone);
    manager->HandleClicOnImpact(*this);
}

// Works in build mode too: the choice is kept, but the marker waits for HandleBuildModeOff. A
// second building is refused while another holds the selection.
void Impact::SelectImpactInBuildOff()
{
    if (_selectForSeedIcone->IsActive())
        return;
    if (_currentlySelected && _currentlySelected.Get() != this)
        return log::Warning("An impact is already selected");
    _currentlySelected = this;
    _wasSelecterActiveBeforeEnteringBuildMode = true;
    _selectForSeedIcone->SetActive(!BuildMode_Manager::Instance()->BuildMode());
}

void Impact::DeselectImpactInBuildOff()
{
    if (_currentlySelected.Get() == this)
        _currentlySelected = nullptr;
    else if (_selectForSeedIcone->IsActive())
        log::Warning("An other impact is set as selected");
    _wasSelecterActiveBeforeEnteringBuildMode = false;
    _selectForSeedIcone->SetActive(false);
}

// Selection and flag are kept, so that HandleBuildModeOff can bring the marker back.
void Impact::HandleBuildModeOn()
{
    _collider->SetEnabled(false);
    _selectForSeedIcone->SetActive(false);
}

void Impact::HandleBuildModeOff()
{
    _collider->SetEnabled(true);
    _selectForSeedIcone->SetActive(_wasSelecterActiveBeforeEnteringBuildMode);
}

// A disabled building that kept the shared reference would make SelectImpactInBuildOff refuse the
// others.
void Impact::OnDisable()
{
    if (_currentlySelected.Get() == this)
        _currentlySelected = nullptr;
}
} // namespace tov
