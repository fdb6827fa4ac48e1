/*
 * Runs the tutorial steps that give or take seeds and tickets, announce an animation and use the
 * newcomer's progress bar. Each RunAction here reads its parameter, if it has one, from _data,
 * then sets _isDone or sends a broadcast. The progress bar may not exist, so it is looked up again
 * at each use and skipped when there is none.
 */
#include "game/tutorial/actions/GiftActions.h"

#include "core/Text.h"
#include "game/impacts/buildings/FirstImpactProgressBar.h"
#include "game/player/Wallet.h"
#include "game/services/App_Broadcast.h"
#include "game/services/TranslationManager.h"

namespace tov
{
namespace
{
using Bus = App_Broadcast;

Ref<FirstImpactProgressBar> ProgressBar()
{
    return FirstImpactProgressBar::Exists() ? FirstImpactProgressBar::Instance() : nullptr;
}
} // namespace

std::string PromptText(const std::string& key)
{
    const std::string translated = TranslationManager::Exists() && TranslationManager::Instance()->HasTranslation(key)
                                       ? TranslationManager::Instance()->GetTranslation(key)
                                       : std::string();
    // An empty translation counts as none. Only a translation has its typed backslash and n turned
    // into a line break; a key returned in its place stays as it is.
    return translated.empty() ? key : text::Replace(translated, "\\n", "\n");
}

Tutorial_Action_Animation::Tutorial_Action_Animation() : Tutorial_Action(BroadcastType::onAnimationLaunched) {}

void Tutorial_Action_Animation::RunAction()
{
    Bus::Broadcast(BroadcastType::onAnimationLaunched);
    Bus::Broadcast(BroadcastType::onAnimationDone);
}

Tutorial_Action_Popup_Opener::Tutorial_Action_Popup_Opener() : Tutorial_Action(BroadcastType::onPopupOpened) {}

void Tutorial_Action_Give_Seeds::RunAction()
{
    // Set before the amount is read, so that data such as "abc" or "0" cannot hold the step.
    _isDone = true;
    const std::optional<int> seeds = text::ParseInt(text::Trim(_data));
    if (!seeds || *seeds <= 0)
        return log::Warning("Tutorial: give_seeds needs a positive number, not \"{}\"", _data);
    Bus::Broadcast(BroadcastType::onSeedRewaded);
    wallet::Change(GainType::SEED, *seeds);
}

void Tutorial_Action_Add_Resources::RunAction()
{
    _isDone = true;
    int seeds = 0;
    int tickets = 0;
    for (const std::string& part : ActionFields(_data))
    {
        const std::vector<std::string> pair = text::Split(part, ':');
        // A part needs exactly one colon and a readable number, or it is skipped. A repeated name
        // replaces the earlier amount: "seeds:5;seeds:3" gives 3.
        const std::optional<int> amount = pair.size() == 2 ? text::ParseInt(text::Trim(pair[1])) : std::nullopt;
        if (!amount)
            continue;
        if (text::Trim(pair[0]) == "seeds")
            seeds = *amount;
        else if (text::Trim(pair[0]) == "tickets")
            tickets = *amount;
    }
    Grant(seeds, tickets);
}

// The ticket change starts only after the seed change has finished, and a zero amount is skipped.
Task<> Tutorial_Action_Add_Resources::Grant(int seeds, int tickets)
{
    if (seeds != 0)
        co_await wallet::Change(GainType::SEED, seeds);
    if (tickets != 0)
        co_await wallet::Change(GainType::TICKET, tickets);
}

void Tutorial_Action_Hide_FirstImpactBar::RunAction()
{
    _isDone = true;
    if (const Ref<FirstImpactProgressBar> bar = ProgressBar())
        bar->HideBar();
    After(1, [] { Bus::Broadcast(BroadcastType::onUIHided); });
}

Tutorial_Action_ProgressBar_Prompt::Tutorial_Action_ProgressBar_Prompt()
    : Tutorial_Action(BroadcastType::onPromptDarkLaunched)
{
}

void Tutorial_Action_ProgressBar_Prompt::RunAction()
{
    if (const Ref<FirstImpactProgressBar> bar = ProgressBar())
        bar->ShowBubbleWithText(PromptText(_data));
    // Sent even when there is no bar to speak through.
    Bus::Broadcast(BroadcastType::onPromptDarkLaunched);
}

void Tutorial_Action_ProgressBar_Prompt::Uninitialize()
{
    Tutorial_Action::Uninitialize();
    if (const Ref<FirstImpactProgressBar> bar = ProgressBar())
        bar->CleanBubble();
}
} // namespace tov
