/*
 * Keeps the list of open dealers and runs one routine that tests them every second. Losing the
 * focus stops it, and regaining it starts it again once Initialize has run. BlockTimer ends it
 * before the user signs out or is deleted.
 */
#include "game/island/dealers/DealersManager.h"

#include "game/app/account/Auth_Manager.h"
#include "game/app/startup/AppManager.h"

namespace tov
{
void DealersManager::OnCreate()
{
    Singleton::OnCreate();
    Auth_Manager& auth = *AppManager::Instance()->AuthManager();
    auth.OnInstantBeforeDeleteUser.Add(*this, &DealersManager::BlockTimer);
    auth.OnInstantBeforeSignOut.Add(*this, &DealersManager::BlockTimer);
    _timer = Start(TimerForTest());
}

Task<> DealersManager::Initialize()
{
    _initIsDone = true;
    // The focus may have gone and come back while the island was loading.
    if (!_timer)
        _timer = Start(TimerForTest());
    co_return;
}

void DealersManager::AddDealer(ITimeRepeater& dealer)
{
    if (std::ranges::count(Dealers, Ref(dealer)) > 0)
        return;
    Dealers.push_back(dealer);
    // Tested at once, so that its bubble need not wait for the timer's next round.
    dealer.TestActivation();
}

void DealersManager::RemoveDealer(ITimeRepeater& dealer)
{
    std::erase(Dealers, Ref(dealer));
}

void DealersManager::BlockTimer()
{
    StopTimer();
    // With this cleared, a return of the focus no longer starts the timer.
    _initIsDone = false;
}

void DealersManager::OnFocus(bool focused)
{
    StopTimer();
    if (focused && _initIsDone)
        _timer = Start(TimerForTest());
}

Routine DealersManager::TimerForTest()
{
    while (true)
    {
        for (const Ref<ITimeRepeater>& dealer : Dealers)
            if (dealer)
                dealer->TestActivation();
        co_await Seconds(1);
    }
}
} // namespace tov
