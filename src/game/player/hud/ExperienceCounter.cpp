/*
 * Plays xp gains with one particle per point, so the badge and gauge trail the total that the
 * controller already holds. HandleChanged launches the particles and queues the pages of the
 * levels they will complete; each arrival then adds a point and may raise the shown level. Gains
 * are ignored until OnIslandLoaded has copied the starting level and xp.
 */
#include "game/player/hud/ExperienceCounter.h"

#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/app/startup/IslandBuilder_SceneManager.h"
#include "game/player/PlayerManager.h"
#include "game/services/TranslationManager.h"

namespace tov
{
void ExperienceCounter::OnCreate()
{
    IslandBuilder_SceneManager::OnInitDone.Add(*this, &ExperienceCounter::OnIslandLoaded);
}

void ExperienceCounter::OnIslandLoaded()
{
    // A second raise would subscribe again and overwrite the front xp.
    if (_levelUpController)
        return;
    _levelUpController = PlayerLevels();
    _levelUpController->OnLevelDataUpdate.Add(*this, &ExperienceCounter::RefreshFrontLevel);
    _levelReached = _levelUpController->Level();
    _frontXp = _levelUpController->XP();
    UpdateExperienceGauge();
}

void ExperienceCounter::Init()
{
    ShowLevel(std::max(GetCurrentResourceAmount(), _levelReached));
}

void ExperienceCounter::HandleChanged(int amount, Ref<Object> sourceOfGain)
{
    if (!_levelUpController || amount <= 0)
        return;
    // Busy first, so that the pages wait for the last particle.
    UIRessourceCounter::HandleChanged(amount, sourceOfGain);
    // Each waited particle is one xp, so the sum is the front xp after the last arrival: 95 with
    // 10 in flight gives 105, past a maximum of 100.
    QueueLevelUps(_frontXp + _waitedParticles);
}

void ExperienceCounter::QueueLevelUps(int totalXp)
{
    // From the last level given, below the one shown when a level's write was refused and its pages dropped.
    for (int level = std::min(_levelReached, _levelUpController->BackLevel()); HasOutgrown(level, totalXp); ++level)
        if (_levelUpController->BackLevel() <= level)
            _levelUpController->PlayerLevelUp();
}

bool ExperienceCounter::HasOutgrown(int level, int xp) const
{
    // Xp equal to the maximum already counts for the next level. The last level is excluded
    // because DataOf repeats its row beyond the table, and the loop over arrivals would not end.
    return level < _levelUpController->LastLevel() && xp >= _levelUpController->DataOf(level).Xp_max;
}

void ExperienceCounter::SpawnIncreaseParticles(int nb, Ref<Object> sourceOfGain)
{
    SetStartParticlesPosition(sourceOfGain);
    // The count rests at -1, hence the floor of 0. It also sets the emitter's limit, which has to
    // cover the particles still flying as well as the new ones.
    _waitedParticles = std::max(_waitedParticles, 0) + nb;
    ParticleEmitter& flying = *_sequenceParticles.RessourceImageParticleSys;
    flying._settings.maxParticles = _waitedParticles;
    flying._settings.bursts = {{.count = nb}};
    flying.Play();
}

void ExperienceCounter::OnParticleAttractedComplete()
{
    if (!_levelUpController)
        return;
    ++_frontXp;
    while (HasOutgrown(_levelReached, _frontXp))
        StepUpLevel();
    PunchIcon();
    UpdateExperienceGauge();
    if (--_waitedParticles <= 0)
        EndIncrease();
    OnParticuleAttractEvent.Raise();
}

void ExperienceCounter::StepUpLevel()
{
    ShowLevel(++_levelReached);
    Flash(_increaseAmountTextColor, _colorLerpDurationPerUnit, _colorLerpDurationPerUnit);
    _textPunchParams.Play(_valueField->GetObject(), Vec3(_textPunchParams.PunchScaleRange, 0));
    _collectSound.Play();
}

void ExperienceCounter::RefreshFrontLevel()
{
    // The particles may have raised the front level before its page closed; it must not step back.
    if (_levelReached >= _levelUpController->Level())
        return;
    _levelReached = _levelUpController->Level();
    RefreshGaugeAndLevel();
}

void ExperienceCounter::RefreshGaugeAndLevel()
{
    ShowLevel(_levelReached);
    UpdateExperienceGauge();
}

void ExperienceCounter::ShowLevel(int level)
{
    _valueField->SetText(Translate(_textFormatTranslationKey, level));
}

float ExperienceCounter::GetFillAmount() const
{
    if (!_levelUpController)
        return 0;
    const LevelUpController::LevelData& level = _levelUpController->DataOf(_levelReached);
    // Front xp 130 in a level from 100 to 250 gives 30 / 150 = 0.2, which the gauge draws as 0.21
    // + 0.79 * 0.2 = 0.368.
    return static_cast<float>(_frontXp - level.Xp_min) / static_cast<float>(std::max(level.Span(), 1));
}

void ExperienceCounter::UpdateExperienceGauge()
{
    _experienceFill->_fillAmount = GetFillAmountCalibrated(std::clamp(GetFillAmount(), 0.f, 1.f));
}
} // namespace tov
