#pragma once

#include "core/Task.h"

#include <string>

namespace tov
{
class Object;

// The tutorial's entry points for the island start and for whatever unlocks or completes a flow.
class Tutorial_Utilities
{
public:
    // Identified ids of this prefix are fox icons, which are switched off rather than hidden with a tile.
    static constexpr const char* FoxIconPrefix = "icone";
    // The child of a fox that the camera looks at, when it should not look at the fox itself.
    static constexpr const char* FoxViewName = "View";

    // The last step of every island start: loads the player's tutorial once, then lets each flow look at the fresh
    // island and start if it may.
    static Task<> InitiliazePostStart();
    // Grants a flow its access, or records it as resolved, without waiting. Nothing without a tutorial.
    static void EnableFlowTracker(const std::string& trackerId, bool isAccess);
    // Offers a resolution event to every flow.
    static void HandleResolution(const std::string& resolution);
    // Glides the island's camera over a fox, or over what its view child marks. Nothing away from the island.
    static void LookAtFox(const Object& fox);
};
} // namespace tov
