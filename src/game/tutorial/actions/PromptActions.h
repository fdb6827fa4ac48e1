#pragma once

#include "game/tutorial/flow/Tutorial_Action.h"

namespace tov
{
// Shows a prompt made from an app resource, and takes it away when the step ends.
class Tutorial_Action_Prompt : public Tutorial_Action
{
public:
    void Uninitialize() override;

protected:
    using Tutorial_Action::Tutorial_Action;
    // Null, and done, without its template.
    template <class T>
    T* Create(std::string_view resource, std::string name);

private:
    Ref<Object> _prompt;
};

// The fox over a dimmed screen, or the raccoon in its place.
class Tutorial_Action_Prompt_Dark : public Tutorial_Action_Prompt
{
public:
    Tutorial_Action_Prompt_Dark();
    void RunAction() override;

protected:
    const char* _resource = "Prompt Dark";
    const char* _name = "prompt dark";
};

class Tutorial_Action_Prompt_Racoon : public Tutorial_Action_Prompt_Dark
{
public:
    Tutorial_Action_Prompt_Racoon()
    {
        _resource = "Prompt Racoon";
        _name = "prompt_racoon";
    }
};

// The fox in a corner, optionally raised: "key;offset".
class Tutorial_Action_Prompt_Lite : public Tutorial_Action_Prompt
{
public:
    Tutorial_Action_Prompt_Lite();
    void RunAction() override;
};

class Tutorial_Action_Prompt_Pattern : public Tutorial_Action_Prompt
{
public:
    Tutorial_Action_Prompt_Pattern();
    void RunAction() override;
};

// A clip in the player's language: "_{code}" in the address becomes "_EN_US" or "_FR_FR".
class Tutorial_Action_Video : public Tutorial_Action
{
public:
    Tutorial_Action_Video();
    void RunAction() override;
};
} // namespace tov
