#pragma once
// Shows notifications through the desktop's notification service (the freedesktop Notifications
// interface on the session bus). Optional: without a session bus, or with nobody serving the
// interface, Connect says why and the game only logs its notifications.

#include <memory>
#include <string>

struct DBusConnection;

namespace sdk {

/// One private connection to the session bus, used from the main thread only.
class DesktopNotifier {
 public:
  static constexpr const char* kService = "org.freedesktop.Notifications";

  /// Connects to the session bus named by DBUS_SESSION_BUS_ADDRESS (or $XDG_RUNTIME_DIR/bus); never starts
  /// a bus. Null with `why` when there is no bus or no notification service on it.
  static std::unique_ptr<DesktopNotifier> Connect(std::string* why = nullptr);
  ~DesktopNotifier();
  DesktopNotifier(const DesktopNotifier&) = delete;
  DesktopNotifier& operator=(const DesktopNotifier&) = delete;

  /// Posts one notification; the id the service gave it, or 0 with `error`.
  unsigned Show(const std::string& appName, const std::string& icon, const std::string& summary,
                const std::string& body, std::string* error = nullptr);

 private:
  explicit DesktopNotifier(DBusConnection* c) : conn_(c) {}
  DBusConnection* conn_;
};

}  // namespace sdk
