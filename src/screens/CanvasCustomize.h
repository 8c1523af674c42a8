#pragma once
// The customize screen: the outfit pack and the effect every level starts with, chosen from the owned
// styles (advertisement-priced ones unlock on their tile); each grid has a default tile that removes the
// choice. The player behind the screen wears the choice at once and turns slowly to show it.

#include <vector>

#include "catalogue/CustomStyleManager.h"
#include "catalogue/StyleData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/UICanvas.h"

/// One style tile (or one of the two default tiles).
class CustomizeItem : public vesk::Component {
 public:
  CustomizeItem() = default;
  CustomizeItem(const CustomizeItem&) = default;

  enum class Kind { Style, DefaultPreset, DefaultEffect };

  vesk::Ref<vesk::GameObject> lockIcon, checkBg, unlockTxt, unlockAchieTxt, unlockXMasTxt;
  vesk::Ref<vesk::Button> rwBtn, iconBtn;
  vesk::Ref<vesk::Image> icon;
  vesk::Ref<vesk::Text> nameTxt;
  StyleData thisStyle;
  Kind kind = Kind::Style;

  void Setup(const StyleData& style);
  void SetupUI();
  void DisableAll();
  void OnClickIcon();
  void OnClickDefaultPreset();
  void OnClickDefaultEffect();
  void OnClickReward();
  bool IsOwned() const;
  bool Checked() const { return checkBg && checkBg->activeSelf(); }

 private:
  void GrantReward();
  bool wired_ = false;
};

/// The customize screen.
class CanvasCustomize : public UICanvas {
 public:
  CanvasCustomize() = default;
  CanvasCustomize(const CanvasCustomize&) = default;

  /// Width the grid's columns take; a wider scroll view centres them.
  static constexpr float kGridWidth = 765;
  static constexpr float kGridMargin = 20;
  /// Degrees a second the player turns while the screen is open.
  static constexpr float kTurnSpeed = 45;

  vesk::Ref<CustomStyleManager> styleData;
  vesk::Ref<vesk::Transform> modelTab, effectTab;
  vesk::Ref<vesk::GameObject> redBgModel, redBgEffect;
  vesk::Ref<vesk::RectTransform> modelHolder, effectHolder;
  vesk::Ref<vesk::GameObject> modelScrollView, effectScrollView;
  vesk::Ref<CustomizeItem> itemPrefab;
  StyleData currentOutfit, currentEffect;
  std::vector<vesk::Ref<CustomizeItem>> customModelList, customEffectList;
  bool isInit = false;

  void OnOpen() override;
  void OnClose() override;
  void Update() override;
  /// Where the camera looks at the player from while the screen is open (local to the player; the
  /// player stands in the upper half, above the grids).
  static constexpr vesk::Vector3 kPreviewCamPos{0, 1.5f, 4.2f};
  static constexpr vesk::Vector3 kPreviewCamEuler{23, 180, 0};
  void Setup();
  void UpdateUI();
  void OnChangeTab(bool isModel);
  void OnClickClose();

  /// Clears the chosen mark of every tile of the outfit (`model`) or effect grid.
  void ClearChecks(bool model);
  /// Puts the owned styles first in both grids (after the default tile), each part in table order.
  void OrderTiles();

 private:
  void Preview(bool on);
  float turned_ = 0;
  bool previewing_ = false;
  vesk::Vector3 camPos_;
  vesk::Quaternion camRot_;
};
