/*
 * Opens, fills and closes the popup, which shows both ladders of one cause. The cause lives in the
 * manager, not here: DisplayPopup starts from it and UpdateDisplayPopup writes it back, so the
 * popup reopens on the cause last selected.
 */
#include "game/impacts/objectives/Objectives_Interface.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/impacts/buildings/Impacts_Manager.h"
#include "game/impacts/counts/CauseTabs.h"
#include "game/impacts/objectives/Objectives_Display.h"
#include "game/impacts/objectives/Objectives_Manager.h"
#include "game/services/Analytics.h"
#include "game/services/App_Broadcast.h"
#include "game/services/TranslationManager.h"

namespace tov
{
void Objectives_Interface::DisplayPopup()
{
    // Nothing opens, and nothing is logged or broadcast, during a level-up.
    if (Impacts_Manager::Instance()->IsLevelingUp())
        return;
    const Impact::ImpactTypeEnum type = Objectives_Manager::Instance()->CurrentSelectedImpact;
    _holder->SetActive(true);
    _tabs->Mark(EnumName(type));
    LogAnalytics("UIObjectivesPopUpOpened", {{AnalyticsParameters::Type, EnumName(type)}});
    UpdateDisplayPopup(type);
    App_Broadcast::Broadcast(BroadcastType::onObjectivesOpened);
}

void Objectives_Interface::UpdateDisplayPopup(Impact::ImpactTypeEnum type)
{
    Objectives_Manager::Instance()->ChangeSelectedImpact(type);
    const Impacts_Manager::ImpactData& look = Impacts_Manager::DataOf(type);
    _realImgVisuel->SetSprite(kit::SpriteNamed(look.CongratsBackgroundVisuel));
    _headerText->SetColor(look.SecondTextColor);
    KeepTranslated(*_headerText, "p_objectives_header_" + EnumName(type));
    _soloDisplay->Refresh(type);
    _commuDisplay->Refresh(type);
}

void Objectives_Interface::ClosePopup()
{
    // Claiming a chest calls this from the main card as well, when the popup may be shut; the test
    // keeps onObjectivesClosed from being sent without a popup to close.
    if (!_holder || !_holder->IsActive())
        return;
    App_Broadcast::Broadcast(BroadcastType::onObjectivesClosed);
    _holder->SetActive(false);
}
} // namespace tov
