// The reachability probe: one attempt against a loopback service that listens or does not, the worker's
// answer following the service while the frame only reads it, and what a probe setting may say.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/net/Reachability.h"

namespace {

using vesk::ProbeTarget;
using vesk::Reachability;

/// A TCP listener on 127.0.0.1 at a free port (the kernel answers the handshake from its backlog).
class Listener {
 public:
  Listener() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    listen(fd_, 16);
  }
  ~Listener() { Close(); }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  ProbeTarget Target() const { return {"127.0.0.1", std::to_string(port_)}; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

template <class Pred>
bool WaitFor(Pred pred, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return pred();
}

TEST(ReachabilityProbe, OneAttemptIsAcceptedByAListeningServiceOnly) {
  Listener open;
  std::string why;
  EXPECT_TRUE(Reachability::ProbeOnce(open.Target(), 1.0, &why)) << why;
  const ProbeTarget closed = open.Target();
  open.Close();
  EXPECT_FALSE(Reachability::ProbeOnce(closed, 1.0, &why));
  EXPECT_NE(why.find("connect to 127.0.0.1:" + closed.port), std::string::npos) << why;
}

TEST(ReachabilityProbe, TheDevicesAnswerFollowsTheProbeWithoutTheFrameWaiting) {
  vesk::ApplicationOptions o;
  o.dataDir = "/nonexistent-unused";
  o.consoleLog = false;
  vesk::Application app(o);
  auto& reach = app.Service<Reachability>();
  ASSERT_EQ(reach.GetMode(), Reachability::Mode::Device) << "the wall clock: the real device";
  EXPECT_FALSE(reach.LastProbe().has_value());

  auto listener = std::make_unique<Listener>();
  reach.StartProbe(listener->Target(), 0.05, 0.5);
  ASSERT_TRUE(WaitFor([&] { return reach.LastProbe() == true; }, 5));
  EXPECT_EQ(reach.IsInternetReachable(), Reachability::DeviceHasInternet());

  listener.reset();  // the service goes away
  ASSERT_TRUE(WaitFor([&] { return reach.LastProbe() == false; }, 5));
  EXPECT_FALSE(reach.IsInternetReachable());
  reach.SetMode(Reachability::Mode::ForceOnline);
  EXPECT_TRUE(reach.IsInternetReachable()) << "a forced answer wins over the probe";
  reach.SetMode(Reachability::Mode::Device);

  reach.StopProbe();
  EXPECT_FALSE(reach.LastProbe().has_value());
  EXPECT_EQ(reach.IsInternetReachable(), Reachability::DeviceHasInternet()) << "the interfaces alone again";
}

TEST(ReachabilityProbe, ParsesTheProbeSetting) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    const char* port;
  };
  const Case cases[] = {
      {"192.0.2.1:443", true, "192.0.2.1", "443"},
      {"status.example:80", true, "status.example", "80"},
      {"[2001:db8::1]:8080", true, "2001:db8::1", "8080"},
      {"192.0.2.1", false, "", ""},
      {":443", false, "", ""},
      {"host:0", false, "", ""},
      {"host:65536", false, "", ""},
      {"host:http", false, "", ""},
      {"2001:db8::1:80", false, "", ""},
      {"bad host;rm:80", false, "", ""},
  };
  for (const Case& c : cases) {
    std::string why;
    auto t = Reachability::ParseProbe(c.text, &why);
    EXPECT_EQ(t.has_value(), c.ok) << c.text;
    if (t) {
      EXPECT_EQ(t->host, c.host) << c.text;
      EXPECT_EQ(t->port, c.port) << c.text;
    } else {
      EXPECT_FALSE(why.empty()) << c.text;
    }
  }
}

}  // namespace
