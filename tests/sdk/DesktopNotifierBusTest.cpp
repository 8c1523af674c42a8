// The desktop display over a private session bus: a bus daemon of the test's own and a stand-in
// notification service in a child process that records what it was asked to show.

#include <dbus/dbus.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "sdk/DesktopNotifier.h"
#include "support/TestApp.h"

namespace {

namespace fs = std::filesystem;

bool WaitFor(const std::function<bool()>& cond) {
  for (int i = 0; i < 200; ++i) {
    if (cond()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// The child: owns the notification name and answers one Notify by writing the summary and body to `out`.
[[noreturn]] void ServeOneNotify(const std::string& address, const fs::path& out) {
  DBusError err;
  dbus_error_init(&err);
  DBusConnection* c = dbus_connection_open_private(address.c_str(), &err);
  if (!c || !dbus_bus_register(c, &err)) _exit(2);
  if (dbus_bus_request_name(c, sdk::DesktopNotifier::kService, DBUS_NAME_FLAG_DO_NOT_QUEUE, &err) !=
      DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER)
    _exit(3);
  { std::ofstream(out.string() + ".ready") << "ready"; }
  for (int i = 0; i < 500; ++i) {
    dbus_connection_read_write(c, 20);
    while (DBusMessage* m = dbus_connection_pop_message(c)) {
      if (dbus_message_is_method_call(m, sdk::DesktopNotifier::kService, "Notify")) {
        DBusMessageIter it;
        dbus_message_iter_init(m, &it);
        const char* s[5] = {};
        for (int k = 0; k < 5; ++k) {
          if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_STRING) dbus_message_iter_get_basic(&it, &s[k]);
          dbus_message_iter_next(&it);
        }
        std::ofstream(out) << s[0] << "|" << s[3] << "|" << s[4];
        DBusMessage* reply = dbus_message_new_method_return(m);
        dbus_uint32_t id = 42;
        dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
        dbus_connection_send(c, reply, nullptr);
        dbus_connection_flush(c);
        dbus_message_unref(reply);
        dbus_message_unref(m);
        _exit(0);
      }
      dbus_message_unref(m);
    }
  }
  _exit(4);
}

TEST(DesktopNotifierBus, ShowsThroughTheNotificationServiceOnTheSessionBus) {
  vesk::test::TempDir dir;
  const fs::path socket = dir.path() / "bus";
  const std::string address = "unix:path=" + socket.string();
  pid_t daemon = fork();
  ASSERT_GE(daemon, 0);
  if (daemon == 0) {
    const std::string addressArg = "--address=" + address;
    execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", addressArg.c_str(),
           static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_TRUE(WaitFor([&] { return fs::exists(socket); })) << "dbus-daemon did not start (is it installed?)";

  const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string keep = saved ? saved : "";
  setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);

  std::string why;
  EXPECT_EQ(sdk::DesktopNotifier::Connect(&why), nullptr) << "nobody serves notifications yet";
  EXPECT_NE(why.find("no notification service"), std::string::npos) << why;

  const fs::path out = dir.path() / "shown.txt";
  pid_t server = fork();
  ASSERT_GE(server, 0);
  if (server == 0) ServeOneNotify(address, out);
  ASSERT_TRUE(WaitFor([&] { return fs::exists(out.string() + ".ready"); }));

  auto notifier = sdk::DesktopNotifier::Connect(&why);
  ASSERT_NE(notifier, nullptr) << why;
  std::string error;
  EXPECT_EQ(notifier->Show("Vesk Runway", "default", "Victory is yours!", "Let\xE2\x80\x99s play", &error), 42u) << error;
  int status = 0;
  waitpid(server, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "Vesk Runway|Victory is yours!|Let\xE2\x80\x99s play");

  // The service gone: a show fails and says so.
  EXPECT_EQ(notifier->Show("Vesk Runway", "default", "again", "", &error), 0u);
  EXPECT_FALSE(error.empty());

  notifier.reset();
  kill(daemon, SIGTERM);
  waitpid(daemon, &status, 0);
  if (saved)
    setenv("DBUS_SESSION_BUS_ADDRESS", keep.c_str(), 1);
  else
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
