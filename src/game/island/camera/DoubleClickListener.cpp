/*
 * Pairs up presses on its object's Pressable: the first press stores its time, and a second within
 * _delayDoubleClick raises OnDoubleClick.
 */
#include "game/island/camera/DoubleClickListener.h"

#include "engine/physics/Pressable.h"
#include "game/island/world/Button3D.h"
#include "game/tutorial/Tutorial_Manager.h"

namespace tov
{
void DoubleClickListener::OnCreate()
{
    GetObject().GetOrAdd<Pressable>().Pressed.Add(*this, &DoubleClickListener::HandlePress);
}

void DoubleClickListener::HandlePress()
{
    if (!IsIslandClickable() || Tutorial_Manager::IsFlowRunning())
        return;
    if (_lastTimeClicked && Time::Now() - *_lastTimeClicked <= _delayDoubleClick)
    {
        // Forgetting the time makes a third quick press begin a new pair.
        _lastTimeClicked.reset();
        OnDoubleClick.Raise();
    }
    else
        _lastTimeClicked = Time::Now();
}
} // namespace tov
