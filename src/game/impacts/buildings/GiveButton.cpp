/*
 * Builds the button with which a building's card or row offers its next step, and redraws it from
 * the building's level and waiting orb. AddTo lays the parts out once; Show has to run after it to
 * choose the caption, the tone and what stands below.
 */
#include "game/impacts/buildings/GiveButton.h"

#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/impacts/buildings/Impact.h"
#include "game/player/catalogue/Collectable.h"
#include "game/services/TranslationManager.h"

namespace tov
{
GiveButton GiveButton::AddTo(kit::Box parent, Vec2 size)
{
    const auto button = parent.BlankButton("Give", kit::Tone::Orange).Size(size.x, size.y);
    const kit::Box column = button.Column("Column", -6, {12, 6}).Aligned(Align::Center);
    const auto caption = column.Label("Caption", kit::Style::Overlay);
    caption.GetRect().SetMaxSize({0, size.y * 0.7f});
    kit::ButtonLook::Of(*button)._caption = caption->SetFontSize(46).SetLineSpacing(0.85f);
    const auto cost = column.Amount("Cost", "ui/seed", kit::Style::Overlay, 64);
    return {button, caption, cost, cost.Root(), column.Icon("Orb", "ui/orb_common", 70)};
}

void GiveButton::Show(const Impact& impact) const
{
    // The last level wins over a waiting orb: at level 8 of 8 with an orb, the finish is offered
    // and both cost and orb are hidden.
    const bool isLast = impact.IsAtLastLevel();
    const bool hasOrb = !isLast && impact.CanBeLevelUp;
    SetTranslatedText(*caption, isLast   ? impact.Item().RealImpactDescriptionMax()
                                : hasOrb ? "p_collect_header"
                                         : "p_impacts_level_up_max_normal");
    kit::ButtonLook::Of(*button).SetTone(isLast || hasOrb ? kit::Tone::Green : kit::Tone::Orange);
    // Set even while hidden, so CurrentLevel must lie within the cost table here too.
    cost->SetText(std::to_string(impact.Cost()));
    costHolder->SetActive(!isLast && !hasOrb);
    orb->SetActive(hasOrb);
}

std::string LevelText(const Impact& impact)
{
    return Translate("p_impacts_level", impact.CurrentLevel, impact.LevelCount());
}

SpritePtr PictureOf(const Impact& impact)
{
    return kit::SpriteNamed("img/" + impact.Item().ID);
}
} // namespace tov
