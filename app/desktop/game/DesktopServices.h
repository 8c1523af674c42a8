#pragma once
// The desktop's side of the platform stand-ins: due notifications go to the desktop's notification
// service when one runs, and the in-app review is a dialog the player answers.

namespace vesk {
class Application;
}

namespace vesk::desktop {

/// Connects the run's notification and review stand-ins to the desktop.
void InstallDesktopServices(Application& app);

}  // namespace vesk::desktop
