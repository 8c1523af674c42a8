#pragma once
// The holiday event: four holiday outfit packs, each owned after two rewarded ads, shown on four
// preview characters.

#include <cstdint>
#include <vector>

#include "catalogue/CustomStyleManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/AchieModel.h"
#include "screens/UICanvas.h"

/// One holiday tile.
class XMasItem : public vesk::Component {
 public:
  XMasItem() = default;
  XMasItem(const XMasItem&) = default;

  static constexpr std::int32_t kAdsNeeded = 2;

  vesk::Ref<vesk::Button> rwBtn, tryitBtn;
  vesk::Ref<vesk::Text> countTxt;
  vesk::Ref<vesk::Image> icon;
  std::int32_t thisId = 0;
  StyleData styleData;

  void Setup(const StyleData& style);
  void OnClickRw();
  void OnClickTryit();

 private:
  void Grant();
  bool wired_ = false;
};

/// The holiday event screen (opened as the event screen).
class CanvasXMas : public UICanvas {
 public:
  CanvasXMas() = default;
  CanvasXMas(const CanvasXMas&) = default;

  /// The holiday packs are the styles kFirstStyle to kFirstStyle + 3.
  static constexpr std::int32_t kFirstStyle = 38, kStyles = 4;

  vesk::Ref<CustomStyleManager> styleData;
  std::vector<vesk::Ref<AchieModel>> listModel;
  std::vector<vesk::Ref<XMasItem>> listXmasItem;
  vesk::Ref<vesk::GameObject> XmasGroup;
  bool isOpened = false;

  void OnOpen() override;
  void OnClose() override;
  void OncClickClose();

 private:
  vesk::Task ie_Pose();
};
