/*
 * Slides a panel aside and dims it when an impact action is raised, or when it is enabled while
 * the impact UI is locked. ActivateAnimateContent then polls AllowToDisplay every half second and
 * brings the panel back. The arena scene is exempt throughout.
 */
#include "game/player/hud/PannelButtonsController.h"

#include "engine/animation/Tweens.h"
#include "game/Scenes.h"
#include "game/impacts/buildings/Impacts_Manager.h"

namespace tov
{
namespace
{
bool IsInArena()
{
    return World::Get().SceneName() == scenes::Arena;
}
} // namespace

void PannelButtonsController::SetUp(kit::Box panel, Vec2 moveOffset)
{
    _clickBlocker = panel.Shape("Blocker", palette::Clear).Stretch().Hidden();
    _moveOffset = moveOffset;
}

void PannelButtonsController::OnCreate()
{
    _startPos = Rect::Of(GetObject()).AnchoredPosition();
    if (Impacts_Manager::Exists())
        Impacts_Manager::Instance()->OnImpactAction.Add(*this, &PannelButtonsController::ActivateAnimateContent);
}

void PannelButtonsController::OnEnable()
{
    if (!AllowToDisplay())
        ActivateAnimateContent();
}

bool PannelButtonsController::AllowToDisplay() const
{
    return IsInArena() || !Impacts_Manager::Exists() || !Impacts_Manager::Instance()->IsImpactUILocked();
}

Task<> PannelButtonsController::ActivateAnimateContent()
{
    _elapsedTime = 0;
    // A call during the wait starts no second slide, but the reset above has restarted its count.
    // The arena test comes first so that it leaves the flag unset.
    if (IsInArena() || std::exchange(_isWaiting, true))
        co_return;
    _clickBlocker->SetActive(true).SetAsLastSibling();
    SlideTo(_startPos + _moveOffset, 1, Ease::InOutBack, 0.5f);
    do
    {
        // The round that begins at 7 still runs, hence 7.5 seconds without a restart.
        _elapsedTime += 0.5f;
        co_await Delay(500);
    } while (!IsDestroyed() && !AllowToDisplay() && _elapsedTime <= 7);

    SlideTo(_startPos, 0.2f, Ease::OutQuad, 1);
    // The blocker stays until the panel is opaque again.
    co_await _tweenFade;
    _clickBlocker->SetActive(false);
    _isWaiting = false;
}

void PannelButtonsController::SlideTo(Vec2 position, float seconds, Ease ease, float opacity)
{
    _tweenFade.Kill();
    _tweenAnchorPos.Kill();
    _tweenAnchorPos = tween::MoveAnchored(GetObject(), position, seconds).SetEase(ease);
    _tweenFade = tween::Fade(Group::Of(GetObject()), opacity, 0.2f);
}
} // namespace tov
