// The start screen: what it shows by level count, the automatic popups, the level start's bookkeeping,
// the coin count-up, the roulette and count-down, and the switch-theme reward.

#include <algorithm>

#include "foundation/GameHelper.h"
#include "screens/CanvasStylish.h"
#include "screens/LoopFixture.h"

namespace {

using screens_test::LoopTest;
using Tolvar::Analytics::GAManager;
using namespace vesk;

// Tests that open the screen fill the save through P() first, because what it shows and which
// popup comes up are decided from those values at opening.
class StartScreen : public LoopTest {
 protected:
  CanvasStart* start() { return ui->canvasStart.get(); }
  void Open() { ui->OpenCanvas(CanvasID::CanvasStart); }
};

// The meta flag stands for all four star-ladder buttons at once, since they appear together; the
// daily and online buttons each follow their own counter.
struct VisibilityCase {
  int playTime, dailyRwCount, onlineRwCount;
  bool meta, daily, online;
};

TEST_F(StartScreen, ButtonsFollowTheLevelCountAndTheRewardCounters) {
  const VisibilityCase cases[] = {
      {0, 0, 2, false, true, true},   // before the first level: no star-ladder buttons
      {3, 6, 20, true, true, true},   // last daily reward and last online reward still to come
      {3, 7, 21, true, false, false}, // every daily (7) and online (21) reward taken
  };
  // The start canvas stays open between rows: closing it would begin a level and raise playTime.
  // Each Open() call has to work the visibility out again from the new counters.
  for (const auto& c : cases) {
    // The number tells the rows apart in a failure message: they give 0, 306 and 307.
    SCOPED_TRACE(c.playTime * 100 + c.dailyRwCount);
    P().playTime = c.playTime;
    P().dailyRwCount = c.dailyRwCount;
    P().onlineRwCount = c.onlineRwCount;
    Open();
    for (const auto* btn : {&start()->stylishBtn, &start()->customBtn, &start()->eventBtn, &start()->achievementBtn})
      EXPECT_EQ(Shown(*btn), c.meta) << (*btn)->name;
    EXPECT_EQ(Shown(start()->dailyBtn), c.daily);
    EXPECT_EQ(Shown(start()->onlineBtn), c.online);
    EXPECT_EQ(start()->themeTxt->text, "THEME");
    EXPECT_TRUE(Shown(start()->startBtn->gameObject()));
    EXPECT_FALSE(Shown(start()->switchThemeBtn->gameObject()));
    // With playTime 3 the opening counts towards level 4, which is due for the holiday event, so
    // that popup is put away before the next row.
    ui->CloseCanvas(CanvasID::CanvasEvent);
  }
}

// ownsHolidayStyles chooses between owning all of styles 38 to 41 and owning 38 alone.
struct PopupCase {
  int playTime;
  bool ownsHolidayStyles;
  bool event, suggest;
};

// The two popups read the count differently: the event looks at playTime + 1, the suggestion at
// playTime itself. So playTime 3 opens the event for 4, while the suggestion stays away because 3,
// though a multiple of 3, is under the minimum of 4. At playTime 12 the event would need 13 to be
// a multiple of 4, which leaves the suggestion alone.
TEST_F(StartScreen, HolidayAndSuggestionOpenByLevelCountWithTheDefaults) {
  // Defaults: level_show_xmas 4, show_xmas_interval 4, popup_reward_interval 3.
  const PopupCase cases[] = {
      {0, false, false, false},  // the first opening: nothing
      {3, false, true, false},   // 4 is a multiple of 4, not of 3
      {6, false, false, true},   // 6 is a multiple of 3 and at least 4
      {7, false, true, false},   // 8: a multiple of 4, not of 3
      {7, true, false, false},   // every holiday style owned
      {11, false, false, false}, // 12 is a multiple of 4 and of 3: no event
      {12, false, false, true},  // the suggestion comes at 12 itself
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.playTime);
    P().playTime = c.playTime;
    // Owning 38 alone must not hold the event back; it stays closed only once none of the four
    // styles is left to get.
    P().listStyleOwned = c.ownsHolidayStyles ? std::vector<int>{38, 39, 40, 41} : std::vector<int>{38};
    // The event count keeps growing over the whole loop, so each row compares it with the value
    // taken just before its own opening.
    const int shownBefore = GAManager::Count("xmasEvent_auto_show");
    Open();
    EXPECT_EQ(ui->canvasEvent->IsOpen(), c.event);
    EXPECT_EQ(GAManager::Count("xmasEvent_auto_show") - shownBefore, c.event ? 1 : 0);
    EXPECT_EQ(ui->canvasSuggest->IsOpen(), c.suggest);
    // Both popups are closed so that one left open by this row can't pass for a popup opened by
    // the next.
    ui->CloseCanvas(CanvasID::CanvasEvent);
    ui->CloseCanvas(CanvasID::CanvasSuggest);
  }
}

// The daily reward has to be open before the start screen is, and playTime 6 is a count at which
// the suggestion is due.
TEST_F(StartScreen, TheSuggestionClosesAnOpenDailyReward) {
  P().playTime = 6;
  ui->OpenCanvas(CanvasID::CanvasDailyReward);
  Open();
  EXPECT_TRUE(ui->canvasSuggest->IsOpen());
  EXPECT_FALSE(ui->canvasDailyRw->IsOpen());
}

TEST_F(StartScreen, AnIntervalOfZeroIsNeverAMultiple) {
  // A zero interval needs its own answer, since a remainder by 0 is undefined in C++. A zero event
  // interval means the event is never due. A zero popup interval means no level is given up to the
  // suggestion, so playTime 7 still opens the event for 8, a multiple of 4.
  EXPECT_FALSE(CanvasStart::HolidayDue(7, 4, 0, 3));
  EXPECT_TRUE(CanvasStart::HolidayDue(7, 4, 4, 0));
  EXPECT_FALSE(CanvasStart::SuggestDue(6, 0));
  EXPECT_FALSE(CanvasStart::HolidayDue(2, 4, 3, 5)) << "3 is below level_show_xmas - 1";
}

TEST_F(StartScreen, LevelStartLogsTheCheckpointOfTheCountBeforeRaisingIt) {
  // Counts without a checkpoint of their own, such as 6 and 11, give 0, so the table pairs the
  // milestones with neighbours that must stay silent.
  const std::pair<int, int> cases[] = {{0, 0},  {1, 12}, {2, 13},  {5, 16},  {6, 0},
                                       {10, 17}, {11, 0}, {15, 18}, {20, 19}, {21, 0}};
  for (auto [playTime, checkpoint] : cases) EXPECT_EQ(CanvasStart::LevelStartCheckpoint(playTime), checkpoint) << playTime;

  P().playTime = 10;
  P().coin = 345;
  Open();
  // Closing the start canvas is what begins the level. The checkpoint must be looked up while the
  // count is still 10, which gives 17; raised first, the count would be 11, which has no
  // checkpoint.
  ui->CloseCanvas(CanvasID::CanvasStart);
  EXPECT_EQ(GAManager::Count("checkpoint_01_17"), 1);
  EXPECT_EQ(P().playTime, 11);
  const auto& events = GAManager::Events();
  // The search runs from the newest event backwards, so it finds the latest level_start even if
  // earlier ones were logged.
  auto it = std::find_if(events.rbegin(), events.rend(), [](const auto& e) { return e.name == "level_start"; });
  ASSERT_NE(it, events.rend());
  // Event parameters are compared as text, and the key must match letter for letter.
  EXPECT_EQ(it->Param("curent_gold"), "345");
  // The raised count is on disk at once.
  DataManager reread;
  // A second DataManager shares no memory with the running game, so the value it reports can only
  // come from what was saved.
  reread.LoadData();
  EXPECT_EQ(reread.playerData.playTime, 11);
}

TEST_F(StartScreen, CoinCountUpOfThirtyStaysThenJumpsToTheNewTotal) {
  P().coin = 100;
  Open();
  EXPECT_EQ(start()->goldTxt->text, "100");
  // The coroutine runs up to its first wait inside this call, which is why the grant can be
  // checked before a single frame has passed. Only the text lags behind the balance.
  start()->StartCoroutine(start()->ie_GetGold(30));
  EXPECT_EQ(P().coin, 130) << "granted at once";
  std::vector<std::string> seen;
  app->RunUntil(
      [&] {
        // Every poll records the text, so the list holds the whole sequence of what was shown,
        // repeats included, and its length also measures how long the count-up took.
        seen.push_back(start()->goldTxt->text);
        return start()->goldTxt->text == "130";
      },
      5);
  // This has to hold before the next check, which leaves out the last entry on the assumption that
  // it is the final total.
  ASSERT_EQ(seen.back(), "130");
  // 30 / 50 is 0: every step before the end shows the old balance.
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end() - 1, [](const std::string& s) { return s == "100"; }));
  EXPECT_GT(seen.size(), 60u) << "a second of waiting and 50 steps";
  DataManager reread;
  reread.LoadData();
  EXPECT_EQ(reread.playerData.coin, 130);
}

TEST_F(StartScreen, StartDrawsAThemeCountsThreeTwoOneGoAndStartsTheLevel) {
  P().playTime = 0;
  // The rivals are switched off first so that their staggered return after opening can be seen.
  // The checks fall at about 0.95, 1.15 and 1.65 s: the first rival comes back between the first
  // two, the fifth between the last two.
  for (auto& e : enemies->enemyList) e->gameObject()->SetActive(false);
  Open();
  // The rivals come back one by one: none before a second, all within 1 + 5 x 0.1 s.
  app->RunFor(0.95f);
  EXPECT_FALSE(enemies->enemyList[0]->gameObject()->activeSelf());
  app->RunFor(0.2f);
  EXPECT_TRUE(enemies->enemyList[0]->gameObject()->activeSelf());
  EXPECT_FALSE(enemies->enemyList[4]->gameObject()->activeSelf());
  app->RunFor(0.5f);
  EXPECT_TRUE(enemies->enemyList[4]->gameObject()->activeSelf());

  ASSERT_TRUE(Click(start()->startBtn));
  EXPECT_EQ(GAManager::Count("checkpoint_01_02"), 1);
  // The first level locks interstitials for the longer first delay; with playTime 2, Start uses
  // inter_ad_countdown instead.
  EXPECT_EQ(ads->interLockSeconds, settings->inter_ad_first_delay);
  EXPECT_FALSE(Shown(start()->startBtn->gameObject()));
  EXPECT_TRUE(Shown(start()->switchThemeBtn->gameObject()));
  EXPECT_FALSE(Click(start()->switchThemeBtn)) << "not clickable while the roulette spins";
  std::vector<std::string> names, digits;
  const double roulette = SecondsUntil(
      [&] {
        // A name is added only when it differs from the one before, so the size counts visible
        // changes and not frames.
        if (names.empty() || names.back() != start()->themeTxt->text) names.push_back(start()->themeTxt->text);
        return start()->isChoseTheme;
      },
      5);
  // The roulette makes 50 draws 0.05 s apart, which is 2.5 s; the tolerance leaves room for waits
  // that end on whole frames.
  EXPECT_NEAR(roulette, 50 * 0.05, 0.2);
  EXPECT_GT(names.size(), 10u) << "the names spin";
  // The name the roulette stops on must be the theme the map really uses, not just the last one
  // drawn for show.
  EXPECT_EQ(start()->themeTxt->text, ToString(map->currentTheme.theme));
  EXPECT_TRUE(start()->switchThemeBtn->interactable);
  EXPECT_TRUE(Shown(start()->countDownTxt->gameObject()));
  const double countDown = SecondsUntil(
      [&] {
        const std::string& d = start()->countDownTxt->text;
        // The empty text before the first digit and repeated frames are skipped, leaving one entry
        // for each value shown.
        if (!d.empty() && (digits.empty() || digits.back() != d)) digits.push_back(d);
        return ui->canvasGameplay->IsOpen();
      },
      6);
  // Four texts of one second each, GO included, make the 4 s before the gameplay screen opens.
  EXPECT_NEAR(countDown, 4.0, 0.1);
  EXPECT_EQ(digits, (std::vector<std::string>{"3", "2", "1", "GO"}));
  EXPECT_FALSE(start()->IsOpen());
  EXPECT_EQ(P().playTime, 1);
  EXPECT_TRUE(stick->gameObject()->activeSelf());
  // The door rises over a second, then the rivals shop.
  EXPECT_FALSE(enemies->enemyList[0]->isActive);
  // The extra 0.1 s lets the one-second rise finish, so that the door's end height and the start
  // of the rivals can be checked together.
  app->RunFor(1.1f);
  EXPECT_NEAR(map->door->localPosition().y, 0.5f, 1e-3f);
  EXPECT_TRUE(enemies->enemyList[0]->isActive);
}

// The ad service is not told to grant the reward here, so the tap leaves only a request and an
// analytics event. No game time passes between the end of the roulette and the tap, so the full 4
// s must still follow.
TEST_F(StartScreen, SwitchThemeWithoutAnAdKeepsTheCountDown) {
  P().playTime = 2;
  Open();
  ASSERT_TRUE(Click(start()->startBtn));
  EXPECT_EQ(ads->interLockSeconds, settings->inter_ad_countdown);
  ASSERT_TRUE(app->RunUntil([&] { return start()->isChoseTheme; }, 5));
  ASSERT_TRUE(Click(start()->switchThemeBtn));
  EXPECT_EQ(ads->rewardedRequests.back(), "click_switch_theme");
  EXPECT_EQ(GAManager::Count("switch_theme"), 1);
  EXPECT_NEAR(SecondsUntil([&] { return ui->canvasGameplay->IsOpen(); }, 6), 4.0, 0.1);
}

TEST_F(StartScreen, SwitchThemeRewardSpinsAgainBeforeTheLevelStarts) {
  P().playTime = 2;
  // The reward arrives within the click itself, so its effects can be checked right after the tap
  // without running a frame.
  ads->grantRewardedAtOnce = true;
  Open();
  ASSERT_TRUE(Click(start()->startBtn));
  ASSERT_TRUE(app->RunUntil([&] { return start()->isChoseTheme; }, 5));
  // At 1.5 s the count-down has 4 - 1.5 = 2.5 s left. If it were not stopped by the reward, it
  // would open the gameplay screen while the new roulette was still ending.
  app->RunFor(1.5f);  // "2" is showing
  ASSERT_TRUE(Click(start()->switchThemeBtn));
  EXPECT_FALSE(start()->isChoseTheme);
  EXPECT_EQ(start()->countDownTxt->text, "");
  EXPECT_FALSE(start()->switchThemeBtn->interactable);
  // A full roulette and a full count-down again.
  EXPECT_NEAR(SecondsUntil([&] { return ui->canvasGameplay->IsOpen(); }, 10), 2.5 + 4.0, 0.25);
  // A count-down that survived the switch could begin the level twice and raise the count to 4.
  EXPECT_EQ(P().playTime, 3) << "one level start";
}

TEST_F(StartScreen, StylishDotMarksAClaimableStarLadderStyle) {
  auto* styles = GameObject::Create("Styles")->AddComponent<CustomStyleManager>();
  ui->canvasStylish->styleData = styles;
  StyleData pack;
  pack.type = StyleType::OutfitPack;
  pack.currency = Currency::Event;
  pack.styleId = 7;
  pack.starRequired = 10;
  StyleData title = pack;
  title.type = StyleType::Title;
  title.styleId = 8;
  title.starRequired = 0;  // titles never light the dot
  // The title comes first and needs 0 stars, so every row can afford it. The dot staying dark at 9
  // stars shows that the title is passed over while the outfit pack after it is still examined.
  styles->styleList = {title, pack};
  P().playTime = 1;
  struct Case {
    int stars;
    bool owned, dot;
  };
  // The star limit is inclusive: with 10 required, 9 leaves the dot dark and 10 lights it. In the
  // last row 50 stars are plenty, but a style already owned leaves nothing to claim.
  for (const Case c : {Case{9, false, false}, Case{10, false, true}, Case{50, true, false}}) {
    P().starEarn = c.stars;
    P().listStyleOwned = c.owned ? std::vector<int>{7} : std::vector<int>{};
    start()->CheckStylishClaim();
    EXPECT_EQ(start()->stylishDot->activeSelf(), c.dot) << c.stars;
  }
}

TEST_F(StartScreen, RewardDotsAndTheOnlineCountDown) {
  const int now = GameHelper::CurrentTimeInSecond();
  P().dailyRwCount = 2;
  // With two daily rewards taken, the next falls due two days of 86400 s after the first login,
  // which is this very second. The comparison is strict, so the dot waits until that moment has
  // passed.
  P().firstTimeLogin = now - 2 * 86400;  // due exactly now: not yet
  P().onlineRwCount = 2;
  P().onlineRwTrack = now;  // next online reward in 2 minutes
  Open();
  app->Step(1.0f / 60);
  EXPECT_FALSE(start()->dailyDot->activeSelf());
  EXPECT_FALSE(start()->onlineDot->activeSelf());
  EXPECT_TRUE(start()->onlineCdTxt->gameObject()->activeSelf());
  EXPECT_EQ(start()->onlineCdTxt->text, "02:00");
  // 121 s is one more than the two minutes of the online wait and also moves past the daily
  // moment, so one jump lights both dots. The cast is unchecked and depends on the fixture running
  // with a simulated clock.
  static_cast<SimulatedDeviceClock&>(app->deviceClock()).Advance(121);
  app->Step(1.0f / 60);
  EXPECT_TRUE(start()->dailyDot->activeSelf());
  EXPECT_TRUE(start()->onlineDot->activeSelf());
  EXPECT_FALSE(start()->onlineCdTxt->gameObject()->activeSelf());
}

TEST_F(StartScreen, MetaButtonsOpenTheirScreens) {
  // One level played is enough to show the star-ladder buttons, yet neither popup is due: 2 is not
  // a multiple of 4, and 1 is not a multiple of 3.
  P().playTime = 1;
  Open();
  struct Case {
    const char* button;
    CanvasID opens;
    const char* event;
  };
  // A null event means that only the opening of the screen is checked for that button.
  const Case cases[] = {{"DailyButton", CanvasID::CanvasDailyReward, "dailyRW_click"},
                        {"OnlineButton", CanvasID::CanvasOnlineReward, "onlineRW_click"},
                        {"InventoryButton", CanvasID::CanvasInventory, "inventory_click"},
                        {"StylishButton", CanvasID::CanvasStylish, nullptr},
                        {"CustomButton", CanvasID::CanvasCustomize, nullptr},
                        {"AchievementButton", CanvasID::CanvasAchievement, nullptr},
                        {"EventButton", CanvasID::CanvasEvent, "xmasEvent_click"},
                        {"SettingButton", CanvasID::CanvasSetting, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    Button* b = ButtonNamed(start(), c.button);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(Click(b));
    EXPECT_TRUE(ui->EnumToRef(c.opens)->IsOpen());
    if (c.event) EXPECT_EQ(GAManager::Count(c.event), 1);
    // The screen is closed again so that it can't cover the button clicked in the next pass.
    ui->CloseCanvas(c.opens);
  }
}

}  // namespace
