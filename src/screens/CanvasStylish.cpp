#include "screens/CanvasStylish.h"

#include <algorithm>
#include <cmath>

#include "ads/NativeAdHandler.h"
#include "ads/VeskAdController.h"
#include "engine/ui/GridLayoutGroup.h"
#include "gameplay/PlayerController.h"
#include "progress/DataManager.h"
#include "screens/CanvasStart.h"
#include "screens/ScreenCommon.h"
#include "screens/StyleRewards.h"
#include "screens/UIManager.h"
#include "services/GAManager.h"

using Tolvar::Analytics::GAManager;
using namespace vesk;

namespace {

void Show(const Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

std::int32_t Stars() {
  const PlayerData* p = screens::Player();
  return p ? p->starEarn : 0;
}

Color FromHex(const std::string& hex) {
  auto byte = [&](int at) { return std::stoi(hex.substr(at, 2), nullptr, 16) / 255.0f; };
  return {byte(1), byte(3), byte(5), 1};
}

}  // namespace

// ---- row ----

float StylishItem::LineFill(std::int32_t required, std::int32_t stars) {
  const auto& ladder = starRqArray;
  auto at = std::find(ladder.begin(), ladder.end(), required);
  if (at == ladder.end()) {
    // Off the ladder (a changed table): the nearest rung stands in rather than read past the ends.
    at = std::min_element(ladder.begin(), ladder.end(),
                          [&](std::int32_t a, std::int32_t b) { return std::abs(a - required) < std::abs(b - required); });
    Debug::LogWarning("StylishItem: " + std::to_string(required) + " stars is not on the ladder; drawn as " +
                      std::to_string(*at));
  }
  const int k = static_cast<int>(at - ladder.begin());
  const double r = *at;
  const double p = k == 0 ? -5 : ladder[k - 1];
  const double q = k + 1 < static_cast<int>(ladder.size()) ? ladder[k + 1] : r;
  const double lo = std::ceil((p + r) / 2), hi = std::ceil((q + r) / 2);
  const double s = stars;
  if (s < lo) return 0;
  if (s < hi) return static_cast<float>(s > r ? (s - r) / (q - r) + 0.5 : (s - lo) / (r - lo) * 0.5);
  return 1;
}

std::string StylishItem::TitleColour(std::int32_t required) {
  switch (required) {
    case 5: return "#FFFFFF";
    case 50: return "#9BFD38";
    case 100: return "#EDFF2D";
    case 175: return "#ED88FD";
    case 275: return "#F57358";
    default: return "#F8D04F";
  }
}

void StylishItem::DisableAll() {
  for (const Ref<GameObject>* go : {&bgDark, &titBg, &check, &titShadow, &iconShadow, &starShadow, &bgIcon}) Show(*go, false);
  if (claimBtn) claimBtn->gameObject()->SetActive(false);
  if (icon) icon->gameObject()->SetActive(false);
}

void StylishItem::Setup(int index_, const StyleData& style) {
  index = index_;
  thisData = style;
  DisableAll();
  Show(bgDark, index % 2 == 0);
  screens::SetText(starTxt.get(), std::to_string(style.starRequired));
  const bool title = style.type == StyleType::Title;
  if (!title) {
    if (icon) {
      icon->gameObject()->SetActive(true);
      icon->sprite = screens::SpriteOf(style.icon);
    }
    Show(bgIcon, true);
    Show(namePanel, true);
    screens::SetText(nameTxt.get(), style.name);
  } else {
    Show(titBg, true);
    Show(bgIcon, false);
    Show(namePanel, false);
    screens::SetText(titTxt.get(), style.titTxt);
    if (titTxt) titTxt->color = FromHex(TitleColour(style.starRequired));
  }
  if (!wired_ && claimBtn) {
    wired_ = true;
    Ref<StylishItem> self(this);
    claimBtn->onClick.AddListener([self] {
      if (self) self->OnClickClaim();
    });
  }
  SetupUI();
}

void StylishItem::SetLine() {
  if (lineLight) lineLight->SetFillAmount(LineFill(thisData.starRequired, Stars()));
}

void StylishItem::SetupUI() {
  const bool reached = Stars() >= thisData.starRequired;
  if (claimBtn) claimBtn->gameObject()->SetActive(reached && thisData.type != StyleType::Title);
  // Each shadow dims the part this row shows (the title plate or the picture).
  const bool title = thisData.type == StyleType::Title;
  Show(titShadow, !reached && title);
  Show(iconShadow, !reached && !title);
  Show(starShadow, !reached);
  SetLine();
  const bool owned = screens::OwnsStyle(thisData.styleId);
  if (owned && claimBtn) claimBtn->gameObject()->SetActive(false);
  Show(check, owned);
}

void StylishItem::OnClickClaim() {
  screens::PlayClick();
  // A second press of a claimed row, or a press before the stars are there, grants nothing.
  if (thisData.type == StyleType::Title || Stars() < thisData.starRequired || screens::OwnsStyle(thisData.styleId)) {
    SetupUI();
    return;
  }
  screens::OwnStyle(thisData.styleId);
  UIManager* ui = UIManager::ins.get();
  if (CanvasStylish* screen = ui ? ui->canvasStylish.get() : nullptr) {
    Show(screen->popupRw, true);
    if (screen->iconPoup) screen->iconPoup->sprite = screens::SpriteOf(thisData.icon);
  }
  screens::WearStyle(thisData);
  if (ui) ui->ShowMsg("Reward received successfully");
  GAManager::LogEvent("claim_stylish_pack", "star_required", thisData.starRequired);
  SetupUI();
  if (!screens::Save()) Debug::LogWarning("StylishItem: style " + std::to_string(thisData.styleId) + " is not saved yet");
}

// ---- screen ----

float CanvasStylish::ScrollY(std::int32_t stars) {
  const auto n = std::count_if(StylishItem::starRqArray.begin(), StylishItem::starRqArray.end(),
                               [&](std::int32_t v) { return v < stars; });
  return 4023.0f - kRowHeight * (static_cast<float>(n) - 1);
}

void CanvasStylish::OnOpen() {
  UICanvas::OnOpen();
  screens::PopupOverStart(true);
  if (PlayerController* pc = PlayerController::ins.get()) pc->SetupTitle();
  if (!isInit) {
    isInit = true;
    Setup();
  } else {
    UpdateUI();
  }
  NativeAdHandler::ShowParent(false);
  screens::Ads()->ShowBannerAd(true, false);
}

void CanvasStylish::Setup() {
  if (!contentHolder || !itemPrefab || !endItemPrefab || !styleData) {
    Debug::LogError("CanvasStylish: the ladder has no list, row templates or style table");
    return;
  }
  if (auto* grid = contentHolder->gameObject()->GetComponent<GridLayoutGroup>())
    grid->cellSize = {contentHolder->rect().width, kRowHeight};
  screens::SetText(starTxt.get(), std::to_string(Stars()));
  std::vector<const StyleData*> rows;
  for (const StyleData& s : styleData->styleList)
    if (s.currency == Currency::Event) rows.push_back(&s);
  for (size_t i = 0; i < rows.size(); ++i) {
    StylishItem* tmpl = i + 1 == rows.size() ? endItemPrefab.get() : itemPrefab.get();
    GameObject* go = Instantiate(tmpl->gameObject(), contentHolder.get());
    go->SetActive(true);
    go->transform()->SetAsFirstSibling();
    go->transform()->SetLocalScale({1, 1, 1});
    auto* row = go->GetComponent<StylishItem>();
    listItem.push_back(row);
    row->Setup(static_cast<int>(i), *rows[i]);
  }
  // Sized now rather than at the next layout pass, so the scroll position below is inside the list.
  Vector2 size = contentHolder->sizeDelta();
  contentHolder->SetSizeDelta({size.x, kRowHeight * static_cast<float>(rows.size())});
  AdjustContentScroll();
}

void CanvasStylish::UpdateUI() {
  screens::SetText(starTxt.get(), std::to_string(Stars()));
  for (auto& row : listItem)
    if (row) row->SetupUI();
  AdjustContentScroll();
}

void CanvasStylish::AdjustContentScroll() {
  if (contentHolder) contentHolder->SetAnchoredPosition({0, ScrollY(Stars())});
}

void CanvasStylish::OnClose() {
  UICanvas::OnClose();
  screens::PopupOverStart(false);
}

void CanvasStylish::OnClickYes() {
  screens::PlayClick();
  Show(popupRw, false);
}

void CanvasStylish::OnClickCustomize() {
  screens::PlayClick();
  Show(popupRw, false);
  if (UIManager* ui = UIManager::ins.get()) {
    ui->CloseCanvas(CanvasID::CanvasStylish);
    ui->OpenCanvas(CanvasID::CanvasCustomize);
  }
}

void CanvasStylish::OnClickClose() {
  screens::PlayClick();
  UIManager* ui = UIManager::ins.get();
  if (ui)
    ui->CloseCanvas(CanvasID::CanvasStylish);
  else
    OnClose();
  if (ui && ui->canvasStart) ui->canvasStart->CheckStylishClaim();
  if (NativeAdHandler::HasInstance() && NativeAdHandler::Instance()->isShowNative) NativeAdHandler::ShowParent(true);
  VeskAdController* ads = screens::Ads();
  ads->ShowInterAd("click_close_stylish", nullptr);
  ads->ShowBannerAd(true, true);
}
