#pragma once

#include "game/tutorial/flow/Tutorial_Action.h"

namespace tov
{
class App_IdentifiedObject;

// Switches on the identified object that the data names, waiting until it registers.
class Tutorial_Action_Reveal_Ui : public Tutorial_Action
{
public:
    Tutorial_Action_Reveal_Ui();
    void Initialize() override;
    void RunAction() override;

protected:
    // One look: the object is switched on and the reveal announced when it is there.
    bool TryReveal();

private:
    bool _warned = false;
};

// One attempt, without waiting.
class Tutorial_Action_Reveal_Ui_Once : public Tutorial_Action_Reveal_Ui
{
public:
    void RunAction() override;
};

// Shows an island object with its tile, or switches a fox icon on.
class Tutorial_Action_Reveal_3d : public Tutorial_Action
{
public:
    Tutorial_Action_Reveal_3d();
    void RunAction() override;
};

// As the reveal, again on every frame, until an unlock two seconds after some "unlock_3d" run.
class Tutorial_Action_Reveal_3d_once : public Tutorial_Action
{
public:
    Tutorial_Action_Reveal_3d_once();
    void Initialize() override;
    void RunAction() override;

private:
    Ref<App_IdentifiedObject> _target;
};

// Reveals a fox icon or an island object and frames it; the object goes when its step ends.
class Tutorial_Action_Reveal_3d_Fox : public Tutorial_Action
{
public:
    Tutorial_Action_Reveal_3d_Fox();
    void Initialize() override;
    void Uninitialize() override;
    void RunAction() override;
    void HandleResponse() override;
    // Whether its flow is the one whose fox may show now.
    bool IsItsTurn() const;

private:
    Ref<App_IdentifiedObject> _target;
};

// Keeps an object switched off until its step, then switches it on and announces the unlock two seconds later.
class Tutorial_Action_Unlock_3d : public Tutorial_Action
{
public:
    Tutorial_Action_Unlock_3d();
    void Initialize() override;
    void RunAction() override;

private:
    bool _lookedUp = false;
};

// Switches on one component of a known object: the camera's touch control, the level button or a game card.
class Tutorial_Action_Reveal_Component : public Tutorial_Action
{
public:
    Tutorial_Action_Reveal_Component();
    void InitialState(bool state) override { ToggleState(state); }
    void RunAction() override;
    void ToggleState(bool state);

private:
    Ref<App_IdentifiedObject> _target;
};

// Switches an object off for its step and gives it back its former state, unless told to keep it hidden.
class Tutorial_Action_Hide : public Tutorial_Action
{
public:
    Tutorial_Action_Hide();
    void Initialize() override;
    void Uninitialize() override;
    void RunAction() override;

private:
    Ref<App_IdentifiedObject> _target;
    bool _remembered = false;
    bool _wasActive = true;
};

// Destroys an object.
class Tutorial_Action_Destroy : public Tutorial_Action
{
public:
    Tutorial_Action_Destroy();
    void Initialize() override;
    void Uninitialize() override;
    void RunAction() override;

private:
    Ref<App_IdentifiedObject> _target;
    bool _wasActive = true;
};

// Locks or unlocks a panel's controls and dims it.
class Tutorial_Action_Lock_CanvasGroup : public Tutorial_Action
{
public:
    void RunAction() override;
};

// Switches on an object, and shows the tile it stands on unless it is a fox icon. True when it is active.
bool RevealIdentified(App_IdentifiedObject& target);
} // namespace tov
