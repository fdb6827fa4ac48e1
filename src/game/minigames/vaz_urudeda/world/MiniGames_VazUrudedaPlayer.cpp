/*
 * Flies the bee and decides what each contact means. A flap sets the velocity at once and leaves
 * its push to the next fixed step, which also draws the forward speed back to that of the last
 * flap. Contacts are told apart by tag, and a hoop's passage ends in PassThroughHoop or MissHoop,
 * both of which mark the hoop and move the manager on to the next one. The streak is kept by the
 * manager as buzzingLevel; CheckBuzzingLevel only shows it, so it has to run after the streak has
 * changed. OnStart must have saved the start values before RestoreStartValues is used.
 */
#include "game/minigames/vaz_urudeda/world/MiniGames_VazUrudedaPlayer.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Time.h"
#include "game/minigames/vaz_urudeda/MiniGames_VazUrudedaManager.h"

namespace tov::flyer
{
namespace
{
constexpr float ShieldScale = 4;
constexpr float ShieldFadeSeconds = 0.15f;
constexpr int BuzzingHoopBuzz = 5;
// How quickly the bee gets back to the speed of its last flap, in units a second per second, after a rim or a wall has
// thrown it back. Left to itself it would drift backwards off the scenery, which only runs on ahead of it.
constexpr float SpeedRecovery = 8;

struct StreakTier
{
    // The lowest streak that reaches this tier.
    int from;
    float shakeSeconds;
    float shakeStrength;
};

// Has to stay in rising order of `from`, as TierOf stops at the first tier it does not reach. The
// index also picks the burst and the trail.
constexpr std::array<StreakTier, MiniGames_VazUrudedaPlayer::StreakTiers> Tiers{
    {{1, 0.1f, 0.5f}, {2, 0.1f, 0.6f}, {5, 0.1f, 0.7f}, {10, 0.2f, 0.8f}, {20, 0.4f, 1}}};

// None without a streak.
std::optional<size_t> TierOf(int streak)
{
    // A streak of 7 reaches 1, 2 and 5 and stops at 10, which gives tier 2; a streak of 0 stops at
    // once and gives none.
    std::optional<size_t> reached;
    for (size_t tier = 0; tier < Tiers.size() && streak >= Tiers[tier].from; ++tier)
        reached = tier;
    return reached;
}
} // namespace

void MiniGames_VazUrudedaPlayer::OnStart()
{
    initialPosition = GetObject().Position();
    initialSpeed = speed;
    initialPlayerMass = body->_mass;
    initialPlayerGravityScale = body->_gravityScale;
}

void MiniGames_VazUrudedaPlayer::OnUpdate()
{
    // Degrees from vertical speed: rising at 4 leans 18 degrees, while rising at 6 would give 27
    // and is held at 24.
    const float wanted = std::clamp(body->_velocity.y * 4.5f, -38.f, 24.f);
    _lean = Lerp(_lean, wanted, 14 * Time::Delta());
    look->SetLocalEuler({0, 0, _lean}).SetScale({1, gameManager->isGravityInverted ? -1 : 1, 1});
    wings->_color = spriteRenderer->_color;
    sunglasses->SetActive(animator->GetBool("Inverted"));
}

void MiniGames_VazUrudedaPlayer::OnFixedUpdate()
{
    if (IsFrozen())
        return;
    // Taken and cleared in one go, so that a flap pushes for a single step.
    if (_pendingPush != 0)
        body->AddForce({0, std::exchange(_pendingPush, 0.f), 0});
    // Thrown back from 2 to -2, the bee needs half a second to fly at 2 again.
    body->_velocity.x = MoveTowards(body->_velocity.x, _flightSpeed, SpeedRecovery * Time::FixedStep);
}

void MiniGames_VazUrudedaPlayer::Flap(float force)
{
    if (IsFrozen())
        return;
    gameManager->PlayAudioClip(gameManager->jumpSFX);
    animator->SetTrigger("Fly");
    _flightSpeed = speed;
    // The fall so far is wiped out, so the lift of a flap does not depend on how fast the bee was
    // dropping.
    body->_velocity = {speed, 0, 0};
    _pendingPush = gameManager->isGravityInverted ? -force : force;
}

void MiniGames_VazUrudedaPlayer::SetFrozen(bool isFrozen)
{
    // This flag is the frozen state itself, which IsFrozen reads. A push still waiting is dropped
    // below, or it would go off on the first step after the thaw.
    body->_isKinematic = isFrozen;
    _flightSpeed = speed;
    body->_velocity = {isFrozen ? 0 : speed, 0, 0};
    _pendingPush = 0;
}

void MiniGames_VazUrudedaPlayer::RestoreStartValues()
{
    speed = initialSpeed;
    body->_mass = initialPlayerMass;
    body->_gravityScale = initialPlayerGravityScale;
    speedUpTrailVFX->SetActive(false);
}

void MiniGames_VazUrudedaPlayer::ResetPlayer()
{
    // Comes before the freeze, because SetFrozen copies `speed` into _flightSpeed.
    RestoreStartValues();
    SetFrozen(true);
    invisibleShield = false;
    ResetColor();
}

void MiniGames_VazUrudedaPlayer::Blink()
{
    ResetColor();
    tween::Fade(*spriteRenderer, 0, 0.8f).SetEase(Flashes{8});
}

void MiniGames_VazUrudedaPlayer::ResetColor()
{
    // A blink still running would go on changing the colour after the reset.
    tween::Kill(*spriteRenderer);
    spriteRenderer->_color = {};
}

void MiniGames_VazUrudedaPlayer::StartShield()
{
    _hasShield = true;
    // The fade of a shield just lost must not run on: its end would clear _hasShield and hide the
    // new one.
    tween::Kill(*shield);
    tween::Kill(shield->GetObject());
    shield->GetObject().SetActive(true).SetScale(ShieldScale);
    tween::Fade(*shield, 1, ShieldFadeSeconds);
}

void MiniGames_VazUrudedaPlayer::LoseShield()
{
    tween::Kill(*shield);
    tween::Scale(shield->GetObject(), 4.2f, ShieldFadeSeconds);
    // Until the fade is over, HasShield still answers yes.
    tween::Fade(*shield, 0, ShieldFadeSeconds).OnComplete(*this, [this] {
        _hasShield = false;
        shield->GetObject().SetActive(false);
    });
}

void MiniGames_VazUrudedaPlayer::StartSuperShield(float seconds)
{
    superShield->SetActive(true);
    // Without this, a shield of 5 seconds renewed after 3 would still be cut off by the first
    // timer at 5 instead of lasting until 8.
    _superShieldEnd.Stop();
    _superShieldEnd = After(seconds, [this] { superShield->SetActive(false); });
}

void MiniGames_VazUrudedaPlayer::StartInvisibleShield(float seconds)
{
    invisibleShield = true;
    _graceEnd.Stop();
    _graceEnd = After(seconds, [this] { invisibleShield = false; });
}

void MiniGames_VazUrudedaPlayer::OnCollision(Collider& other)
{
    const std::string& tag = other.GetObject().Tag();
    if (tag == constants::wallsTag)
    {
        gameManager->EndStreak();
        CheckBuzzingLevel();
        gameManager->LoseLife();
    }
    else if (tag == constants::buzzingCollidersTag)
    {
        // Needs a hoop among the parents, which AddRim sees to. The mark later costs the hoop its
        // clean-pass reward.
        other.GetObject().GetInParents<MiniGames_VazUrudedaHoop>()->touched = true;
        gameManager->EndStreak();
        CheckBuzzingLevel();
    }
    else if (tag == constants::endTag)
        gameManager->loseGameEvent.Raise();
}

void MiniGames_VazUrudedaPlayer::OnTrigger(Collider& other)
{
    // A hoop that moves onto a frozen bee counts only once it flies again.
    if (IsFrozen())
        return;

    const Object& trigger = other.GetObject();
    const std::string& tag = trigger.Tag();
    if (tag == constants::heartTag)
    {
        StartShield();
        trigger.Require<MiniGames_VazUrudedaHeartBonus>().PickUp();
        gameManager->PlayAudioClip(heartPickupSFX);
        return;
    }

    auto* hoop = trigger.GetInParents<MiniGames_VazUrudedaHoop>();
    // Lets a hoop count once: after a passed ring the bee still crosses the miss line behind it.
    if (!hoop || !hoop->isVisible || hoop->isWon)
        return;

    if (tag == constants::missedHoopsTag)
        MissHoop(*hoop);
    else if (tag == constants::lockedSwitchTag)
        hoop->hoopClosed->Require<MiniGames_VazUrudedaLockedHoop>().Unlock();
    else if (tag == constants::hoopsTag)
        EnterPassage(*hoop, trigger);
    else if (tag == constants::doubleBuzzingTag || tag == constants::doubleShieldTag)
    {
        // Set before the passage is judged, since the rewards are chosen by currentType.
        hoop->currentType = tag == constants::doubleBuzzingTag ? HoopType::sBuzzing : HoopType::sShield;
        EnterPassage(*hoop, trigger);
    }
}

// "Above" is as the hoop sees it, so that the low side of a tilted one is as good as the high side.
void MiniGames_VazUrudedaPlayer::EnterPassage(MiniGames_VazUrudedaHoop& hoop, const Object& trigger)
{
    // The end hoop's passage is an upright line from floor to ceiling, so the side from which it
    // is met says nothing.
    if (hoop.currentType == HoopType::endHoop || trigger.ToLocal(GetObject().Position()).y >= 0)
        PassThroughHoop(hoop);
    else
        MissHoop(hoop);
}

void MiniGames_VazUrudedaPlayer::PassThroughHoop(MiniGames_VazUrudedaHoop& hoop)
{
    hoop.MarkPassed();
    gameManager->MoveToNextHoop();
    Reward(hoop.currentType);
    gameManager->ShowHoopsLeft();

    if (hoop.touched)
        gameManager->PlayAudioClip(normalDunkSFX);
    else
        RewardCleanPass(hoop);

    // Asked after the rewards, so that what this hoop gave can count.
    gameManager->OpenEndHoopIfEarned();
    if (hoop.currentType != HoopType::endHoop)
        CheckBuzzingLevel();
}

void MiniGames_VazUrudedaPlayer::Reward(HoopType type)
{
    if (type == HoopType::sBuzzing)
        gameManager->AddBuzz(BuzzingHoopBuzz);
    else if (type == HoopType::sShield)
        StartShield();
    else if (type != HoopType::endHoop)
        gameManager->AddPoints(type == HoopType::sPiledHoop ? 2 : 1);
}

void MiniGames_VazUrudedaPlayer::RewardCleanPass(MiniGames_VazUrudedaHoop& hoop)
{
    // A buzzing hoop has already given its 5 in Reward, rim touched or not.
    if (hoop.currentType != HoopType::sBuzzing && hoop.currentType != HoopType::endHoop)
        gameManager->AddBuzz(hoop.currentType == HoopType::sPiledHoop ? 2 : 1);
    gameManager->RecordBestStreak();
    gameManager->ShowObjectiveMarks();
    // Read after AddBuzz: a clean pass that lifts the streak from 4 to 5 shows the burst of the
    // higher tier.
    if (const auto tier = TierOf(gameManager->buzzingLevel))
        Instantiate(buzzingVFXTemplates[*tier], hoop.GetObject(), "Burst").SetPosition(GetObject().Position());
}

void MiniGames_VazUrudedaPlayer::MissHoop(MiniGames_VazUrudedaHoop& hoop)
{
    hoop.MarkMissed();
    gameManager->EndStreak();
    gameManager->LoseLife();
    gameManager->MoveToNextHoop();
    gameManager->ShowHoopsLeft();
    CheckBuzzingLevel();
}

void MiniGames_VazUrudedaPlayer::CheckBuzzingLevel()
{
    gameManager->UpdateBuzzingText();
    const std::optional<size_t> tier = TierOf(gameManager->buzzingLevel);
    // An empty tier equals no index, so without a streak every trail goes off.
    for (size_t trail = 0; trail < StreakTiers; ++trail)
        buzzingTrailVFX[trail]->SetActive(tier == trail);
    spriteRenderer->_color = {};
    // The first tier is not enough; this starts at a streak of 2.
    animator->SetBool("Inverted", tier.value_or(0) > 0);
    if (tier)
        gameManager->ShakeCamera(Tiers[*tier].shakeSeconds, Tiers[*tier].shakeStrength);
}
} // namespace tov::flyer
