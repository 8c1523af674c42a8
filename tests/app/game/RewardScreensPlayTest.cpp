// The reward screens and the rating panel in the real window, reached through the normal input: the
// rating panel with its feedback area, the daily calendar and the online gift with its count-down. The
// PNGs stay in <build>/tests/screens/<test>/.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "desktop/Screenshot.h"
#include "desktop/Window.h"
#include "desktop/game/Play.h"
#include "sdk/LocalNotifications.h"
#include "ShotSupport.h"
#include "support/TestApp.h"

namespace vesk::desktop {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

bool Mint(Pixel p) { return p.g > 190 && p.r < 190 && p.b > 150 && p.g - p.r > 50; }
bool Gold(Pixel p) { return p.r > 200 && p.g > 150 && p.b < 120; }
bool Lilac(Pixel p) { return p.r > 170 && p.g > 150 && p.g < 205 && p.b > 220; }

class RewardScreensPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!OpenProbeWindow(&why)) GTEST_SKIP() << "no display and no offscreen driver: " << why;
    shots = FreshShotDir();
  }
  Shot Load(const std::string& name) { return LoadShot(shots, name, /*requireMeta=*/false); }
  fs::path shots;
  test::TempDir data;
};

TEST_F(RewardScreensPlay, RatingPanelDailyCalendarAndOnlineCountDown) {
  // The prompt is due at the very first level here, and the settings allow it.
  std::ofstream(data.path() / "GameSettings.json") << R"({"level_show_rate": 1, "show_rate_off_country": true})";
  const std::string script = R"(auto-click CanvasTutorial.blackPanel
speed 4
wait-until-text Welcome to the show T=90
speed 1
click FirstLoading.PolicyBox
click FirstLoading.ConfirmButton
speed 4
wait-until-screen CanvasStart 90
speed 1
wait-until-text ENJOYING VESK RUNWAY T=10
wait 0.5
screenshot rate_panel
click RateManager.Star3
wait 0.5
screenshot rate_feedback
click RateManager.SubmitButton
wait 0.6
click CanvasStart.DailyButton
wait-until-screen CanvasDailyReward 5
wait 0.5
screenshot daily
watch-ads
click CanvasDailyReward.ClaimButton
wait 0.5
screenshot daily_watching
wait-until-text CONGRATULATIONS T=15
wait 0.5
screenshot daily_claimed
click CanvasDailyReward.CloseButton
wait 0.6
click CanvasStart.DailyButton
wait-until-screen CanvasDailyReward 5
wait 1.5
screenshot daily_after
click CanvasDailyReward.CloseButton
wait 0.6
click CanvasStart.OnlineButton
wait-until-screen CanvasOnlineRw 5
wait 0.5
screenshot online
)";
  const fs::path file = data.path() / "rewards.play";
  std::ofstream(file) << script;
  PlayOptions o;
  o.scriptFile = file.string();
  o.screenshotDir = shots.string();
  o.dataDir = data.path().string();
  o.seed = 3;
  o.audio = true;
  ASSERT_EQ(RunPlay(o), 0);

  // Closing the window quit the game: the leave time was saved and the reminders were set.
  std::ifstream saved(data.path() / "player_data.json");
  ASSERT_TRUE(saved) << "the last good save";
  const Json record = Json::parse(saved);
  EXPECT_GT(record["onlineQuitTrack"].get<long>(), 1700000000L);
  EXPECT_EQ(record["listRemindNoti"].size(), 12u);
  sdk::NotificationState notes;
  std::string error;
  ASSERT_TRUE(sdk::LocalNotifications::ReadState(data.path(), notes, error)) << error;
  int reminders = 0;
  for (const auto& n : notes.scheduled) reminders += n.notification.title == "Hey Long time no see" ? 1 : 0;
  EXPECT_EQ(reminders, 1);
  // The welcome burst (no level was started): each one either still waits or has been delivered.
  int welcome = 0;
  for (const auto& n : notes.scheduled) welcome += n.notification.title == "Woww Greattt" ? 1 : 0;
  for (const auto& f : notes.fired) {
    welcome += f.title == "Woww Greattt" ? 1 : 0;
    EXPECT_FALSE(f.whileAway) << f.title << " fell due while the game ran";
  }
  EXPECT_EQ(welcome, 1);

  const Shot rate = Load("rate_panel");
  const Json* star = rate.Drawn("buttons", "RatePanel/Panel/Container/StarRow/Star1");
  ASSERT_NE(star, nullptr);
  EXPECT_LT(Share(rate.image, TruncatedBox((*star)["pixels"]), Gold), 0.05) << "no star is lit before a press";
  EXPECT_TRUE(rate.HasText("ENJOYING VESK RUNWAY?"));

  const Shot feedback = Load("rate_feedback");
  for (int i = 1; i <= 5; ++i) {
    const Json* s = feedback.Drawn("buttons", "StarRow/Star" + std::to_string(i));
    ASSERT_NE(s, nullptr) << i;
    const double gold = Share(feedback.image, TruncatedBox((*s)["pixels"]), Gold);
    if (i <= 3)
      EXPECT_GT(gold, 0.2) << "star " << i << " is lit";
    else
      EXPECT_LT(gold, 0.05) << "star " << i << " stays dark";
  }
  EXPECT_TRUE(feedback.HasText("What would make the show better?"));
  EXPECT_FALSE(feedback.HasText("ENJOYING VESK RUNWAY?")) << "the title gives way to the feedback area";

  const Shot daily = Load("daily");
  EXPECT_TRUE(daily.HasText("DAILY REWARD"));
  const Json* claim = daily.Drawn("buttons", "Main/Day1/ClaimButton");
  ASSERT_NE(claim, nullptr) << "day 1 is claimable at the first launch";
  EXPECT_GT(Share(daily.image, TruncatedBox((*claim)["pixels"]), Pink), 0.4);
  EXPECT_EQ(daily.Drawn("buttons", "Main/Day2/ClaimButton"), nullptr) << "day 2 is a day away";
  EXPECT_TRUE(daily.HasText("23:5")) << "day 2 counts down from just under a day";

  // The claim goes through a rewarded ad watched to its end; the reward waits for the ad's own callback.
  const Shot watching = Load("daily_watching");
  EXPECT_TRUE(watching.HasText("TEST ADVERTISEMENT"));
  EXPECT_TRUE(watching.HasText("Reward in"));
  EXPECT_FALSE(watching.HasText("CONGRATULATIONS!")) << "nothing is paid while the ad plays";
  const Shot claimed = Load("daily_claimed");
  EXPECT_FALSE(claimed.HasText("TEST ADVERTISEMENT")) << "the ad was closed";
  EXPECT_TRUE(claimed.HasText("CONGRATULATIONS!"));
  EXPECT_TRUE(claimed.HasText("+100 coins, 1 item"));
  EXPECT_EQ(claimed.Drawn("buttons", "Main/Day1/ClaimButton"), nullptr) << "the calendar gave way";
  const Shot after = Load("daily_after");
  EXPECT_EQ(after.Drawn("buttons", "Main/Day1/ClaimButton"), nullptr) << "day 1 cannot be claimed twice";
  const Json* received = after.Text("RECEIVED");
  ASSERT_NE(received, nullptr) << "day 1 shows as received";
  EXPECT_GT(Share(after.image, TruncatedBox((*received)["pixels"]), Mint), 0.3) << "on its mint band";
  const Json* tick = after.Text("\xE2\x9C\x93");
  ASSERT_NE(tick, nullptr) << "the first check mark";
  EXPECT_GT(Share(after.image, TruncatedBox((*tick)["pixels"]), Mint), 0.2);
  EXPECT_NE(after.Text("200"), nullptr) << "the coin count has counted up the 100 coins of day 1";

  const Shot online = Load("online");
  EXPECT_TRUE(online.HasText("NEXT GIFT IN"));
  EXPECT_TRUE(online.HasText("01:")) << "the first gift is under two minutes away";
  const Json* gift = online.Text("GIFT 1");
  ASSERT_NE(gift, nullptr) << "the first gift's picture";
  EXPECT_GT(Share(online.image, TruncatedBox((*gift)["pixels"]), Pink), 0.4) << "drawn on its pink box";
  EXPECT_EQ(online.Text("GIFT 2"), nullptr);
  const Json* step = online.Text("1");
  ASSERT_NE(step, nullptr);
  EXPECT_GT(Share(online.image, TruncatedBox((*step)["pixels"]), Lilac), 0.3) << "step 1 unclaimed: no check mark";
  EXPECT_FALSE(online.HasText("RECEIVED!"));
}

}  // namespace
}  // namespace vesk::desktop
