#pragma once
// Achievements: one tab per theme; three first places in a theme unlock its reward style, claimed once
// and then tried on from here.

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/CustomStyleManager.h"
#include "catalogue/EnumDefine.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/AchieModel.h"
#include "screens/UICanvas.h"

class CanvasAchievement;
class GrupButtonTheme;

/// One theme tab; its theme name and reward style are scene data.
class TapButtonTheme : public vesk::Component {
 public:
  TapButtonTheme() = default;
  TapButtonTheme(const TapButtonTheme&) = default;

  vesk::Ref<CanvasAchievement> canvasAchievement;
  vesk::Ref<GrupButtonTheme> tapGrup;
  vesk::Ref<vesk::Text> textTheme;
  vesk::Ref<vesk::Image> img;
  std::string idButton;  // a ThemePool name
  std::int32_t idStyle = 0;

  void HandleClick();
};

/// The tab group: keeps one tab selected.
class GrupButtonTheme : public vesk::Component {
 public:
  GrupButtonTheme() = default;
  GrupButtonTheme(const GrupButtonTheme&) = default;

  vesk::Color btnSelected{1, 1, 1, 1}, btnUnselected{1, 1, 1, 1};
  std::vector<vesk::Ref<TapButtonTheme>> tapButtons;
  vesk::Ref<TapButtonTheme> sellectTap;

  void Start() override;
  void OnTapSelect(TapButtonTheme* button);
};

/// The achievements screen.
class CanvasAchievement : public UICanvas {
 public:
  CanvasAchievement() = default;
  CanvasAchievement(const CanvasAchievement&) = default;

  /// Wins that unlock a theme's reward; the track's count is set one past it once claimed.
  static constexpr std::int32_t kWinsNeeded = 3, kClaimed = 4;

  vesk::Ref<vesk::Button> btnTryIt, btnReward;
  vesk::Ref<GrupButtonTheme> grupButtonTheme;
  ThemePool chosenTheme = ThemePool::Modern;
  vesk::Ref<CustomStyleManager> cus;
  vesk::Ref<vesk::Text> themeTxt, trackTxt;
  vesk::Ref<vesk::Image> fillTrackImg;
  vesk::Ref<AchieModel> achiMo;
  vesk::Ref<vesk::GameObject> achiCam;
  /// The reward style's picture, shown where the scene has no preview character; its area is where the
  /// preview camera draws.
  vesk::Ref<vesk::Image> rewardIcon;

  void Start() override;
  void OnOpen() override;
  void OnClose() override;
  void OnClickTryItButton();
  void OnClickRewardButton();
  void OnClickClose();
  /// Shows `tab`'s theme: its track, fill, buttons and preview (true when the tab names a theme).
  bool ShowTab(const TapButtonTheme& tab);

 private:
  void AddListenButtonTheme();
  const StyleData* RewardStyle() const;
  bool listening_ = false;
};
