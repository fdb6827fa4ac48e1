/*
 * Mirrors the front level and xp of the HUD's counter, not the controller's totals, so its figures
 * move with the particles. It redraws when enabled and then at each arrival.
 */
#include "game/player/levels/LevelItem2D.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/player/PlayerManager.h"
#include "game/player/hud/CurrencyHolderCanvas.h"
#include "game/player/hud/ExperienceCounter.h"

namespace tov
{
void LevelItem2D::OnEnable()
{
    if (!_counter)
        _counter = CurrencyHolderCanvas::Instance()->GetCounter(GainType::XP).As<ExperienceCounter>();
    // Arrivals during the time it was disabled were not heard, so it catches up first.
    UpdateView();
    ListenWhileEnabled(_counter->OnParticuleAttractEvent, &LevelItem2D::UpdateView);
}

void LevelItem2D::UpdateView()
{
    // DataOf throws on an empty table.
    if (PlayerLevels().AllLevelDatas().empty())
        return;
    const LevelUpController::LevelData& level = PlayerLevels().DataOf(_counter->LevelReached());
    _levelText->SetText(std::to_string(_counter->LevelReached()));
    // Front xp 130 in a level from 100 to 250 reads "30/150". The figure may pass the span while
    // the bar stops at full.
    _xpTxt->SetText(fmt::format("{}/{}", _counter->FrontXp() - level.Xp_min, level.Span()));
    _levelFillImage->_fillAmount = std::clamp(_counter->GetFillAmount(), 0.f, 1.f);
}

kit::Node<LevelItem2D> AddLevelItem2D(const kit::Box& parent)
{
    const kit::Box box = parent.Area("Level").Height(130);
    auto& item = box.Add<LevelItem2D>();
    const auto gauge = box.Gauge("Gauge", palette::Sky).Stretch({96, 37, 0, 37});
    item._levelFillImage = gauge;
    item._xpTxt = gauge.Label("Xp", kit::Style::Caption);
    // Centred at 65 and 136 wide, the badge reaches 133 and overlaps the gauge, which starts at
    // 96.
    const auto badge = box.Picture("Badge", "hud/level_badge").CenterOn(Align::Left, {65, 2}, {136, 136});
    item._levelText = badge.Label("Number", kit::Style::Overlay).Stretch({0, 8, 0, 0});
    return {item, box.Root(), box.Root()};
}
} // namespace tov
