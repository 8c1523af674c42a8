#pragma once
// Name-keyed publish/subscribe delivered on the main thread through the dispatcher.

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/Notification.h"

namespace Tolvar::Utilities {

/// Observers register for a name; a post delivers to each of them on the main thread.
class NotificationCenter : public vesk::Component {
 public:
  using Handler = std::function<void(const Notification&)>;

  /// The process-wide center, created on first use as "Default Notification Center".
  static NotificationCenter* DefaultCenter();

  void AddObserver(vesk::Component* observer, const std::string& name);
  /// The sender is accepted and not used.
  void AddObserver(vesk::Component* observer, const std::string& name, vesk::Component* sender);
  void RemoveObserver(vesk::Component* observer, const std::string& name);
  void PostNotification(vesk::Component* sender, const std::string& name);
  void PostNotification(vesk::Component* sender, const std::string& name, std::any data);
  void PostNotification(Notification notification);

  /// Gives `component` a handler named `handlerName` (the part of a notification name after its last dot).
  static void SetHandler(vesk::Component* component, const std::string& handlerName, Handler handler);
  /// Observers registered for `name`, live or not (for tests).
  size_t ObserverCount(const std::string& name) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void Deliver(const Notification& n, const std::vector<vesk::Ref<vesk::Component>>& observers,
               const std::vector<vesk::Handle>& handles);
  static inline vesk::Ref<NotificationCenter> _defaultCenter;
  static inline std::mutex Lock;
  std::map<std::string, std::vector<vesk::Ref<vesk::Component>>> _notifications;
  static inline std::map<uint64_t, std::map<std::string, Handler>> handlers_;
};

}  // namespace Tolvar::Utilities
