// The bot and the offer screens: it takes an offered item or a suggested style when it suits the level's
// theme, claims star-ladder packs and achievement rewards once they are due, and keeps an eye on the
// game clock, which no closed offer may leave stopped. Everything goes through the buttons a person presses.

#include <algorithm>

#include "ads/VeskAdController.h"
#include "catalogue/GameConfig.h"
#include "cli/Bot.h"
#include "cli/BotPress.h"
#include "engine/ui/UI.h"
#include "gameplay/GameManager.h"
#include "screens/CanvasAchievement.h"
#include "screens/CanvasGameplay.h"
#include "screens/CanvasOfferGold.h"
#include "screens/CanvasOfferItem.h"
#include "screens/CanvasStart.h"
#include "screens/CanvasStylish.h"
#include "screens/CanvasSuggest.h"
#include "screens/CanvasTutorial.h"
#include "screens/CanvasXMas.h"
#include "screens/ScreenCommon.h"
#include "screens/UIManager.h"

namespace vesk::cli {

namespace {

constexpr double kPause = 0.3;
// Longer than any watch time of the simulated networks.
constexpr double kAdWait = 40.0;
// Seconds the bot spends at most on the star ladder before it closes it.
constexpr double kGiveUp = 20.0;

using bot::Open;
using bot::Named;

PlayerData* Player() {
  DataManager* d = GameManager::Data();
  return d ? &d->playerData : nullptr;
}

// Whether the offered item lifts the player's look for this theme: it scores at least the offer's floor.
template <class Record>
bool Suits(const Record* r) {
  if (!r) return false;
  auto it = r->mappingDict.find(screens::CurrentTheme().theme);
  return it != r->mappingDict.end() && it->second >= CanvasOfferItem::kStrongScore;
}

bool TileSuits(const OfferItem& t) {
  const GameConfig* c = GameManager::Config();
  if (!c) return false;
  switch (FromInt<ItemType>(t.itemType).value_or(ItemType::Skirt)) {
    case ItemType::Hat: return Suits(c->GetHatData(static_cast<HatType>(t.hatType)));
    case ItemType::Shoe: return Suits(c->GetShoeData(static_cast<ShoeType>(t.shoeType)));
    case ItemType::Hair: return Suits(c->GetHairData(static_cast<HairType>(t.hairType)));
    case ItemType::Bag: return Suits(c->GetBagData(static_cast<BagType>(t.bagType)));
    case ItemType::Wing: return Suits(c->GetWingData(static_cast<WingType>(t.wingType)));
    case ItemType::Glass: return Suits(c->GetGlassData(static_cast<GlassType>(t.glassType)));
    case ItemType::Neck: return Suits(c->GetNeckData(static_cast<NeckType>(t.neckType)));
    default: return false;
  }
}

}  // namespace

void Bot::WatchClock() {
  UIManager* ui = UIManager::ins.get();
  if (!ui || !clockFault.empty() || Time::timeScale == 1) return;
  if (!Open(ui->canvasGameplay.get())) return;
  // Those that may hold the clock: the two offers, a tutorial hint.
  if (Open(ui->canvasOfferItem.get()) || Open(ui->canvasOfferGold.get()) || Open(ui->canvasTutorial.get())) return;
  clockFault = "the shopping screen ran with time scale " + std::to_string(Time::timeScale) +
               " and nothing holding the clock";
}

bool Bot::HandleOffers() {
  UIManager* ui = UIManager::ins.get();
  auto pause = [&] { nextActionAt_ = Time::unscaledTime + kPause; };
  if (pendingSince_ >= 0) {
    GameObject* mark = pendingOwned_.get();
    if (mark && mark->activeSelf()) {
      ++offersTaken_;
      pendingSince_ = -1;
    } else if (!mark || Time::unscaledTime - pendingSince_ > kAdWait) {
      pendingSince_ = -1;  // the ad did not fill or was not watched to its end
    } else {
      return true;
    }
  }
  auto claim = [&](Button* btn, GameObject* owned) {
    ui::Click(btn);
    pendingOwned_ = vesk::Ref<GameObject>(owned);
    pendingSince_ = Time::unscaledTime;
  };
  if (CanvasOfferItem* offer = ui->canvasOfferItem.get(); Open(offer)) {
    if (offer->loadingIcon && offer->loadingIcon->activeSelf()) return true;  // tiles still on their way
    if (!offerCounted_) {
      offerCounted_ = true;
      ++offersShown_;
    }
    for (OfferItem* tile : offer->Tiles()) {
      if (!tile->rwBtn || !tile->rwBtn->gameObject()->activeInHierarchy() || !TileSuits(*tile)) continue;
      claim(tile->rwBtn.get(), tile->ownedImg.get());
      // One press per tile: an ad that did not fill is not asked for again.
      tile->rwBtn->gameObject()->SetActive(false);
      pause();
      return true;
    }
    if (Button* close = Named(offer->gameObject(), "CloseButton")) ui::Click(close);
    offerCounted_ = false;
    pause();
    return true;
  }
  // The holiday screen may stand over the suggestion: the meta-screen pass closes it first.
  if (CanvasSuggest* sug = ui->canvasSuggest.get(); Open(sug) && !Open(ui->canvasEvent.get())) {
    if (!offerCounted_) {
      offerCounted_ = true;
      ++offersShown_;
      // The first suggested style whose ad button is there; a person takes one look, not all.
      for (SuggestItem* tile : sug->Tiles()) {
        if (!tile->rwBtn || !tile->rwBtn->gameObject()->activeInHierarchy()) continue;
        claim(tile->rwBtn.get(), tile->ownedImg.get());
        break;
      }
      pause();
      return true;
    }
    if (Button* close = Named(sug->gameObject(), "CloseButton")) ui::Click(close);
    offerCounted_ = false;
    pause();
    return true;
  }
  if (CanvasOfferGold* gold = ui->canvasOfferGold.get(); Open(gold)) {
    // Short of coins: the free coins are worth an ad; without one the popup is closed.
    if (Button* rw = Named(gold->gameObject(), "RewardButton"); rw && !offerCounted_) {
      offerCounted_ = true;
      ui::Click(rw);
      pause();
      return true;
    }
    if (Button* close = Named(gold->gameObject(), "CloseButton")) ui::Click(close);
    offerCounted_ = false;
    pause();
    return true;
  }
  offerCounted_ = false;
  CanvasStylish* sty = ui->canvasStylish.get();
  if (!Open(sty)) stylishSince_ = -1;
  if (Open(sty)) {
    if (stylishSince_ < 0) stylishSince_ = Time::unscaledTime;
    const bool givenUp = Time::unscaledTime - stylishSince_ > kGiveUp;
    if (givenUp) {
      if (Button* close = Named(sty->gameObject(), "CloseButton")) ui::Click(close);
    } else if (sty->popupRw && sty->popupRw->activeSelf()) {
      if (Button* yes = Named(sty->gameObject(), "YesButton")) ui::Click(yes);
    } else if (Button* claim = Named(sty->contentHolder ? sty->contentHolder->gameObject() : nullptr, "ClaimButton")) {
      // A claimable row may lie outside the list's view: drag the list to it first, as a person would.
      RectTransform* view = sty->contentHolder->parentRect();
      const Vector2 at = ui::RectOf(claim->gameObject())->CanvasRect().center();
      const Rect shown = view ? view->CanvasRect() : Rect{};
      if (view && !shown.Contains(at)) {
        const Vector2 from = shown.center();
        const float dy = std::clamp(shown.center().y - at.y, -shown.height * 0.4f, shown.height * 0.4f);
        ui::Drag(from, {from.x, from.y + dy}, 10);
      } else {
        ui::Click(claim);
      }
    } else if (Button* close = Named(sty->gameObject(), "CloseButton")) {
      ui::Click(close);
    }
    pause();
    return true;
  }
  if (CanvasAchievement* ach = ui->canvasAchievement.get(); Open(ach)) {
    PlayerData* p = Player();
    auto due = [&](const TapButtonTheme& tab) {
      auto theme = TryParse<ThemePool>(tab.idButton);
      return p && theme && std::any_of(p->listWinTrack.begin(), p->listWinTrack.end(), [&](const WinTrack& w) {
               return w.theme == *theme && w.count == CanvasAchievement::kWinsNeeded;
             });
    };
    TapButtonTheme* selected = ach->grupButtonTheme ? ach->grupButtonTheme->sellectTap.get() : nullptr;
    if (selected && due(*selected) && ach->btnReward && ach->btnReward->interactable) {
      ui::Click(ach->btnReward.get());
      pause();
      return true;
    }
    if (ach->grupButtonTheme)
      for (auto& tab : ach->grupButtonTheme->tapButtons)
        if (tab && due(*tab)) {
          ui::Click(tab->gameObject()->GetComponent<Button>());
          pause();
          return true;
        }
    return false;  // nothing due: the meta-screen pass closes it
  }
  return false;
}

bool Bot::ClaimCollections() {
  if (collectionsDone_) return false;
  UIManager* ui = UIManager::ins.get();
  CanvasStart* start = ui->canvasStart.get();
  PlayerData* p = Player();
  if (!start || !p) return false;
  if (!stylesNoted_) {
    stylesAtLastStart_ = p->listStyleOwned;
    stylesNoted_ = true;
  }
  if (start->stylishDot && start->stylishDot->activeInHierarchy()) {
    // Claimed on the screen; the next level's start looks again. A press that did not take is retried.
    Button* b = Named(start->gameObject(), "StylishButton");
    collectionsDone_ = b && ui::Click(b);
    nextActionAt_ = Time::unscaledTime + kPause;
    return true;
  }
  const bool achievementDue = std::any_of(p->listWinTrack.begin(), p->listWinTrack.end(),
                                          [](const WinTrack& w) { return w.count == CanvasAchievement::kWinsNeeded; });
  collectionsDone_ = true;
  if (!achievementDue) return false;
  if (Button* b = Named(start->gameObject(), "AchievementButton")) ui::Click(b);
  nextActionAt_ = Time::unscaledTime + kPause;
  return true;
}

void Bot::NoteUnlocked(LevelReport& r) {
  r.offersShown = offersShown_;
  r.offersTaken = offersTaken_;
  offersShown_ = offersTaken_ = 0;
  const PlayerData* p = Player();
  if (!p) return;
  if (stylesNoted_)
    for (int id : p->listStyleOwned)
      if (std::find(stylesAtLastStart_.begin(), stylesAtLastStart_.end(), id) == stylesAtLastStart_.end())
        r.unlocked.push_back(id);
  stylesAtLastStart_ = p->listStyleOwned;
  stylesNoted_ = true;
}

}  // namespace vesk::cli
