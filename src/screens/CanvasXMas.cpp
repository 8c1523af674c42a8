#include "screens/CanvasXMas.h"

#include <algorithm>

#include "ads/NativeAdHandler.h"
#include "ads/VeskAdController.h"
#include "screens/CanvasStart.h"
#include "screens/ScreenCommon.h"
#include "screens/StyleRewards.h"
#include "screens/UIManager.h"
#include "services/GAManager.h"

using Tolvar::Analytics::GAManager;
using namespace vesk;

namespace {

XmasCount* CountOf(std::int32_t id) {
  PlayerData* p = screens::Player();
  if (!p) return nullptr;
  auto it = std::find_if(p->listXmasCount.begin(), p->listXmasCount.end(), [&](const XmasCount& c) { return c.id == id; });
  return it == p->listXmasCount.end() ? nullptr : &*it;
}

void ShowState(XMasItem& tile, std::int32_t count) {
  const bool done = count >= XMasItem::kAdsNeeded;
  if (tile.tryitBtn) tile.tryitBtn->gameObject()->SetActive(done);
  if (tile.rwBtn) tile.rwBtn->gameObject()->SetActive(!done);
  screens::SetText(tile.countTxt.get(), std::to_string(std::clamp(count, 0, XMasItem::kAdsNeeded)) + "/2");
}

}  // namespace

// ---- tile ----

void XMasItem::Setup(const StyleData& style) {
  styleData = style;
  thisId = style.styleId;
  if (icon) icon->sprite = screens::SpriteOf(style.icon);
  if (!wired_) {
    wired_ = true;
    Ref<XMasItem> self(this);
    if (rwBtn)
      rwBtn->onClick.AddListener([self] {
        if (self) self->OnClickRw();
      });
    if (tryitBtn)
      tryitBtn->onClick.AddListener([self] {
        if (self) self->OnClickTryit();
      });
  }
  if (XmasCount* c = CountOf(thisId)) {
    ShowState(*this, c->count);
    return;
  }
  if (PlayerData* p = screens::Player()) {
    p->listXmasCount.push_back({thisId, 0});
    if (!screens::Save()) Debug::LogWarning("XMasItem: the holiday count of " + std::to_string(thisId) + " is not saved yet");
  }
  ShowState(*this, 0);
}

void XMasItem::OnClickRw() {
  screens::PlayClick();
  Ref<XMasItem> self(this);
  screens::Ads()->ShowRewardedAd(
      "xmas_rw_item",
      [self] {
        if (self) self->Grant();
      },
      nullptr);
}

void XMasItem::Grant() {
  XmasCount* c = CountOf(thisId);
  if (!c) {
    PlayerData* p = screens::Player();
    if (!p) return;
    p->listXmasCount.push_back({thisId, 0});
    c = &p->listXmasCount.back();
  }
  if (c->count <= 0) {
    c->count = 1;
  } else {
    c->count = kAdsNeeded;
    screens::OwnStyle(thisId);  // once, however often the tile pays
  }
  if (!screens::Save()) Debug::LogWarning("XMasItem: holiday style " + std::to_string(thisId) + " progress is not saved yet");
  ShowState(*this, c->count);
  GAManager::LogEvent("xmas_rw_item", "id", std::to_string(thisId));
}

void XMasItem::OnClickTryit() {
  screens::PlayClick();
  if (!screens::OwnsStyle(thisId)) return;
  screens::WearOutfit(styleData);
  if (!screens::Save()) Debug::LogWarning("XMasItem: the holiday outfit is worn but not saved yet");
  if (UIManager* ui = UIManager::ins.get()) ui->CloseCanvas(CanvasID::CanvasEvent);
}

// ---- screen ----

void CanvasXMas::OnOpen() {
  UICanvas::OnOpen();
  screens::PopupOverStart(true);
  NativeAdHandler::ShowParent(false);
  screens::Ads()->ShowBannerAd(true, false);
  if (XmasGroup) XmasGroup->SetActive(true);
  const CustomStyleManager* table = styleData ? styleData.get() : screens::Styles();
  const bool first = !isOpened;
  isOpened = true;
  for (int i = 0; i < kStyles; ++i) {
    const StyleData* s = table ? table->GetStyleData(kFirstStyle + i) : nullptr;
    if (!s) {
      if (first) Debug::LogError("CanvasXMas: the style table has no holiday style " + std::to_string(kFirstStyle + i));
      continue;
    }
    AchieModel* model = i < static_cast<int>(listModel.size()) ? listModel[i].get() : nullptr;
    // Dressed on the first opening; again later only if closing early cut that short (hiding the group
    // ends its wearing before the pieces had loaded).
    if (model && (first || !model->IsWearing(*s))) model->WearPlayerPreset(s);
    if (first && i < static_cast<int>(listXmasItem.size()) && listXmasItem[i]) listXmasItem[i]->Setup(*s);
  }
  // Each tile's picture stands in for its preview character where the scene has none.
  for (size_t i = 0; i < listXmasItem.size(); ++i)
    if (XMasItem* tile = listXmasItem[i].get(); tile && tile->icon)
      tile->icon->gameObject()->SetActive(i >= listModel.size() || !listModel[i]);
  StartCoroutine(ie_Pose());
}

Task CanvasXMas::ie_Pose() {
  Ref<CanvasXMas> self(this);
  co_await WaitForSeconds{0.5f};
  if (!self) co_return;
  for (auto& m : self->listModel)
    if (m) m->ChangeAnim();
}

void CanvasXMas::OnClose() {
  UICanvas::OnClose();
  screens::PopupOverStart(false);
  if (XmasGroup) XmasGroup->SetActive(false);
}

void CanvasXMas::OncClickClose() {
  screens::PlayClick();
  VeskAdController* ads = screens::Ads();
  ads->ShowInterAd("click_close_event", nullptr);
  ads->ShowBannerAd(true, true);
  UIManager* ui = UIManager::ins.get();
  if (ui && ui->canvasStart && ui->canvasStart->IsOpen()) NativeAdHandler::ShowParent(true);
  if (ui) ui->CloseCanvas(CanvasID::CanvasEvent);
}
