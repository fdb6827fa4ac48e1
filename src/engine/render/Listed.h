#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace tov
{

// A component whose enabled instances can be listed. A subclass that overrides OnEnable or OnDisable calls these too.
template <class T>
class Listed : public Component
{
public:
    ~Listed() override { Leave(); }

    // In the order in which they were enabled; valid until one is enabled or disabled.
    static const std::vector<T*>& AllEnabled()
    {
        if (_gaps > 0)
            CloseGaps();
        return _members;
    }

protected:
    void OnEnable() override
    {
        Leave();
        // Frames that are not drawn never ask for the list, so the gaps have to be closed here too.
        if (_gaps * 2 > _members.size())
            CloseGaps();
        _slot = static_cast<int>(_members.size());
        _members.push_back(static_cast<T*>(this));
    }

    void OnDisable() override { Leave(); }

private:
    void Leave()
    {
        if (_slot < 0)
            return;
        _members[_slot] = nullptr;
        _slot = -1;
        ++_gaps;
    }

    static void CloseGaps()
    {
        std::erase(_members, nullptr);
        for (size_t i = 0; i < _members.size(); ++i)
            static_cast<Listed*>(_members[i])->_slot = static_cast<int>(i);
        _gaps = 0;
    }

    // Every member leaves when it is disabled, so a game that ends leaves nothing here for the next.
    static inline std::vector<T*> _members;
    static inline size_t _gaps = 0;
    int _slot = -1;
};

} // namespace tov
