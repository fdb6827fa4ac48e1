#pragma once

#include "game/tutorial/flow/Tutorial_Action.h"

namespace tov
{
// Announces an animation and its end at once.
class Tutorial_Action_Animation : public Tutorial_Action
{
public:
    Tutorial_Action_Animation();
    void RunAction() override;
};

// Waits for a popup to announce that it opened.
class Tutorial_Action_Popup_Opener : public Tutorial_Action
{
public:
    Tutorial_Action_Popup_Opener();
};

// Gives a positive number of seeds.
class Tutorial_Action_Give_Seeds : public Tutorial_Action
{
public:
    void RunAction() override;
};

// Gives or takes seeds and tickets: "seeds:5;tickets:-2".
class Tutorial_Action_Add_Resources : public Tutorial_Action
{
public:
    void RunAction() override;

private:
    Task<> Grant(int seeds, int tickets);
};

// Takes the newcomer's progress bar away, and says so a second later.
class Tutorial_Action_Hide_FirstImpactBar : public Tutorial_Action
{
public:
    void RunAction() override;
};

// Speaks through the newcomer's progress bar.
class Tutorial_Action_ProgressBar_Prompt : public Tutorial_Action
{
public:
    Tutorial_Action_ProgressBar_Prompt();
    void Uninitialize() override;
    void RunAction() override;
};

// The text of a translation key, with "\n" as a line break, or the key itself when it has none.
std::string PromptText(const std::string& key);
} // namespace tov
