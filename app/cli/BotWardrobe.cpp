// The bot's visits to the wardrobe between levels: now and then it buys the affordable coin item that
// scores best over all the themes (the next theme is drawn only when the level starts) and puts on an
// outfit pack it owns, through the same buttons a person presses.

#include <algorithm>

#include "catalogue/CustomStyleManager.h"
#include "catalogue/GameConfig.h"
#include "catalogue/ItemCategory.h"
#include "cli/Bot.h"
#include "cli/BotPress.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "gameplay/GameManager.h"
#include "screens/CanvasCustomize.h"
#include "screens/CanvasInventory.h"
#include "screens/CanvasStart.h"
#include "screens/UIManager.h"

namespace vesk::cli {

namespace {

// Seconds the bot waits between presses and, at most, for a tab's grid.
constexpr double kPause = 0.3;
constexpr double kGiveUp = 5.0;

using bot::Open;
using bot::Named;

struct Pick {
  int tab = -1, itemId = 0;
  float meanScore = -1;
  int price = 0;
};

// Scores the coin items of one category that the player can pay for and does not have yet.
template <class R>
void Consider(const typename ItemCategory<R>::Container* c, int tab, const PlayerData& p, Pick& best) {
  if (!c) return;
  const auto& list = (*c).*ItemCategory<R>::list;
  for (size_t i = 1; i < list.size(); ++i) {
    const auto& e = list[i];
    if (e.currency != Currency::COIN || e.price > p.coin) continue;
    if (std::find(p.listItemOwned.begin(), p.listItemOwned.end(), e.itemId) != p.listItemOwned.end()) continue;
    float sum = 0;
    for (const auto& m : e.mappingList) sum += static_cast<float>(m.score);
    const float mean = e.mappingList.empty() ? 0 : sum / static_cast<float>(e.mappingList.size());
    if (mean > best.meanScore || (mean == best.meanScore && e.price < best.price))
      best = {tab, e.itemId, mean, e.price};
  }
}

Pick BestBuy(const GameConfig* g, const PlayerData& p) {
  Pick best;
  if (!g) return best;
  Consider<HatData>(g->scriptableHat, 0, p, best);
  Consider<HairData>(g->scriptableHair, 1, p, best);
  Consider<ShirtData>(g->scriptableShirt, 2, p, best);
  Consider<SkirtData>(g->scriptableSkirt, 3, p, best);
  Consider<DressData>(g->scriptableFullDress, 4, p, best);
  Consider<ShoeData>(g->scriptableShoe, 5, p, best);
  Consider<WingData>(g->scriptableWing, 6, p, best);
  Consider<GlassData>(g->scriptableGlass, 7, p, best);
  Consider<NeckData>(g->scriptableNeck, 8, p, best);
  Consider<BagData>(g->scriptableBag, 9, p, best);
  Consider<EmotionData>(g->scriptableEmotion, 10, p, best);
  return best;
}

// Drags the grid (as the wheel would) until `target` lies wholly inside its scroll view.
void ScrollIntoView(GameObject* target) {
  ScrollRect* scroll = target ? target->GetComponentInParent<ScrollRect>() : nullptr;
  if (!scroll) return;
  for (int i = 0; i < 200; ++i) {
    Canvas::ForceUpdateCanvases();
    const Rect view = ui::RectOf(scroll->gameObject())->CanvasRect();
    const Rect r = ui::RectOf(target)->CanvasRect();
    if (r.yMin() >= view.yMin() && r.yMax() <= view.yMax()) return;
    const Vector2 before = scroll->normalizedPosition();
    scroll->Scroll(r.yMin() < view.yMin() ? -1.0f : 1.0f);
    if (scroll->normalizedPosition() == before) return;  // at the end of the grid
  }
}

}  // namespace

void Bot::NoteStyle(LevelReport& r) const {
  const PlayerData* p = GameManager::Data() ? &GameManager::Data()->playerData : nullptr;
  if (!p) return;
  r.stylePack = !p->isDefaultPreset && p->curOutfit.type == StyleType::OutfitPack ? p->curOutfit.styleId : 0;
  r.styleEffect = p->curEffect.type == StyleType::Effect ? p->curEffect.styleId : 0;
}

bool Bot::VisitWardrobe() {
  UIManager* ui = UIManager::ins.get();
  DataManager* data = GameManager::Data();
  if (!ui || !data || wardrobe_ == WardrobeStep::Done) return false;
  PlayerData& p = data->playerData;
  CanvasStart* start = ui->canvasStart.get();
  CanvasInventory* inv = ui->canvasInventory.get();
  CanvasCustomize* custom = ui->canvasCustomize.get();
  auto next = [&](WardrobeStep s) {
    wardrobe_ = s;
    stepSince_ = Time::unscaledTime;
    nextActionAt_ = Time::unscaledTime + kPause;
    return true;
  };
  auto press = [&](Button* b) { return b && ui::Click(b); };
  switch (wardrobe_) {
    case WardrobeStep::Decide: {
      // Not before the first level (the tutorial), and only now and then.
      if (p.playTime < 1 || Random::Range(0, 3) != 0) return next(WardrobeStep::Done), false;
      const Pick pick = BestBuy(GameManager::Config(), p);
      wantedTab_ = pick.tab;
      wantedItem_ = pick.itemId;
      return next(pick.tab >= 0 ? WardrobeStep::OpenShop : WardrobeStep::OpenCustomize);
    }
    case WardrobeStep::OpenShop:
      // Still covered (the fade, a popup): press again in a moment, as a person would.
      if (!press(Named(start ? start->gameObject() : nullptr, "InventoryButton"))) {
        if (Time::unscaledTime - stepSince_ > kGiveUp) return next(WardrobeStep::OpenCustomize);
        nextActionAt_ = Time::unscaledTime + kPause;
        return true;
      }
      return next(WardrobeStep::PickTab);
    case WardrobeStep::PickTab: {
      Button* tab = inv && wantedTab_ < static_cast<int>(inv->listRedBg.size())
                        ? inv->listRedBg[wantedTab_]->transform()->parent()->gameObject()->GetComponent<Button>()
                        : nullptr;
      if (!Open(inv) || !press(tab)) return next(WardrobeStep::CloseShop);
      return next(WardrobeStep::Buy);
    }
    case WardrobeStep::Buy: {
      if (!inv->IsTabBuilt(wantedTab_)) {
        if (Time::unscaledTime - stepSince_ > kGiveUp) return next(WardrobeStep::CloseShop);
        return true;
      }
      for (auto& tile : inv->allShopItem)
        if (tile && tile->itemId == wantedItem_) {
          ScrollIntoView(tile->gameObject());
          if (press(tile->buyBtn.get()) &&
              std::find(p.listItemOwned.begin(), p.listItemOwned.end(), wantedItem_) != p.listItemOwned.end())
            bought_.push_back(wantedItem_);
          break;
        }
      return next(WardrobeStep::CloseShop);
    }
    case WardrobeStep::CloseShop:
      if (Open(inv)) press(Named(inv->gameObject(), "CloseButton"));
      return next(WardrobeStep::OpenCustomize);
    case WardrobeStep::OpenCustomize: {
      bool ownsPack = false;
      if (custom && custom->styleData)
        for (const StyleData& s : custom->styleData->styleList)
          ownsPack |= s.type == StyleType::OutfitPack &&
                      std::find(p.listStyleOwned.begin(), p.listStyleOwned.end(), s.styleId) != p.listStyleOwned.end();
      if (!ownsPack) return next(WardrobeStep::Done), false;
      if (!press(Named(start ? start->gameObject() : nullptr, "CustomButton"))) {
        if (Time::unscaledTime - stepSince_ > kGiveUp) return next(WardrobeStep::Done), false;
        nextActionAt_ = Time::unscaledTime + kPause;
        return true;
      }
      return next(WardrobeStep::PickPack);
    }
    case WardrobeStep::PickPack: {
      std::vector<CustomizeItem*> owned;
      if (Open(custom))
        for (auto& t : custom->customModelList)
          if (t && t->kind == CustomizeItem::Kind::Style && t->IsOwned()) owned.push_back(t.get());
      if (!owned.empty()) {
        CustomizeItem* t = owned[Random::Range(0, static_cast<int>(owned.size()))];
        ScrollIntoView(t->gameObject());
        press(t->iconBtn.get());
      }
      return next(WardrobeStep::CloseCustomize);
    }
    case WardrobeStep::CloseCustomize:
      if (Open(custom)) press(Named(custom->gameObject(), "CloseButton"));
      return next(WardrobeStep::Done);
    case WardrobeStep::Done:
      break;
  }
  return false;
}

}  // namespace vesk::cli
