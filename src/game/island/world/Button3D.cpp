/*
 * Passes clicks on an object in the island on to OnClick, unless the interface, build mode or move
 * mode has the pointer. IsIslandClickable is that test, and DoubleClickListener shares it. In
 * build mode the button hides itself and its children, and afterwards it brings back just what it
 * hid.
 */
#include "game/island/world/Button3D.h"

#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/physics/Pressable.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Ui.h"
#include "game/impacts/buildings/Impact.h"
#include "game/island/avatar/CharacterMovementManager.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/services/ClickSound.h"

namespace tov
{
bool IsIslandClickable()
{
    const auto movement = CharacterMovementManager::Instance();
    // Without a movement manager nothing counts as being moved, but the build mode manager has to
    // exist.
    return !Ui::Get().IsPointerOverUi() && !BuildMode_Manager::Instance()->IsBusy() &&
           !(movement && movement->IsMoveModeOn());
}

void Button3D::OnCreate()
{
    GetObject().GetOrAdd<Pressable>().Clicked.Add(*this, &Button3D::HandleClick);
}

void Button3D::OnEnable()
{
    // An Impact further up takes the clicks only if nobody else has connected to the button.
    if (Impact* impact = GetObject().GetInParents<Impact>(); impact && !OnClick.HasListeners())
        ListenWhileEnabled(OnClick, *impact, &Impact::ClicOnIcone);
    ListenWhileEnabled(BuildMode_Manager::OnBuildModeOn, &Button3D::HandleBuildModeOn);
    ListenWhileEnabled(BuildMode_Manager::OnBuildModeOff, &Button3D::HandleBuildModeOff);
    // It may be new, or have been hidden while the mode changed.
    if (BuildMode_Manager::Exists() && BuildMode_Manager::Instance()->BuildMode())
        HandleBuildModeOn();
    else if (!GetObject().Require<Pressable>().IsEnabled())
        HandleBuildModeOff();
}

void Button3D::HandleClick()
{
    if (!IsLive() || !IsIslandClickable())
        return;
    if (auto* sound = GetObject().Get<ButtonClickSound>())
        sound->Sound();
    OnClick.Raise();
}

void Button3D::HandleBuildModeOn()
{
    SetUsable(false);
    // Only children active now are remembered, so those already hidden stay hidden afterwards.
    // Particle emitters are left alone.
    for (Object* child : std::vector(GetObject().Children()))
        if (child->IsActive() && !child->Get<ParticleEmitter>())
            _activatedChildObjet.emplace_back(child->SetActive(false));
}

void Button3D::HandleBuildModeOff()
{
    SetUsable(true);
    // The list is emptied as it is taken, so a second call shows nothing again.
    for (const Ref<Object>& child : std::exchange(_activatedChildObjet, {}))
        if (child)
            child->SetActive(true);
}

// While it is not, presses go on to the tile that it stands on.
void Button3D::SetUsable(bool isUsable)
{
    GetObject().Require<Pressable>().SetEnabled(isUsable);
    if (auto* mesh = GetObject().Get<MeshRenderer>())
        mesh->SetEnabled(isUsable);
    if (auto* sprite = GetObject().Get<SpriteRenderer>())
        sprite->SetEnabled(isUsable);
}
} // namespace tov
