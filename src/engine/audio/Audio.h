#pragma once

#include "core/Event.h"
#include "core/Service.h"
#include "engine/audio/Sound.h"

#include <map>

namespace tov
{
class Speaker;

enum class AudioOutput
{
    // The sound card, or silence when there is none.
    Device,
    Silent,
    // Mixed only when Listen asks, for tests.
    Loopback
};

// Where sounds go. What is playing, and for how long, follows the game's time and is the same on every output.
class Audio : public Service<Audio>
{
public:
    explicit Audio(AudioOutput output);
    ~Audio() override;

    // Sounds that are playing go on in silence.
    void SetOutput(AudioOutput output);
    // Holds every sound while the game is not being stepped.
    void SetPaused(bool paused);

    // How often a sound ("sfx/OpenMenu") has been started in this run, at any volume.
    int TimesPlayed(std::string_view name) const;
    // How long a sound started now waits in the output's buffer before it is heard; 0 for the loopback and silence.
    double OutputLatency() const;
    // Mixes the next stretch of the loopback output: left and right interleaved, 44,100 of each a second.
    std::vector<float> Listen(double seconds);

    // For measuring how late a sound is heard: raised as a sound starts on an output that is heard, with its channel.
    Event<const Sound&, unsigned> Started;
    // How far the output has mixed that channel, in seconds: 0 until its first samples have gone to the device, and
    // again once it has ended. Unlike the rest of the service, it may be asked from any thread.
    double MixedSeconds(unsigned channel) const;

private:
    friend class Voice;

    // Null when nothing can be heard. Voices may outlive the service.
    std::shared_ptr<Speaker> _speaker;
    std::map<std::string, int, std::less<>> _timesPlayed;
};
} // namespace tov
