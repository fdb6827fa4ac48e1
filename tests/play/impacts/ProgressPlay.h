#pragma once

#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/impacts/orbs/OrbManager.h"
#include "game/player/rewards/RewardScreenManager.h"
#include "game/services/TranslationManager.h"
#include "play/island/BuildPlay.h"

namespace tov
{
// A playthrough of the screens that pay the player: missions, orbs and objectives.
class ProgressPlay : public BuildPlay
{
protected:
    static std::string Data(const std::string& path) { return "Data/1_7_3/Prod/" + path; }
    static Value OrbRecord(const char* rarity) { return Value::Map{{"orbeId", rarity}, {"biotopeId", "ge"}}; }

    bool CanPress(std::string_view path) { return Find(path)->Require<Button>().IsUsable(); }

    std::vector<std::string> ShownTexts(std::string_view path)
    {
        std::vector<std::string> texts;
        for (const Label* label : Find(path)->GetAllInChildren<Label>())
            texts.push_back(label->Text());
        return texts;
    }

    // Taps the orb until it is empty, and waits for the end panel.
    void RevealOrb()
    {
        WaitUntil([] { return OrbManager::Instance()->CanOpenOrb(); }, "the orb can be opened");
        while (OrbManager::Instance()->CanOpenOrb())
            Tap("OrbScene/Orb");
        WaitFor("OrbScene/Back");
    }

    void TakeReward()
    {
        WaitFor("ChestPage/TapToContinue");
        Tap("ChestPage/Continue");
        WaitUntil([] { return !RewardScreenManager::Instance()->IsBusyOrIsRewardQueued(); }, "the page has closed");
        Wait(0.5);
    }
};
} // namespace tov
