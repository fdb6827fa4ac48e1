#pragma once

#include "core/Files.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <thread>

namespace tov::platform
{

// A platform on a throwaway data folder, which can be restarted.
class PlatformFixture : public testing::Test, public Tracked
{
protected:
    PlatformFixture() { Restart(); }

    void Restart(PlatformSettings settings = {})
    {
        _platform.reset();
        _platform.emplace(_folder.Path(), std::move(settings));
    }

    // Throws when the task has not ended after half a minute.
    template <class T>
    T Await(const Task<T>& task)
    {
        for (int i = 0; i < 30'000 && !task.IsDone(); ++i)
        {
            _platform->Step(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return task.Result();
    }

    TemporaryFolder _folder;
    std::optional<Platform> _platform;
};

} // namespace tov::platform
