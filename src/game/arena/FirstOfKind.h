#pragma once

#include "game/services/Singleton.h"

namespace tov
{
// A Current whose first claimant keeps the place. A later one destroys its own object.
template <class T>
class FirstOfKind : public Current<T>
{
protected:
    // Yields whether this is the instance.
    bool ClaimInstance()
    {
        if (!Current<T>::Instance())
            this->BecomeInstance();
        else if (Current<T>::Instance().Get() != this)
            this->GetObject().Destroy();
        return Current<T>::Instance().Get() == this;
    }
};
} // namespace tov
