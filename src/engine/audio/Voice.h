#pragma once

#include "engine/audio/Sound.h"

#include <algorithm>

namespace tov
{
class Speaker;

struct VoiceSettings
{
    float volume = 1;
    float pitch = 1;
    bool loop = false;

    float Speed() const { return std::clamp(pitch, 0.01f, 8.0f); }
    bool operator==(const VoiceSettings&) const = default;
};

// One playing of a sound, which stops when it is destroyed. Its position is counted here and not by the sound card.
class Voice
{
public:
    Voice(SoundPtr sound, const VoiceSettings& settings, double fromSeconds = 0);
    Voice(const Voice&) = delete;
    ~Voice();

    void Advance(double seconds, const VoiceSettings& settings);
    double Position() const { return _position; }
    bool IsOver() const { return _position >= _sound->Length(); }

private:
    SoundPtr _sound;
    VoiceSettings _settings;
    double _position;
    // Empty when it is not being heard.
    std::weak_ptr<Speaker> _speaker;
    unsigned _channel = 0;
};
} // namespace tov
