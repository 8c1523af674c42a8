#include "desktop/game/DesktopServices.h"

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "sdk/DesktopNotifier.h"
#include "sdk/InAppReview.h"
#include "sdk/LocalNotifications.h"

namespace vesk::desktop {

void InstallDesktopServices(Application& app) {
  app.Service<sdk::InAppReview>().showDialog = true;
  std::string why;
  std::shared_ptr<sdk::DesktopNotifier> notifier = sdk::DesktopNotifier::Connect(&why);
  if (!notifier) {
    // Optional: the notifications are still kept in the data folder's log.
    Debug::Log("Desktop notifications off: " + why);
    return;
  }
  app.Service<sdk::LocalNotifications>().SetPresenter(
      [notifier](const sdk::ScheduledNotification& n, std::string& error) {
        return notifier->Show("Vesk Runway", "", n.notification.title, n.notification.text, &error) != 0;
      });
}

}  // namespace vesk::desktop
