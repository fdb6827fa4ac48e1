/*
 * Builds the popup of the week's gifts and fills it when the manager offers one. AddDailyRewards
 * loads the config, then makes a slot for each of its days with as many gift places as that day
 * has gifts. When OnAllowedToClaimReward is raised, SetDailyRewards shows the popup, gives each
 * slot its pictures and status, and remembers today's orbs. Collect starts the claim, hides the
 * popup and plays the orb animation from those remembered numbers.
 */
#include "game/player/daily/UIDailyRewards.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/player/animations/OrbRewardAnimation.h"
#include "game/services/TranslationManager.h"
#include "game/tutorial/Tutorial_Manager.h"

namespace tov
{
namespace
{
constexpr int LastDay = DailyRewardsManager::DaysInWeek;

const char* SlotPicture(int day, bool isToday)
{
    if (day == LastDay)
        return isToday ? "daily/slot_big_today" : "daily/slot_big";
    return isToday ? "daily/slot_today" : "daily/slot";
}

UIDayRewards& AddDay(kit::Box parent, const DayRewards& gifts)
{
    // Day and picture stay blank here, since SetDayRewards sets them at each showing.
    const auto slot = parent.Picture(fmt::format("Day{}", gifts.Day), {}, ImageFit::Stretch).Height(280);
    auto& day = slot.Add<UIDayRewards>();
    day._slot = slot;
    day._dayLabel = slot.Label("Day", kit::Style::Caption).Dock(Edge::Top, 64, {10, 4});
    const kit::Box row = slot.Row("Gifts", 50).Stretch({10, 70, 10, 20});
    for (std::size_t i = 0; i < gifts.Rewards.size(); ++i)
    {
        const kit::Box spot = row.Area("Gift").Size(200, 190);
        day._dailyRewards.push_back({spot.Icon("Icon", {}, 150).Pin(Align::Top),
                                     spot.Label("Quantity", kit::Style::Overlay).Dock(Edge::Bottom, 64)});
    }
    // Made after the gifts and before the check, so that the veil dims the gifts and leaves the
    // check bright.
    day._overlay = slot.Shape("Overlay", palette::Cream.WithAlpha(0.55f), 32).Stretch();
    day._check = slot.Picture("Check", "ui/check").CenterOn(Align::TopRight, {-44, -70}, {104, 104});
    return day;
}
} // namespace

void UIDayRewards::SetDayRewards(int day, const std::vector<RewardsIcon>& icons, const std::string& slot,
                                 StatusDayRewards status, float durationAnimation)
{
    _slot->SetSprite(kit::SpriteNamed(slot));
    _dayLabel->SetText(Translate("ui_daily_reward_day_number", day));
    _durationAnimation = durationAnimation;
    if (icons.size() > _dailyRewards.size())
        log::Error("There's not enough spot for the UI to display all rewards");
    // All or nothing: with more gifts than places none is drawn, rather than a part that would
    // mislead about the day's worth.
    for (std::size_t i = 0; i < icons.size() && icons.size() <= _dailyRewards.size(); ++i)
    {
        _dailyRewards[i].RewardIcon->SetSprite(kit::SpriteNamed(icons[i].Icon));
        _dailyRewards[i].RewardQuantity->SetText(fmt::format("x{}", icons[i].Quantity));
    }
    _overlay->SetActive(status == StatusDayRewards::Collected);
    _check->SetActive(status == StatusDayRewards::Collected);
    // Today's check was hidden just above, so for half a second the gift is seen unmarked before
    // the check lands on it.
    if (status == StatusDayRewards::ToBeCollected)
        After(0.5f, &UIDayRewards::PlayCheckAnimation);
}

void UIDayRewards::PlayCheckAnimation()
{
    // The check drops from five times its size to its normal one, and the veil follows once it has
    // landed. SetActive comes first, as the check is still hidden.
    tween::Scale(_check->SetActive(true), 1, _durationAnimation)
        .From(5.f)
        .SetEase(Ease::OutExpo)
        .OnComplete(*this, [this] { _overlay->SetActive(true); });
}

void UIDailyRewards::OnCreate()
{
    UICustomPopup::OnCreate();
    _dailyRewardsManager->OnAllowedToClaimReward.Add(*this, &UIDailyRewards::SetDailyRewards);
}

void UIDailyRewards::SetDailyRewards()
{
    const DailyRewardsConfig& config = _dailyRewardsManager->_dailyRewardsConfig;
    // An offer refused here, for instance during a tutorial, is not queued. The popup gets its
    // next chance when the manager raises the event again, as a fetch does while the gift is still
    // due.
    if (IsDisplayed() || Tutorial_Manager::IsFlowRunning() || !_dailyRewardsManager->AllowedToClaimReward() ||
        config.DaysRewards.size() != _daysRewards.size())
        return;
    Show();

    // After 9 claims today is 3: days 1 and 2 are collected, 3 is to be collected, 4 to 7 are
    // still ahead. After 7 claims the count wraps to 0, and a fresh week starts at day 1.
    const int today = _dailyRewardsManager->WeeklyClaimedReward() + 1;
    for (const DayRewards& day : config.DaysRewards)
    {
        // Day becomes an index below, so a number outside the week would reach past the slots.
        if (day.Day < 1 || day.Day > std::ssize(_daysRewards))
        {
            log::Error("The week has no day {}", day.Day);
            continue;
        }
        std::vector<RewardsIcon> icons;
        for (const auto& [type, quantity] : day.Rewards)
            icons.push_back({quantity, config.GetIconFromTypeAndQuantity(type, quantity)});
        using enum StatusDayRewards;
        const StatusDayRewards status = day.Day < today ? Collected : day.Day == today ? ToBeCollected : NotCollected;
        _daysRewards[day.Day - 1]->SetDayRewards(day.Day, icons, SlotPicture(day.Day, day.Day == today), status,
                                                 config.CheckRewardDurationAnimation);
        if (day.Day == today)
        {
            // Kept for Collect, which would find another day's gifts if it looked them up after
            // the claim had moved the count on.
            _commonOrbs = day.Total(RewardsType::Orbs);
            _rareOrbs = day.Total(RewardsType::RareOrbs);
        }
    }
}

void UIDailyRewards::Collect()
{
    // Not awaited: the popup closes at once, and a failed claim is logged by the manager.
    _dailyRewardsManager->ClaimReward();
    Hide();
    if (_commonOrbs > 0)
        AddOrbRewardAnimation(*_mainCanvas, {_rareOrbs > 0 ? -400 : 0, 0}).AnimateObject(_commonOrbs, false);
    else if (_rareOrbs > 0)
        AddOrbRewardAnimation(*_mainCanvas).AnimateObject(_rareOrbs, true);
}

void AddDailyRewards(Object& scene)
{
    Object& object = scene.AddChild("DailyRewards");
    auto& manager = object.Add<DailyRewardsManager>();
    // Must come before the slots are built, as the number of slots and of places in each is taken
    // from it.
    manager._dailyRewardsConfig = DailyRewardsConfig::Load();
    auto& popup = object.Add<UIDailyRewards>();
    popup._dailyRewardsManager = manager;
    popup._mainCanvas = kit::Screen(object, "Orbs", kit::order::Dialog);

    const auto body = kit::Popup(object, popup, "p_daily_title");
    body.Label("Text", kit::Style::Note, "p_daily_text");
    const kit::Box grid = body.Grid("Days", {0, 280});
    grid.Root().Require<Layout>().SetColumns(3);
    // Six days fill two rows of three, and the last goes below the grid with its big picture.
    // Slots are stored in the config's order but looked up by Day - 1, so the config has to list
    // the days in ascending order.
    for (const DayRewards& day : manager._dailyRewardsConfig.DaysRewards)
        popup._daysRewards.emplace_back(AddDay(day.Day == LastDay ? kit::Box(body) : grid, day));
    body.Button("Collect", "p_daily_collect").OnClick(popup, &UIDailyRewards::Collect);
}
} // namespace tov
