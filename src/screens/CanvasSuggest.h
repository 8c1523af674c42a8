#pragma once
// Style suggestions on the start screen: up to three unowned outfit packs or effects, each unlocked and
// worn at once after a rewarded ad.

#include <vector>

#include "catalogue/CustomStyleManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/UICanvas.h"

/// One suggested style.
class SuggestItem : public vesk::Component {
 public:
  SuggestItem() = default;
  SuggestItem(const SuggestItem&) = default;

  vesk::Ref<vesk::Button> rwBtn;
  vesk::Ref<vesk::GameObject> ownedImg;
  vesk::Ref<vesk::Text> nameTxt;
  vesk::Ref<vesk::Image> icon;
  StyleData thisStyle;

  void Setup(const StyleData& style);
  void OnClickReward();

 private:
  void Grant();
  bool wired_ = false;
};

/// The suggestion screen.
class CanvasSuggest : public UICanvas {
 public:
  CanvasSuggest() = default;
  CanvasSuggest(const CanvasSuggest&) = default;

  vesk::Ref<SuggestItem> itemPrefab;
  vesk::Ref<vesk::RectTransform> holder;
  vesk::Ref<CustomStyleManager> customData;

  void OnOpen() override;
  void OnClose() override;
  void Setup();
  void OnClickClose();

  /// The styles a suggestion may show: unowned, not titles, not won on the ladder or in events.
  static std::vector<const StyleData*> Candidates(const CustomStyleManager& table);
  /// The x of tile `index` of `count` tiles (one at 0; two at -150, 150; three at -310, 0, 310).
  static float TileX(int count, int index);
  /// The live tiles, in placing order.
  std::vector<SuggestItem*> Tiles() const;
};
