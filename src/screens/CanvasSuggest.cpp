#include "screens/CanvasSuggest.h"

#include <algorithm>

#include "ads/VeskAdController.h"
#include "engine/core/Random.h"
#include "screens/ScreenCommon.h"
#include "screens/StyleRewards.h"
#include "screens/UIManager.h"
#include "services/GAManager.h"

using Tolvar::Analytics::GAManager;
using namespace vesk;

// ---- tile ----

void SuggestItem::Setup(const StyleData& style) {
  thisStyle = style;
  if (rwBtn) rwBtn->gameObject()->SetActive(true);
  if (ownedImg) ownedImg->SetActive(false);
  if (icon) icon->sprite = screens::SpriteOf(style.icon);
  screens::SetText(nameTxt.get(), style.name);
  if (!wired_ && rwBtn) {
    wired_ = true;
    Ref<SuggestItem> self(this);
    rwBtn->onClick.AddListener([self] {
      if (self) self->OnClickReward();
    });
  }
}

void SuggestItem::OnClickReward() {
  screens::PlayClick();
  Ref<SuggestItem> self(this);
  screens::Ads()->ShowRewardedAd(
      "suggestRW_click_ads_reward",
      [self] {
        if (self) self->Grant();
      },
      nullptr);
}

void SuggestItem::Grant() {
  screens::OwnStyle(thisStyle.styleId);
  if (rwBtn) rwBtn->gameObject()->SetActive(false);
  if (ownedImg) ownedImg->SetActive(true);
  GAManager::LogEvent("suggestRW_click_ads_reward");
  screens::WearStyle(thisStyle);
  // Paid with an ad: on disk now rather than at the next level.
  if (!screens::Save()) Debug::LogWarning("SuggestItem: style " + std::to_string(thisStyle.styleId) + " is not saved yet");
}

// ---- screen ----

std::vector<const StyleData*> CanvasSuggest::Candidates(const CustomStyleManager& table) {
  std::vector<const StyleData*> out;
  for (const StyleData& s : table.styleList) {
    if (screens::OwnsStyle(s.styleId) || s.type == StyleType::Title) continue;
    if (s.currency == Currency::Event || s.currency == Currency::AchievementEvent || s.currency == Currency::XMasEvent)
      continue;
    out.push_back(&s);
  }
  return out;
}

float CanvasSuggest::TileX(int count, int index) {
  if (count == 2) return index == 0 ? -150.0f : 150.0f;
  if (count >= 3) return -310.0f + 310.0f * index;
  return 0;
}

std::vector<SuggestItem*> CanvasSuggest::Tiles() const {
  std::vector<SuggestItem*> out;
  if (!holder) return out;
  for (int i = 0; i < holder->childCount(); ++i)
    if (GameObject* go = holder->GetChild(i)->gameObject(); go->activeSelf())
      if (auto* t = go->GetComponent<SuggestItem>()) out.push_back(t);
  return out;
}

void CanvasSuggest::Setup() {
  if (holder)
    for (int i = holder->childCount() - 1; i >= 0; --i) {
      GameObject* old = holder->GetChild(i)->gameObject();
      old->SetActive(false);
      Destroy(old);
    }
  const CustomStyleManager* table = customData ? customData.get() : screens::Styles();
  std::vector<const StyleData*> pool = table ? Candidates(*table) : std::vector<const StyleData*>{};
  if (pool.empty() || !itemPrefab || !holder) {
    if (UIManager* ui = UIManager::ins.get()) ui->CloseCanvas(CanvasID::CanvasSuggest);
    return;
  }
  GAManager::LogEvent("popup_sugggest_reward");
  std::vector<const StyleData*> shown;
  if (pool.size() <= 2) {
    shown = pool;
  } else {
    // Three draws without replacement: never the same style twice.
    for (int i = 0; i < 3; ++i) {
      const int at = Random::Range(0, static_cast<int>(pool.size()));
      shown.push_back(pool[at]);
      pool.erase(pool.begin() + at);
    }
  }
  for (size_t i = 0; i < shown.size(); ++i) {
    GameObject* go = Instantiate(itemPrefab->gameObject(), holder.get());
    go->SetActive(true);
    go->transform()->SetLocalScale({1, 1, 1});
    go->transform()->SetLocalPosition({TileX(static_cast<int>(shown.size()), static_cast<int>(i)), 0, 0});
    go->GetComponent<SuggestItem>()->Setup(*shown[i]);
  }
}

void CanvasSuggest::OnOpen() {
  UICanvas::OnOpen();
  screens::PopupOverStart(true);
  Setup();
  screens::Ads()->ShowBannerAd(true, false);
}

void CanvasSuggest::OnClose() {
  UICanvas::OnClose();
  screens::PopupOverStart(false);
}

void CanvasSuggest::OnClickClose() {
  screens::PlayClick();
  screens::Ads()->ShowBannerAd(true, true);
  if (UIManager* ui = UIManager::ins.get()) ui->CloseCanvas(CanvasID::CanvasSuggest);
}
