/*
 * Draws the rungs of the objectives, either as one card that follows the current rung of a ladder
 * or as a popup list with a row for each rung. Refresh takes a cause, asks the manager for the
 * rung and passes it to the virtual UpdateDisplay, which fills the widgets. The counts, the
 * progress and the right to claim are read from the manager at each redraw, so the cards keep
 * nothing but the rung they show. A press on a chest goes back to the manager, whose
 * OnLaddersChanged then redraws the cards.
 */
#include "game/impacts/objectives/Objectives_Display.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/app/widgets/SceneWidgets.h"
#include "game/impacts/buildings/Impacts_Manager.h"
#include "game/impacts/dashboard/Dashboard_Manager.h"
#include "game/impacts/objectives/Objectives_Interface.h"
#include "game/impacts/objectives/Objectives_Manager.h"
#include "game/kit/Kit.h"
#include "game/services/Analytics.h"
#include "game/services/TranslationManager.h"
#include "game/tutorial/HideIfFlowStartedManager.h"

namespace tov
{
namespace
{
using Cause = Impact::ImpactTypeEnum;

// A solo ladder wears its cause's colour; the community's are all violet.
Color ColorOf(ObjectiveType kind, Cause type)
{
    return kind == ObjectiveType::solo ? kit::ShadesOf(Impacts_Manager::DataOf(type).Tone).face : palette::Violet;
}

Color Pale(Color color)
{
    // Goes 72% of the way to white: a channel at half strength ends at 86%.
    return Lerp(color, palette::White, 0.72f);
}
} // namespace

void Objectives_Display::Refresh(Cause type)
{
    if (_impactIcon)
        _impactIcon->SetSprite(kit::SpriteNamed(Impacts_Manager::DataOf(type).Visuel));
    _mainBackground->_color = Pale(ColorOf(_objectifType, type));
    const Ref<Objectives_Manager> objectives = Objectives_Manager::Instance();
    // Without a manager, or with a ladder that has no current rung, the texts and the chest stay
    // as they were; only the icon and the background change.
    if (const ObjectivePtr rung = objectives ? objectives->CurrentRung(_objectifType, type) : nullptr)
        UpdateDisplay(rung);
}

void Objectives_Display::UpdateDisplay(const ObjectivePtr& rung)
{
    Objectives_Manager& objectives = *Objectives_Manager::Instance();
    // No rung yet means a first display, so the card subscribes once however often it is redrawn.
    // The test must come before the assignment below, which also ensures that HandleLaddersChanged
    // finds a rung.
    if (!_selectedObjectif)
        objectives.OnLaddersChanged.Add(*this, &Objectives_Display::HandleLaddersChanged);
    _selectedObjectif = rung;

    const std::string textId = fmt::format("m_obj_{}_{}", EnumName(rung->Type), EnumName(rung->ImpactType));
    _currentObjectifText->SetText(Translate(textId, rung->ObjectifTotal));
    _currentObjectifSliderText->SetText(
        fmt::format("{}/{}", Objectives_Manager::CountOf(rung->Type, rung->ImpactType), rung->ObjectifTotal));
    _currentObjectifSlider->_fillAmount = objectives.ProgressOf(*rung);
    _currentObjectifSlider->_color = ColorOf(rung->Type, rung->ImpactType);
    if (_currentImpactLocalisationText)
        _currentImpactLocalisationText->SetText(CauseText(rung->ImpactType, "localisation"));

    const bool canClaim = objectives.CanClaim(*rung);
    _rewardButton->SetInteractable(canClaim);
    _chest->SetSprite(kit::SpriteNamed(objectives.IsOpened(*rung) ? "ui/chest_open" : "ui/chest"));
    // Grey follows the count alone, while the button follows CanClaim. A rung that is reached
    // while a lower chest is still shut has its colours but can't be pressed.
    _chest->_grey = objectives.ProgressOf(*rung) < 1 ? 0.7f : 0;
    auto* sparkle = _rewardButton->GetObject().GetInParents<UIAnimationWithParticules>();
    if (canClaim)
        sparkle->PlayUIAnimationAndParticules();
    else
        sparkle->StopUIAnimationAndParticules();
}

void Objectives_Display::HandleLaddersChanged()
{
    // Goes through Refresh, not UpdateDisplay, because the current rung of the cause may now be
    // the next one. A popup row overrides this to stay on its own rung.
    Refresh(_selectedObjectif->ImpactType);
}

void Objectives_Display::HandlerReward()
{
    // Its own pointer, since Claim raises OnLaddersChanged, which can replace _selectedObjectif
    // while the rung is still in use.
    const ObjectivePtr rung = _selectedObjectif;
    const Ref<Objectives_Manager> objectives = Objectives_Manager::Instance();
    // Asked again at the press: the state may have changed since the button was last drawn.
    if (!rung || !objectives->CanClaim(*rung))
        return;
    objectives->Interface()->ClosePopup();
    Dashboard_Manager::Instance()->ClicOnClose();
    LogAnalytics("ChestOpened", {{AnalyticsParameters::From, "objectives"},
                                 {AnalyticsParameters::Type, EnumName(rung->ImpactType)},
                                 {AnalyticsParameters::Mode, EnumName(rung->Type)}});
    objectives->Claim(*rung);
}

void Objectives_DisplayMainUI::Open()
{
    GetObject().SetActive(true);
    _showMoreButton->SetActive(false);
    // Catches up with the selected cause, which may have changed while the card was folded.
    Refresh(Objectives_Manager::Instance()->CurrentSelectedImpact);
}

void Objectives_DisplayMainUI::Close()
{
    GetObject().SetActive(false);
    _showMoreButton->SetActive(true);
    LogAnalytics("UIImpactLittlePopUpInteracted", {{AnalyticsParameters::Action, "closed"}});
}

void Objectives_DisplayMainUI::OnEnable()
{
    // A starting flow folds the card through the same Close as a press does, so it is logged as
    // "closed" too.
    ListenWhileEnabled(HideIfFlowStartedManager::OnFlowStart, &Objectives_DisplayMainUI::Close);
    Impacts_Manager& impacts = *Impacts_Manager::Instance();
    ListenWhileEnabled(impacts.OnSelectedImpactChanged, &Objectives_DisplayMainUI::Refresh);
    ListenWhileEnabled(impacts.OnFullLevelImpactCountUpdated, &Objectives_DisplayMainUI::Refresh);
}

void Objectives_PopupInstance::UpdateDisplay(const ObjectivePtr& rung)
{
    Objectives_Display::UpdateDisplay(rung);
    // Depends on the count, not on the chest: with a total of 50, a count of 49 is ahead and 50 is
    // not, even if the chest is still shut.
    const bool isAhead = Objectives_Manager::CountOf(rung->Type, rung->ImpactType) < rung->ObjectifTotal;
    _indexText->SetText(std::to_string(rung->Index));
    _uncompletedObject->SetActive(isAhead);
}

void Objectives_DisplayPopup::Refresh(Cause type)
{
    _impactIcon->SetSprite(kit::SpriteNamed(Impacts_Manager::DataOf(type).Visuel));
    _headerBackground->_color = ColorOf(_objectifType, type);
    _mainBackground->_color = Pale(_headerBackground->_color);
    _objectifCountText->SetText(std::to_string(Objectives_Manager::CountOf(_objectifType, type)));

    // A WaitForFocus from the last refresh may still be pending on a row that is about to be
    // destroyed, so it is stopped first.
    StopRoutines();
    _scrollRect->Content().DestroyChildren();
    const Objectives_Manager& objectives = *Objectives_Manager::Instance();
    for (const ObjectivePtr& rung : objectives.Creator()->Ladder(_objectifType, type))
    {
        auto& row = Instantiate<Objectives_PopupInstance>(_instanceTemplate, _scrollRect->Content(),
                                                          fmt::format("Rung{}", rung->Index));
        row.UpdateDisplay(rung);
        // Compares pointers, which works because both sides come from the creator's lists. On a
        // finished ladder this is the last rung.
        if (rung == objectives.CurrentRung(_objectifType, type))
            Start(WaitForFocus(row.GetObject()));
    }
}

Routine Objectives_DisplayPopup::WaitForFocus(Ref<Object> row)
{
    co_await Seconds(0.05);
    _scrollRect->FocusOn(Rect::Of(*row));
}
} // namespace tov
