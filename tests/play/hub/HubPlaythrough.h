#pragma once

#include "engine/ui/controls/ScrollView.h"
#include "game/hub/VezivuvManager.h"
#include "play/Playthrough.h"

namespace tov
{
// A playthrough that knows its way around the hub.
class HubPlaythrough : public Playthrough
{
protected:
    static VezivuvManager& Hub() { return *VezivuvManager::Instance(); }
    static std::string Card(std::string_view gameId) { return fmt::format("vezivuv_select_game_{}", gameId); }

    void WaitForHub()
    {
        WaitUntil([] { return Hub().VezivuvSelectGamePopUp()->IsDisplayedAndFullyOpened(); }, "the hub is open");
    }

    void OpenHub()
    {
        Tap("Play");
        WaitForHub();
    }

    // Turns the wheel until the whole card is in view.
    void ScrollToCard(std::string_view gameId)
    {
        const Box2 view = Hub().VezivuvSelectGamePopUp()->_scrollRect->GetRect().ScreenBox();
        const Rect& card = Rect::Of(*Find(Card(gameId)));
        const auto isInView = [&] {
            return card.ScreenBox().min.y >= view.min.y && card.ScreenBox().max.y <= view.max.y;
        };
        for (const float notches : {-1.f, 1.f})
            for (int turn = 0; turn < 40 && !isInView(); ++turn)
                Scroll((view.min + view.max) / 2.f, notches);
    }

    // Gives the cards the time to play an unlock animation.
    void PressMode(std::string_view gameId, VezivuvGameMode mode)
    {
        ScrollToCard(gameId);
        Tap(Card(gameId) + "/" + EnumName(mode));
    }
};
} // namespace tov
