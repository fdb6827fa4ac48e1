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

    // Set on a page that only ever opens by itself, never in answer to the tap that opens it (a new level, a reward, a
    // notice): it settles even when it comes while a finger is down, and a touch that began before it came clicks
    // nothing on it.
    bool _opensByItself = false;

    // Makes the object such a page.
    static void OpensByItself(Object& page);

protected:
    void OnEnable() override;

private:
    double _openedAt = -1e9;
};
} // namespace tov
