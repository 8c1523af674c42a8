#pragma once
// The star ladder: one row per ladder style (titles, outfit packs, effects) with its star requirement;
// reaching a pack's or effect's requirement lets the player claim it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/CustomStyleManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/UICanvas.h"

/// One ladder row.
class StylishItem : public vesk::Component {
 public:
  StylishItem() = default;
  StylishItem(const StylishItem&) = default;

  /// The star requirements of the ladder, lowest first.
  static constexpr std::array<std::int32_t, 16> starRqArray{5,   30,  50,  75,  100, 125, 150, 175,
                                                            200, 225, 250, 275, 325, 375, 450, 500};

  vesk::Ref<vesk::GameObject> bgDark, titBg, check, titShadow, iconShadow, starShadow, bgIcon, namePanel;
  vesk::Ref<vesk::Button> claimBtn;
  vesk::Ref<vesk::Text> titTxt, starTxt, nameTxt;
  vesk::Ref<vesk::Image> icon, lineLight;
  StyleData thisData;
  int index = 0;

  void Setup(int index, const StyleData& style);
  void SetupUI();
  void DisableAll();
  void OnClickClaim();

  /// How far the progress line of a row needing `required` stars is filled at `stars` (0 to 1). A
  /// requirement off the ladder is placed at the nearest ladder value (logged).
  static float LineFill(std::int32_t required, std::int32_t stars);
  /// The colour code of a title row needing `required` stars.
  static std::string TitleColour(std::int32_t required);

 private:
  void SetLine();
  bool wired_ = false;
};

/// The star ladder screen.
class CanvasStylish : public UICanvas {
 public:
  CanvasStylish() = default;
  CanvasStylish(const CanvasStylish&) = default;

  static constexpr float kRowHeight = 300;

  /// The style table of the star ladder (the start screen's claim dot reads it too).
  vesk::Ref<CustomStyleManager> styleData;
  vesk::Ref<StylishItem> itemPrefab, endItemPrefab;
  vesk::Ref<vesk::RectTransform> contentHolder;
  vesk::Ref<vesk::GameObject> popupRw;
  vesk::Ref<vesk::Image> iconPoup;
  vesk::Ref<vesk::Text> starTxt;
  bool isInit = false;
  std::vector<vesk::Ref<StylishItem>> listItem;

  void OnOpen() override;
  void OnClose() override;
  void Setup();
  void UpdateUI();
  void AdjustContentScroll();
  void OnClickCustomize();
  void OnClickYes();
  void OnClickClose();

  /// The list container's y for `stars` earned.
  static float ScrollY(std::int32_t stars);
};
