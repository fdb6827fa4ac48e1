#pragma once

#include "engine/scene/Component.h"

namespace tov
{
class Animator;
}

namespace tov::ocean
{
// Sends a wave over the sea. Its animation calls WaveClimax while the sea is hidden, and then WaveEnd.
class MiniGame_DevovIvavoWaveController : public Component
{
public:
    void StartWave(std::function<void()> atClimax, int speedFactor);
    void WaveClimax() { _callback(); }
    void WaveEnd() { _waveStarted = false; }
    bool WaveStarted() const { return _waveStarted; }

    // With the trigger "start".
    Ref<Animator> _animator;

private:
    std::function<void()> _callback;
    bool _waveStarted = false;
};
} // namespace tov::ocean
