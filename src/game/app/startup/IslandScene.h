#pragma once

#include "game/kit/Kit.h"

namespace tov
{
class IslandBuilder_SceneManager;

// The island scene while the subsystems add to it: its root, its manager, and the shared places of the main interface.
struct IslandScene
{
    explicit IslandScene(Object& root);

    Object& root;
    IslandBuilder_SceneManager& manager;

    // All that the build mode and the avatar's view hide. The top 170 units are left to the counters.
    kit::Node<Canvas> mainUi;
    // Columns of icon buttons down both sides, filled in the order of the modules.
    kit::Box leftButtons;
    kit::Box rightButtons;
    // The three places of the bottom bar, 190 high, for one button each: build, play and donate.
    kit::Box bottomLeft;
    kit::Box bottomCenter;
    kit::Box bottomRight;
};
} // namespace tov
