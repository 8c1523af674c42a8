#pragma once
// The one place that knows every screen: open and close by CanvasID, toasts, the rating prompt, and the
// level flow's view of the screens.

#include <string>

#include "foundation/SceneSingleton.h"
#include "gameplay/LevelScreens.h"

class UICanvas;
class CanvasCabin;
class CanvasGameplay;
class CanvasRatePerformance;
class CanvasStart;
class CanvasSetting;
class CanvasHairSalon;
class CanvasCurtain;
class CanvasLeaderBoard;
class CanvasEnd;
class CanvasSkinSalon;
class CanvasTutorial;
class CanvasLoading;
class CanvasInventory;
class CanvasDailyReward;
class CanvasOnlineRw;
class CanvasStylish;
class CanvasCustomize;
class CanvasOfferGold;
class CanvasOfferItem;
class CanvasSuggest;
class CanvasAchievement;
class CanvasXMas;
class CanvasInternet;
class MessagePopup;
namespace Orri::Rate {
class RateManager;
}

/// Screen manager of the game scene; every reference is wired when the scene is built. Once awake it is the
/// level flow's LevelScreens.
class UIManager : public SceneSingleton<UIManager>, public LevelScreens {
 public:
  vesk::Ref<CanvasCabin> canvasCabin;
  vesk::Ref<CanvasGameplay> canvasGameplay;
  vesk::Ref<CanvasRatePerformance> canvasRatePerformance;
  vesk::Ref<CanvasStart> canvasStart;
  vesk::Ref<CanvasSetting> canvasSetting;
  vesk::Ref<CanvasHairSalon> canvasHairSalon;
  vesk::Ref<CanvasCurtain> canvasCurtain;
  vesk::Ref<CanvasLeaderBoard> canvasLeaderBoard;
  vesk::Ref<CanvasEnd> canvasEnd;
  vesk::Ref<CanvasSkinSalon> canvasSkinSalon;
  vesk::Ref<CanvasTutorial> canvasTutorial;
  vesk::Ref<CanvasLoading> canvasLoading;
  vesk::Ref<CanvasInventory> canvasInventory;
  vesk::Ref<CanvasDailyReward> canvasDailyRw;
  vesk::Ref<CanvasOnlineRw> canvasOnlineRw;
  vesk::Ref<CanvasStylish> canvasStylish;
  vesk::Ref<CanvasCustomize> canvasCustomize;
  vesk::Ref<CanvasOfferGold> canvasOfferGold;
  vesk::Ref<CanvasOfferItem> canvasOfferItem;
  vesk::Ref<CanvasSuggest> canvasSuggest;
  vesk::Ref<CanvasAchievement> canvasAchievement;
  vesk::Ref<CanvasXMas> canvasEvent;
  vesk::Ref<CanvasInternet> canvasInternet;
  vesk::Ref<MessagePopup> msg;
  vesk::Ref<Orri::Rate::RateManager> ratePopup;
  /// The on-screen movement joystick's object, hidden and shown by several screens.
  vesk::Ref<vesk::GameObject> moveJoystick;

  /// Opens the screen of `id` (runs its OnOpen again when already open); None does nothing.
  void OpenCanvas(CanvasID id) override;
  void CloseCanvas(CanvasID id) override;
  /// The screen of `id`, or nothing for None and unknown values.
  UICanvas* EnumToRef(CanvasID id) const;
  /// A toast.
  void ShowMsg(const std::string& str) override;
  /// Hides the medium rectangle and shows the rating panel 1.5 s later, whatever screen is open then.
  void ShowRatePopup();
  static constexpr float kRatePopupDelay = 1.5f;

  void ShowJoystick(bool shown) override;
  bool IsSoundOn() const override;
  float ShoppingTimeLeft() const override;
  void HideShoppingHud() override;
  void ShowCoins(std::int32_t coins) override;
  void ResetInventory() override;
  void TutorialAtShelf() override;
  void StartCatwalkPhotos(bool rateStars) override;
  void StopCatwalkPhotos(bool rateStars) override;
  void LockPoses() override;
  std::string ChosenPose() const override;

  void Awake() override;
  void OnDestroy() override;
  /// Tells the player, once per episode, that progress could not be saved and why.
  void LateUpdate() override;

 private:
  int seenSaveNotices_ = 0;
};
