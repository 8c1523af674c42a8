// Losing the connection in the real game scene: the no-internet screen covers the game while the settings
// require the internet, its button leads to the network settings while still offline, and the screen goes
// away on the first check that finds the connection again; `simulate` plays on once the device is back.

#include <gtest/gtest.h>

#include <sstream>

#include "ads/VeskAdController.h"
#include "cli/Simulate.h"
#include "engine/net/Launcher.h"
#include "engine/net/Reachability.h"
#include "engine/ui/UI.h"
#include "foundation/InternetCheck.h"
#include "foundation/Utility.h"
#include "gameplay/GameSceneFixture.h"
#include "screens/CanvasInternet.h"
#include "services/GameSettings.h"

namespace {

using gameplay_test::GameSceneTest;
using vesk::Reachability;

class Connectivity : public GameSceneTest {
 protected:
  void SetOnline(bool online) {
    app->Service<Reachability>().SetMode(online ? Reachability::Mode::ForceOnline : Reachability::Mode::ForceOffline);
  }
  vesk::Button* RetryButton() {
    for (vesk::Button* b : ui->canvasInternet->GetComponentsInChildren<vesk::Button>(true))
      if (b->gameObject()->name == "CloseButton") return b;
    return nullptr;
  }
  int NoInternetLines() { return app->log().Count("InternetConnectionCheck: no internet connection"); }
};

TEST_F(Connectivity, OfflineCoversTheGameUntilTheConnectionReturns) {
  CanvasInternet* screen = ui->canvasInternet.get();
  ASSERT_TRUE(screen);
  InternetCheck* check = screen->interCheck.get();
  ASSERT_TRUE(check) << "the game scene holds the connectivity check and the screen knows it";
  ASSERT_TRUE(Tolvar::GameSettings::Instance()->is_require_internet);
  ASSERT_TRUE(ui->canvasStart->IsOpen());
  app->RunFor(6.0f);
  EXPECT_FALSE(screen->IsOpen()) << "online: nothing to show";
  EXPECT_EQ(NoInternetLines(), 0);

  SetOnline(false);
  app->RunFor(5.2f);
  EXPECT_TRUE(screen->IsOpen());
  EXPECT_TRUE(check->popupShowing);
  EXPECT_FALSE(VeskAdController::Instance()->mrecShown) << "the medium rectangle gives way";
  EXPECT_FALSE(vesk::ui::Click(ui->canvasStart->startBtn.get())) << "the start button is covered";

  // Still offline: the button leads to the network settings and the screen stays.
  std::vector<std::string> launched;
  {
    vesk::ScopedLaunchHook hook([&](const std::vector<std::string>& argv, std::string&) {
      launched = argv;
      return true;
    });
    ASSERT_TRUE(vesk::ui::Click(RetryButton()));
  }
  EXPECT_EQ(launched, Utility::wifiSettingsCommand);
  EXPECT_TRUE(screen->IsOpen());
  const int linesWhileOffline = NoInternetLines();
  app->RunFor(5.0f);
  EXPECT_GT(NoInternetLines(), linesWhileOffline) << "the check goes on while offline";

  SetOnline(true);
  app->RunFor(5.0f);
  EXPECT_FALSE(screen->IsOpen()) << "the first check that finds the connection closes the screen";
  EXPECT_FALSE(check->popupShowing);
  EXPECT_TRUE(vesk::ui::Click(ui->canvasStart->startBtn.get())) << "the game can be played again";
}

TEST_F(Connectivity, TheRetryButtonClosesTheScreenOnceOnlineAndANewOutageOpensItAgain) {
  CanvasInternet* screen = ui->canvasInternet.get();
  SetOnline(false);
  app->RunFor(6.0f);
  ASSERT_TRUE(screen->IsOpen());
  SetOnline(true);
  int launches = 0;
  vesk::ScopedLaunchHook hook([&](const std::vector<std::string>&, std::string&) { return ++launches, true; });
  ASSERT_TRUE(vesk::ui::Click(RetryButton()));
  EXPECT_FALSE(screen->IsOpen());
  EXPECT_EQ(launches, 0);
  EXPECT_FALSE(screen->interCheck->popupShowing);
  SetOnline(false);
  app->RunFor(5.0f);
  EXPECT_TRUE(screen->IsOpen()) << "the flag was cleared, so the next outage shows the screen again";
}

TEST_F(Connectivity, WithoutTheRequirementOfflineOnlyLogs) {
  Tolvar::GameSettings::Instance()->is_require_internet = false;
  SetOnline(false);
  app->RunFor(6.5f);
  EXPECT_FALSE(ui->canvasInternet->IsOpen());
  EXPECT_GE(NoInternetLines(), 1);
  EXPECT_TRUE(vesk::ui::Click(ui->canvasStart->startBtn.get()));
  Tolvar::GameSettings::Instance()->is_require_internet = true;
}

struct SimResult {
  int exitCode;
  std::string out, err;
};

SimResult SimulateOffline(std::optional<double> offlineFor, bool offline, const std::filesystem::path& dir) {
  vesk::cli::SimulateOptions o;
  o.levels = 1;
  o.seed = 2;
  o.dataDir = dir;
  o.startTime = 1767225600.0;
  o.progress = false;
  o.offline = offline;
  o.offlineFor = offlineFor;
  std::ostringstream out, err;
  const int rc = vesk::cli::RunSimulate(o, out, err);
  return {rc, out.str(), err.str()};
}

TEST(SimulateConnectivity, AnOfflineRunStopsAtTheNoInternetScreenAndAShortOutagePlaysOn) {
  {
    vesk::test::TempDir dir;
    SimResult r = SimulateOffline(std::nullopt, true, dir.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("CanvasInternet"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("simulated 0 level(s)"), std::string::npos) << r.out;
  }
  {
    vesk::test::TempDir dir;
    SimResult r = SimulateOffline(40.0, false, dir.path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("simulated 1 level(s)"), std::string::npos) << r.out;
  }
}

}  // namespace
