#pragma once

#include "core/Ref.h"

#include <stdexcept>
#include <string>

namespace tov
{
// Base of a class with one live instance, which its owner constructs and everyone else reaches by Get.
template <class T>
class Service : public Tracked
{
public:
    static bool Exists() { return _instance != nullptr; }
    static T& Get()
    {
        if (!_instance) [[unlikely]]
            throw std::logic_error("Not running: " + std::string(__PRETTY_FUNCTION__));
        return static_cast<T&>(*_instance);
    }

protected:
    Service() { _instance = this; }
    ~Service() override
    {
        if (_instance == this)
            _instance = nullptr;
    }

private:
    static inline Service* _instance = nullptr;
};
} // namespace tov
