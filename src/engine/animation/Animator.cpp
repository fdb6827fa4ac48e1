/*
 * Runs a state machine over animation clips. Play, SetTrigger and SetBool choose a state and Enter
 * switches to it; each update then advances the time, shows the blended pose, runs the cues that
 * are due and ends a clip that does not loop. Cues and events can call back into the animator, so
 * `_entryCount` tells a running update that the state was entered anew. `_current` points into a
 * std::list, whose items stay put as states are added.
 */
#include "engine/animation/Animator.h"

#include "core/Log.h"

namespace tov
{

Animator& Animator::Add(std::string state, Clip clip)
{
    return AddState({std::move(state), std::move(clip), std::nullopt});
}

Animator& Animator::AddOneShot(std::string state, Clip clip, std::string next)
{
    return AddState({std::move(state), std::move(clip), std::move(next)});
}

Animator& Animator::AddState(State state)
{
    _states.push_back(std::move(state));
    if (!_current && IsLive())
        Enter(StateOfRest());
    return *this;
}

Animator& Animator::OnTrigger(std::string trigger, std::string state, std::string from)
{
    _triggerRules.push_back({std::move(trigger), std::move(state), std::move(from)});
    return *this;
}

Animator& Animator::While(std::string flag, std::string state)
{
    _flagRules.push_back({std::move(flag), std::move(state), {}});
    return *this;
}

void Animator::Play(std::string_view state)
{
    if (const State* found = Find(state))
        Enter(found);
    else
        log::Warning("The animator of {} has no state \"{}\"", GetObject().Path(), state);
}

void Animator::SetTrigger(std::string_view trigger)
{
    // Before any state has been entered, the state of rest stands in for it when rules are
    // matched.
    const State* present = _current ? _current : StateOfRest();
    bool hasRule = false;
    for (const Rule& rule : _triggerRules)
    {
        if (rule.parameter != trigger)
            continue;
        hasRule = true;
        if (rule.from.empty() || (present && rule.from == present->name))
            return Play(rule.state);
    }
    // A rule for this trigger that does not fit the present state still blocks this fallback.
    if (!hasRule && HasState(trigger))
        Play(trigger);
}

void Animator::SetBool(const std::string& flag, bool value)
{
    const State* before = StateOfRest();
    if (value)
        _flags.insert(flag);
    else
        _flags.erase(flag);
    // Entering only on a change keeps a repeated SetBool from restarting the clip. A change does
    // cut short whatever is playing.
    if (StateOfRest() != before)
        Enter(StateOfRest());
}

float Animator::Progress() const
{
    return StateLength() > 0 ? static_cast<float>(_time / StateLength()) : 1;
}

void Animator::OnEnable()
{
    // A time above 0 means the animator was only paused, so it carries on. At 0 the state has yet
    // to be shown, as after Play on a hidden object.
    if (!_current || _time == 0)
        Enter(_current ? _current : StateOfRest());
}

void Animator::OnStart()
{
    // Parts may have been added since the state was entered.
    if (_current)
        _player.Start(GetObject(), _current->clip);
}

void Animator::OnDisable()
{
    if (!GetObject().IsActiveInTree())
        Enter(nullptr);
}

void Animator::OnUpdate()
{
    if (!_current)
        return;
    _time += Time::Delta() * std::max(_speed, 0.f);
    // The time above still advances, because Progress goes on past 1.
    if (_hasFinished && _blend >= 1)
        return;

    const int entry = _entryCount;
    _blend = _blendSeconds > 0 ? std::min(_blend + Time::Delta() / _blendSeconds, 1.f) : 1;
    ShowPose();
    // Cues run before Finish, so one at the very end of the clip is not lost.
    if (entry == _entryCount && RunDueCues() && !_current->clip.IsLooping() && _time >= StateLength())
        Finish();
}

const Animator::State* Animator::Find(std::string_view name) const
{
    const auto state = std::ranges::find(_states, name, &State::name);
    return state == _states.end() ? nullptr : &*state;
}

const Animator::State* Animator::StateOfRest() const
{
    for (const Rule& rule : _flagRules)
    {
        if (_flags.contains(rule.parameter))
            return Find(rule.state);
    }
    return _states.empty() ? nullptr : &_states.front();
}

void Animator::Enter(const State* state)
{
    // Must come before the resets below, since it asks whether the old state has played for any
    // time.
    _blend = _current && _time > 0 && _blendSeconds > 0 ? 0 : 1;
    _current = state;
    _time = 0;
    _cuesRun = 0;
    _hasFinished = false;
    ++_entryCount;
    if (!state || !IsLive())
        return;
    _player.Start(GetObject(), state->clip);
    ShowPose();
}

void Animator::ShowPose()
{
    const double length = StateLength();
    const double time = _current->clip.IsLooping() ? std::fmod(_time, length) : std::min(_time, length);
    _player.Show(static_cast<float>(time), Evaluate(Ease::InOutSine, _blend));
}

bool Animator::RunDueCues()
{
    const int entry = _entryCount;
    const Clip& clip = _current->clip;
    const size_t count = clip.Cues().size();
    while (count > 0 && (clip.IsLooping() || _cuesRun < count))
    {
        // The count covers all passes: with two cues at 0.5 and 1.5 in a looping clip of length 2,
        // `_cuesRun` 3 means the second cue of pass 1, due at 3.5. Stopping at the first cue not
        // yet due relies on their being in order of time.
        const Clip::Cue& cue = clip.Cues()[_cuesRun % count];
        const auto pass = static_cast<double>(_cuesRun / count);
        if (pass * clip.Length() + cue.time > _time)
            break;
        // Counted before the call, since a cue that enters a state resets the count to 0 for that
        // state.
        ++_cuesRun;
        if (cue.call)
            Guard(cue.call);
        else
            Signalled.Raise(cue.name);
        if (entry != _entryCount || IsDestroyed())
            return false;
    }
    return true;
}

void Animator::Finish()
{
    if (std::exchange(_hasFinished, true))
        return;
    // The reference outlives the switch below, so the event can still give the old name. Listeners
    // are told after the switch and see the new state.
    const State& finished = *_current;
    if (finished.next && finished.next->empty())
        Enter(StateOfRest());
    else if (finished.next)
        Play(*finished.next);
    Finished.Raise(finished.name);
}

} // namespace tov
