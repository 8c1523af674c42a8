/*
 * Checks how the program decides whether it is online. HasInternetInterface judges only the list
 * it is given, which lets made-up interfaces take the place of real ones; DeviceHasInternet must
 * equal that rule applied to what ListInterfaces returns. InternetReachable follows the mode of
 * the Reachability service, which either forces an answer or falls back to the device's, so an
 * Application has to exist before that test can set a mode.
 */
#include "engine/net/Reachability.h"

#include <netinet/in.h>

#include <gtest/gtest.h>

#include "engine/core/Application.h"

using vesk::NetInterface;
using vesk::Reachability;

namespace {

// The three flags in a row are up, running and loopback. A family of 0 stands for an interface
// without an IP address.
NetInterface Iface(std::string name, bool up, bool running, bool loopback, int family, bool linkLocal = false) {
  NetInterface n;
  n.name = std::move(name);
  n.up = up;
  n.running = running;
  n.loopback = loopback;
  n.family = family;
  n.linkLocal = linkLocal;
  return n;
}

struct ReachCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::vector<NetInterface> interfaces;
  bool online;
};

class ReachabilityRule : public ::testing::TestWithParam<ReachCase> {};

// One qualifying interface is enough: in EthernetUp, lo is rejected as loopback but eth0 still
// makes the answer true.
TEST_P(ReachabilityRule, OnlyAnUpRoutableNonLoopbackInterfaceCounts) {
  EXPECT_EQ(Reachability::HasInternetInterface(GetParam().interfaces), GetParam().online);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReachabilityRule,
    ::testing::Values(
        ReachCase{"NoInterfaces", {}, false},
        ReachCase{"LoopbackOnly", {Iface("lo", true, true, true, AF_INET), Iface("lo", true, true, true, AF_INET6)}, false},
        ReachCase{"EthernetUp", {Iface("lo", true, true, true, AF_INET), Iface("eth0", true, true, false, AF_INET)}, true},
        ReachCase{"Ipv6GlobalOnly", {Iface("wlan0", true, true, false, AF_INET6)}, true},
        ReachCase{"AdministrativelyDown", {Iface("eth0", false, false, false, AF_INET)}, false},
        ReachCase{"CableUnplugged", {Iface("eth0", true, false, false, AF_INET)}, false},
        ReachCase{"LinkLocalOnly", {Iface("eth0", true, true, false, AF_INET6, true),
                                    Iface("eth0", true, true, false, AF_INET, true)}, false},
        ReachCase{"NoIpAddress", {Iface("eth0", true, true, false, 0)}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Reachability, ListedInterfacesIncludeLoopbackAsLoopback) {
  auto list = Reachability::ListInterfaces();
  for (const auto& i : list)
    if (i.name == "lo" && i.family != 0) EXPECT_TRUE(i.loopback);
  // The device answer is exactly the rule applied to the listing.
  EXPECT_EQ(Reachability::DeviceHasInternet(), Reachability::HasInternetInterface(list));
}

TEST(Reachability, SimulatedDeviceModeForcesTheAnswer) {
  vesk::ApplicationOptions o;
  o.dataDir = "/nonexistent-unused";
  o.consoleLog = false;
  vesk::Application app(o);
  auto& reach = app.Service<Reachability>();
  EXPECT_EQ(reach.GetMode(), Reachability::Mode::Device);
  reach.SetMode(Reachability::Mode::ForceOffline);
  EXPECT_FALSE(Reachability::InternetReachable());
  reach.SetMode(Reachability::Mode::ForceOnline);
  EXPECT_TRUE(Reachability::InternetReachable());
  reach.SetMode(Reachability::Mode::Device);
  // The machine's real state is unknown here, so the result is compared with the device's answer
  // and not with a fixed value.
  EXPECT_EQ(Reachability::InternetReachable(), Reachability::DeviceHasInternet());
}

TEST(Reachability, ParsesModeSettings) {
  EXPECT_EQ(Reachability::ParseMode("Offline"), Reachability::Mode::ForceOffline);
  EXPECT_EQ(Reachability::ParseMode("online"), Reachability::Mode::ForceOnline);
  EXPECT_EQ(Reachability::ParseMode("DEVICE"), Reachability::Mode::Device);
  EXPECT_FALSE(Reachability::ParseMode("sometimes").has_value());
}

}  // namespace
