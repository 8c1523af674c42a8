#include "sdk/DesktopNotifier.h"

#include <dbus/dbus.h>

#include <cstdlib>
#include <filesystem>

namespace sdk {

namespace {

// A desktop that does not answer within this is treated as absent for that notification; the game waits
// for nothing longer on its main thread.
constexpr int kCallTimeoutMs = 1000;

std::string SessionAddress() {
  if (const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS"); a && *a) return a;
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
    std::error_code ec;
    const auto bus = std::filesystem::path(run) / "bus";
    if (std::filesystem::exists(bus, ec)) return "unix:path=" + bus.string();
  }
  return {};
}

void Set(std::string* out, const std::string& text) {
  if (out) *out = text;
}

}  // namespace

std::unique_ptr<DesktopNotifier> DesktopNotifier::Connect(std::string* why) {
  const std::string address = SessionAddress();
  if (address.empty()) {
    Set(why, "no session bus (DBUS_SESSION_BUS_ADDRESS is not set)");
    return nullptr;
  }
  DBusError err;
  dbus_error_init(&err);
  DBusConnection* c = dbus_connection_open_private(address.c_str(), &err);
  if (!c) {
    Set(why, std::string("cannot reach the session bus: ") + (err.message ? err.message : "unknown error"));
    dbus_error_free(&err);
    return nullptr;
  }
  dbus_connection_set_exit_on_disconnect(c, FALSE);
  if (!dbus_bus_register(c, &err)) {
    Set(why, std::string("the session bus refused the connection: ") + (err.message ? err.message : "unknown error"));
    dbus_error_free(&err);
    dbus_connection_close(c);
    dbus_connection_unref(c);
    return nullptr;
  }
  // Only a running service counts: asking for the name itself could start one on some desktops.
  const bool served = dbus_bus_name_has_owner(c, kService, &err);
  if (dbus_error_is_set(&err) || !served) {
    Set(why, dbus_error_is_set(&err) ? std::string("cannot ask the session bus: ") + err.message
                                     : std::string("no notification service on the session bus"));
    dbus_error_free(&err);
    dbus_connection_close(c);
    dbus_connection_unref(c);
    return nullptr;
  }
  return std::unique_ptr<DesktopNotifier>(new DesktopNotifier(c));
}

DesktopNotifier::~DesktopNotifier() {
  dbus_connection_close(conn_);
  dbus_connection_unref(conn_);
}

unsigned DesktopNotifier::Show(const std::string& appName, const std::string& icon, const std::string& summary,
                               const std::string& body, std::string* error) {
  DBusMessage* msg =
      dbus_message_new_method_call(kService, "/org/freedesktop/Notifications", kService, "Notify");
  if (!msg) {
    Set(error, "out of memory");
    return 0;
  }
  const char* app = appName.c_str();
  const char* ico = icon.c_str();
  const char* sum = summary.c_str();
  const char* bod = body.c_str();
  dbus_uint32_t replaces = 0;
  dbus_int32_t expire = -1;
  DBusMessageIter args, actions, hints;
  dbus_message_iter_init_append(msg, &args);
  bool ok = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
            dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
            dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &ico) &&
            dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &sum) &&
            dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &bod);
  ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
       dbus_message_iter_close_container(&args, &actions);
  ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
       dbus_message_iter_close_container(&args, &hints);
  ok = ok && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);
  if (!ok) {
    dbus_message_unref(msg);
    Set(error, "out of memory");
    return 0;
  }
  DBusError err;
  dbus_error_init(&err);
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(conn_, msg, kCallTimeoutMs, &err);
  dbus_message_unref(msg);
  if (!reply) {
    Set(error, std::string("the notification service did not take it: ") + (err.message ? err.message : "no answer"));
    dbus_error_free(&err);
    return 0;
  }
  dbus_uint32_t id = 0;
  if (!dbus_message_get_args(reply, &err, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID)) {
    Set(error, std::string("unexpected answer from the notification service: ") +
                   (err.message ? err.message : "no id"));
    dbus_error_free(&err);
    id = 0;
  }
  dbus_message_unref(reply);
  return id;
}

}  // namespace sdk
