/*
 * Drives the InternetCheck component through simulated outages and counts what it asks the
 * surrounding game to do. The fixture replaces the component's hooks with lambdas that bump
 * counters or return flags, and forces the Reachability service online or offline. Tests then
 * advance time and compare the counters, the popup flag and the log. A last test covers the
 * connection check and the Wi-Fi settings launch in Utility.
 */
#include "foundation/InternetCheck.h"

#include <gtest/gtest.h>

#include "engine/net/Launcher.h"
#include "engine/net/Reachability.h"
#include "foundation/Utility.h"

using vesk::Application;
using vesk::GameObject;
using vesk::Reachability;

namespace {

class InternetCheckTest : public ::testing::Test {
 protected:
  static vesk::ApplicationOptions Options() {
    vesk::ApplicationOptions o;
    o.dataDir = "/nonexistent-unused";
    o.consoleLog = false;
    return o;
  }
  // Declared ahead of the other members so that the engine exists before SetUp asks it for
  // services and objects.
  Application app{Options()};
  int opened = 0, closed = 0, mrecHidden = 0;
  bool managerExists = true, requireInternet = true;
  InternetCheck* check = nullptr;

  // Hooks and reachability are set before the component is created, so it meets the fakes from its
  // first moment. The lambdas read the flags through this when called, which lets a test change
  // managerExists or requireInternet after SetUp has run.
  void SetUp() override {
    auto& h = InternetCheck::hooks();
    h.screenManagerExists = [this] { return managerExists; };
    h.openNoInternetScreen = [this] { ++opened; };
    h.closeNoInternetScreen = [this] { ++closed; };
    h.hideMrec = [this] { ++mrecHidden; };
    h.isRequireInternet = [this] { return requireInternet; };
    SetOnline(false);
    check = GameObject::Create("InternetCheck")->AddComponent<InternetCheck>();
  }
  void SetOnline(bool online) {
    app.Service<Reachability>().SetMode(online ? Reachability::Mode::ForceOnline : Reachability::Mode::ForceOffline);
  }
  int NoInternetLines() { return app.log().Count("InternetConnectionCheck: no internet connection"); }
  void Run(float s) { app.RunFor(s, 0.05f); }
};

// The checks fall at about 1 s and 6 s. The runs end at 0.9, 1.1 and 6.1 s, giving 0, 1 and 2 log
// lines.
TEST_F(InternetCheckTest, FirstCheckAfterOneSecondThenEveryCountdown) {
  Run(0.9f);
  EXPECT_EQ(NoInternetLines(), 0);
  Run(0.2f);
  EXPECT_EQ(NoInternetLines(), 1);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(mrecHidden, 1);
  EXPECT_TRUE(check->popupShowing);
  Run(5.0f);
  EXPECT_EQ(NoInternetLines(), 2);
  EXPECT_EQ(opened, 1) << "the screen is not opened twice";
}

TEST_F(InternetCheckTest, ComingBackOnlineClosesTheScreen) {
  Run(1.1f);
  ASSERT_EQ(opened, 1);
  // Reachability is polled, so the change is noticed at the next check near 6 s, within the run
  // that ends at 6.1 s. The later outage is likewise picked up near 11 s.
  SetOnline(true);
  Run(5.0f);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(check->popupShowing);
  SetOnline(false);
  Run(5.0f);
  EXPECT_EQ(opened, 2) << "a new outage opens it again";
}

struct Gate {
  const char* name;
  bool managerExists;
  bool requireInternet;
};

// Inherits the fixture's hooks and counters, and adds one Gate as the parameter. Each row switches
// off one of the two conditions for opening the screen.
class InternetCheckGate : public InternetCheckTest, public ::testing::WithParamInterface<Gate> {};

TEST_P(InternetCheckGate, OfflineWithoutManagerOrRequirementOnlyLogs) {
  managerExists = GetParam().managerExists;
  requireInternet = GetParam().requireInternet;
  // 6.5 s spans the checks at about 1 s and 6 s, hence two log lines although nothing is opened or
  // hidden.
  Run(6.5f);
  EXPECT_EQ(NoInternetLines(), 2);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(mrecHidden, 0);
  EXPECT_FALSE(check->popupShowing);
}

INSTANTIATE_TEST_SUITE_P(Cases, InternetCheckGate,
                         ::testing::Values(Gate{"NoScreenManager", false, true}, Gate{"NotRequired", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Utility, CheckInternetRealFollowsReachabilityAndWifiSettingsLaunch) {
  vesk::ApplicationOptions o;
  o.dataDir = "/nonexistent-unused";
  o.consoleLog = false;
  Application app(o);
  app.Service<Reachability>().SetMode(Reachability::Mode::ForceOffline);
  EXPECT_FALSE(Utility::CheckInternetReal());
  app.Service<Reachability>().SetMode(Reachability::Mode::ForceOnline);
  EXPECT_TRUE(Utility::CheckInternetReal());

  std::vector<std::string> launched;
  {
    // The hook stands in for starting a process: it receives the argument list and its return
    // value decides success. It lasts until the end of the block, so the next block can install a
    // failing one.
    vesk::ScopedLaunchHook hook([&](const std::vector<std::string>& argv, std::string&) {
      launched = argv;
      return true;
    });
    EXPECT_TRUE(Utility::OpenWiFiSettings());
  }
  EXPECT_EQ(launched, Utility::wifiSettingsCommand);
  {
    // The comma expression fills the error text first and then returns false. That text must reach
    // the log after the method's prefix.
    vesk::ScopedLaunchHook hook([](const std::vector<std::string>&, std::string& e) { return e = "not installed", false; });
    EXPECT_FALSE(Utility::OpenWiFiSettings());
  }
  EXPECT_TRUE(app.log().ContainsFragment("Utility:OpenWiFiSettings: not installed"));
}

}  // namespace
