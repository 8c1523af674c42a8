#pragma once
// The one place that knows every screen: open and close by CanvasID, toasts, the rating prompt.

#include <string>

#include "foundation/SceneSingleton.h"
#include "screens/CanvasID.h"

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

/// Screen manager of the game scene; every reference is wired when the scene is built.
class UIManager : public SceneSingleton<UIManager> {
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
  void OpenCanvas(CanvasID id);
  void CloseCanvas(CanvasID id);
  /// The screen of `id`, or nothing for None and unknown values.
  UICanvas* EnumToRef(CanvasID id) const;
  /// A toast.
  void ShowMsg(const std::string& str);
  /// Hides the medium rectangle and shows the rating panel 1.5 s later, whatever screen is open then.
  void ShowRatePopup();
  static constexpr float kRatePopupDelay = 1.5f;

  void Awake() override;
  /// Tells the player, once per episode, that progress could not be saved and why.
  void LateUpdate() override;

 private:
  int seenSaveNotices_ = 0;
};
