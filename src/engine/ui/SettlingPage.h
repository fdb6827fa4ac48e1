#pragma once

#include "engine/scene/Component.h"

namespace tov
{
// A page shown over others. Opened by itself, while the player was not touching the screen, it ignores presses for a
// moment (Canvas::SettleSeconds), so that a tap meant for what was under it does not land on it. Every canvas acts
// as one; this marks the pages that a canvas holds and shows in turn.
class SettlingPage : public Component
{
public:
    double OpenedAt() const { return _openedAt; }

protected:
    void OnEnable() override;

private:
    double _openedAt = -1e9;
};
} // namespace tov
