/*
 * Collects matched objects out of sight, then runs a short timed round in which taps pop them,
 * newest first. AddObjectToBin fills the list during main play; StartBinGameplay resets the clock
 * and switches the bin's camera on. From then on OnUpdate drives the round until time runs out or
 * Tap takes the last object. Both ways lead through EndBinGameplay, and control goes back by
 * callback 0.6 seconds later.
 */
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoBinController.h"

#include "core/Random.h"
#include "engine/animation/Tweens.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/ui/WorldText.h"
#include "game/arena/hud/Arena_FX.h"
#include "game/arena/minigame/MiniGame.h"
#include "game/arena/minigame/WordDisplayer.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoManager.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoThunderManager.h"

namespace tov::ocean
{
namespace
{
Curve Overshoot()
{
    return {{0, 0}, {0.8f, 1.2f}, {1, 1}};
}

MiniGame_DevovIvavoManager& Manager()
{
    return *MiniGame_DevovIvavoManager::Instance();
}
} // namespace

void MiniGame_DevovIvavoBinController::AddObjectToBin(Object& object)
{
    object.SetParent(_objectSpawnPosition.Get())
        .SetLocalPosition(Vec3(random::Range(-3, 3), 0, 0))
        .SetLocalEuler(Random::Shared().InSphere() * 360.f);
    _binObjects.push_back(object);
}

void MiniGame_DevovIvavoBinController::StartBinGameplay(std::function<void()> atEnd)
{
    _onBinGameplayEndCallback = std::move(atEnd);
    _elapsedTime = 0;
    _ticksPlayed = 0;
    _started = true;
    _warningStarted = false;
    _physicBinCamera->SetEnabled(true);
    tween::Scale(*_timerImage, 1, 0.5f).From(0.f).SetDelay(0.6f).SetEase(Overshoot());
    ZoomBin(0.7f, 1);
    Manager().PlaySFX(SoundsType::BinGameplayStart);
}

void MiniGame_DevovIvavoBinController::ZoomBin(float from, float to)
{
    // A larger scale means a smaller view: 0.7 shows 1 / 0.7, about 1.43 times the gameplay
    // camera's half height. The floor of 0.05 keeps the division finite when the closing zoom
    // nears 0 or its ease overshoots below it.
    const auto zoom = [&camera = *_physicBinCamera](float scale) {
        camera._halfHeight = Manager()._gameplayCamera->_halfHeight / std::max(scale, 0.05f);
    };
    tween::Kill(*_physicBinCamera);
    // Set at once, because the tween waits 0.3 seconds and the old zoom would show until then.
    zoom(from);
    tween::Number(*_physicBinCamera, from, to, 0.5f, zoom).SetDelay(0.3f).SetEase(Overshoot());
}

void MiniGame_DevovIvavoBinController::OnUpdate()
{
    if (!_started || MiniGame::GameInPause())
        return;
    _elapsedTime += Time::Delta();
    const float timeLeft = Manager().Config().BinGamePlayDuration - _elapsedTime;
    _timerText->SetText(fmt::format("{:02}", std::lround(std::max(timeLeft, 0.f))));
    if (timeLeft <= 0)
        EndBinGameplay();
    // Set by the call above when time is up; ticks and taps must not run on into the closing zoom.
    if (_ending)
        return;

    // The first tick comes at 1 second with volume 0.2, the second at 2 seconds with 0.3. The
    // count rises by at most one a frame, so a long frame is caught up over the next ones.
    if (_elapsedTime >= static_cast<float>(_ticksPlayed + 1))
        Manager().PlaySFX(SoundsType::Tick, 0.2f + 0.1f * static_cast<float>(_ticksPlayed++));
    if (timeLeft < _warningStartAt && !std::exchange(_warningStarted, true))
        StartWarning();
    if (Input::Get().PointerPressed())
        Tap();
}

void MiniGame_DevovIvavoBinController::StartWarning()
{
    _warningParticleSystem->Play();
    tween::ShakeRotation(*_timerImage, 20, _warningStartAt, {.vibrato = 30});
    tween::Scale(*_timerImage, 1.2f, 0.5f).From(1.f).Forever(Loop::BackAndForth);
}

void MiniGame_DevovIvavoBinController::Tap()
{
    if (_binObjects.empty())
        return;
    const Ref<Object> object = _binObjects.back();
    // Popped before the check, so a handle whose object has gone is dropped too and cannot stop
    // the bin from counting as empty.
    _binObjects.pop_back();
    if (object)
    {
        Manager().PlaySFX(SoundsType::Poof);
        Poof(*object);
        MiniGame_DevovIvavoThunderManager::Instance()->AddThunders(
            object->Position(), Manager().Config().ThunderPerTrashEmptiedFromBin, _physicBinCamera);
    }
    if (_binObjects.empty())
        EndBinGameplay();
}

void MiniGame_DevovIvavoBinController::Poof(Object& object)
{
    object.Require<Body>().RemoveNow();
    for (const Axis axis : {Axis::X, Axis::Y})
        tween::Scale(object, axis, 0, 0.3f).SetEase(Curve{{0, 0}, {0.2f, -0.1f}, {1, 1}});
    // The three tweens last equally long, so the completion of this one stands for them all and
    // the object is destroyed once.
    tween::Scale(object, Axis::Z, 0, 0.3f)
        .SetEase(Curve{{0, 0}, {0.2f, -0.3f}, {1, 1}})
        .OnComplete(*this, [this, &object] {
            particles::PlayOnce(GetObject(), object.Position(), _poofParticleTemplate);
            object.Destroy();
        });
}

void MiniGame_DevovIvavoBinController::EndBinGameplay()
{
    if (!_started || _ending)
        return;
    const MiniGame_DevovIvavoSettings& level = Manager().Config();
    const bool isEmptied = _binObjects.empty();
    ShowWord(isEmptied ? WordType::COMPLIMENT : WordType::ENCOURAGEMENT);
    Manager().PlaySFX(isEmptied ? SoundsType::BinGameplaySuccess : SoundsType::BinGameplayFail);
    if (isEmptied)
        Manager().UpdateScore(level.PointForCompletelyEmptiedBin);
    if (Arena_FX::Exists() && 2 * std::ssize(_binObjects) > level.MatchesBeforeEmptyingBin)
        Arena_FX::Instance()->LaunchConfetti(true, 0.6f, 1);
    for (const Ref<Object>& object : std::exchange(_binObjects, {}))
        if (object)
            object->Destroy();

    tween::Kill(*_timerImage);
    ZoomBin(1, 0);
    _ending = After(0.6f, &MiniGame_DevovIvavoBinController::OnGameplayEnd);
}

void MiniGame_DevovIvavoBinController::OnGameplayEnd()
{
    // The closing zoom takes 0.3 + 0.5 = 0.8 seconds and is still running after 0.6, so it is cut
    // off here.
    tween::Kill(*_physicBinCamera);
    _physicBinCamera->SetEnabled(false);
    _warningParticleSystem->Clear();
    _started = false;
    _onBinGameplayEndCallback();
}
} // namespace tov::ocean
