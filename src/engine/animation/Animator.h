#pragma once

#include "engine/animation/ClipPlayer.h"

#include <list>
#include <set>

namespace tov
{

// Plays one of its named clips, its states, on its object and the children. It starts in its state of rest, which is
// the first one added unless a While() rule holds, and starts there again when the object has been hidden. Disabling
// the animator alone pauses it.
//
//     model.Add<Animator>().Add("Idle", idle).Add("Walk", walk).While("Walking", "Walk").AddOneShot("Jump", jump);
class Animator : public Component
{
public:
    // A state whose clip does not loop stays on its last pose.
    Animator& Add(std::string state, Clip clip);
    // A state that goes on to `next` at its end, or else back to the state of rest.
    Animator& AddOneShot(std::string state, Clip clip, std::string next = {});
    // Makes a trigger play a state, from any state or only from `from`. With no such rule, a trigger plays the state of
    // its own name.
    Animator& OnTrigger(std::string trigger, std::string state, std::string from = {});
    // Makes `state` the state of rest while a bool is set. The first rule that holds counts.
    Animator& While(std::string flag, std::string state);

    // From its start. Asked of a hidden object, it begins when the object is shown. An unknown name gets a warning.
    void Play(std::string_view state);
    // Does nothing when no rule or state answers to it.
    void SetTrigger(std::string_view trigger);
    void SetBool(const std::string& flag, bool value);
    bool GetBool(const std::string& flag) const { return _flags.contains(flag); }

    bool HasState(std::string_view state) const { return Find(state) != nullptr; }
    std::string_view StateName() const { return _current ? std::string_view(_current->name) : std::string_view(); }
    float StateLength() const { return _current ? _current->clip.Length() : 0; }
    // How many lengths of its clip the state has been playing for: it goes on past 1.
    float Progress() const;
    // False once a clip that does not loop has reached its end.
    bool IsPlaying() const { return _current && (_current->clip.IsLooping() || !_hasFinished); }

    float _speed = 1;
    // How long one state takes to blend into the next.
    float _blendSeconds = 0;
    Event<const std::string&> Signalled;
    // With the name of a state whose clip does not loop, at its end.
    Event<const std::string&> Finished;

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    struct State
    {
        std::string name;
        Clip clip;
        std::optional<std::string> next;
    };

    struct Rule
    {
        std::string parameter;
        std::string state;
        std::string from;
    };

    void OnUpdate() override;
    Animator& AddState(State state);
    const State* Find(std::string_view name) const;
    const State* StateOfRest() const;
    void Enter(const State* state);
    void ShowPose();
    // False when a cue has changed the state or ended the animator.
    bool RunDueCues();
    void Finish();

    std::list<State> _states;
    std::vector<Rule> _triggerRules;
    std::vector<Rule> _flagRules;
    std::set<std::string> _flags;
    ClipPlayer _player;
    const State* _current = nullptr;
    double _time = 0;
    float _blend = 1;
    size_t _cuesRun = 0; // Over all passes of the clip.
    int _entryCount = 0;
    bool _hasFinished = false;
};

} // namespace tov
