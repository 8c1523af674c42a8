#pragma once
// The screen between levels: coins, the meta-game buttons with their reward dots, the theme roulette,
// the 3-2-1-GO count-down and the start of the level; it also decides the automatic popups.

#include "catalogue/ThemeData.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/UICanvas.h"

/// The start screen. Closing it is the level start (bookkeeping and the level counter).
class CanvasStart : public UICanvas {
 public:
  CanvasStart() = default;
  CanvasStart(const CanvasStart&) = default;

  vesk::Ref<vesk::Text> themeTxt, goldTxt, countDownTxt;
  /// Time left to the next online reward.
  vesk::Ref<vesk::Text> onlineCdTxt;
  vesk::Ref<vesk::Button> startBtn, switchThemeBtn;
  /// Animator of the count-down text (state "CountDown").
  vesk::Ref<vesk::Animator> anim;
  vesk::Coroutine countDownCou;
  vesk::Ref<vesk::GameObject> dailyDot, onlineDot, dailyBtn, onlineBtn, stylishBtn, customBtn, stylishDot, achievementBtn,
      eventBtn;
  vesk::Ref<vesk::Image> themeIcon;
  /// Seconds before the level starts; 9999 while no theme is drawn.
  float countDown = 9999;
  /// The roulette has stopped: only then does `countDown` run.
  bool isChoseTheme = false;
  /// The map set-up running on the map manager.
  vesk::Coroutine startCou;

  /// Holiday styles the automatic event popup is about.
  static constexpr int kHolidayStyleIds[4] = {38, 39, 40, 41};
  static constexpr float kCountDownSeconds = 4.0f;
  static constexpr int kRouletteSteps = 50;
  static constexpr float kRouletteStepSeconds = 0.05f;

  void OnOpen() override;
  /// The level start: checkpoints, `playTime` + 1 and the "level_start" event.
  void OnClose() override;
  void Setup();
  /// Reward dots and, once a theme is drawn, the count-down to the level.
  void Update() override;
  /// Daily and online reward dots and the online count-down text.
  void CheckReward();

  void OnClickStart();
  void OnClickSwitchTheme();
  /// The switch-theme reward: a new roulette and a new map set-up instead of the level start.
  void OnSwitchThemeRewarded();
  void OnClickSetting();
  void OnClickInventory();
  void OnClickDaily();
  void OnClickOnline();
  void OnClickStylish();
  void OnClickCustom();
  void OnClickAchievement();
  void OnClickEvent();
  /// Developer button: opens the first network's ad inspector (no click sound).
  void OnClickTestSuite();

  /// Shows `stylishDot` while a star-ladder style is claimable (also called when the stylish screen closes).
  void CheckStylishClaim();
  /// Grants `value` coins at once and counts the coin text up to them.
  vesk::Task ie_GetGold(int value);
  /// Shows the rivals one by one.
  vesk::Task ie_ActivateEnemy();
  /// The roulette: draws the level's theme, spins the names, then starts the count-down.
  vesk::Task ie_SwitchTheme();
  /// "3", "2", "1", "GO".
  vesk::Task ie_CountDown();

  /// The progress checkpoint a level start logs for the level count before it is raised (0: none).
  static int LevelStartCheckpoint(int playTime);
  /// Whether the holiday event opens by itself at this level count (the style test aside).
  static bool HolidayDue(int playTime, int levelShowXmas, int showXmasInterval, int popupRewardInterval);
  /// Whether the suggestion opens by itself at this level count.
  static bool SuggestDue(int playTime, int popupRewardInterval);

 private:
  void StartLevel();
  void ShowTheme(const ThemeData& theme);
};
