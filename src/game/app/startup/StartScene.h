#pragma once

namespace tov
{
class AppManager;
class Object;

// The application root with the frame's own services. The other subsystems then add theirs.
AppManager& AddApplicationRoot(Object& scene);
// The small island that turns behind the sign-in panel.
void AddStartBackdrop(Object& scene);
} // namespace tov
