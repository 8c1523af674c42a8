#include "screens/ScreenCommon.h"

#include <regex>

#include "ads/VeskAdController.h"
#include "engine/assets/AssetDatabase.h"
#include "gameplay/CameraController.h"
#include "gameplay/FeelingManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/MapManager.h"
#include "gameplay/PlayerController.h"
#include "screens/CanvasGameplay.h"
#include "screens/CanvasTutorial.h"
#include "screens/UIManager.h"
#include "services/GAManager.h"

namespace screens {

void PlayClick() { FeelingManager::PlaySound(&FeelingManager::clickSound); }

DataManager* Data() { return GameManager::Data(); }

PlayerData* Player() {
  DataManager* d = Data();
  return d ? &d->playerData : nullptr;
}

bool Save() {
  DataManager* d = Data();
  return d && d->SaveData();
}

int PlayTime() {
  const PlayerData* p = Player();
  return p ? p->playTime : 0;
}

VeskAdController* Ads() { return VeskAdController::Instance(); }

void ShowMoveJoystick(bool show) {
  if (UIManager* ui = UIManager::ins.get(); ui && ui->moveJoystick) ui->moveJoystick->SetActive(show);
}

// Prefers an asset that is already loaded and loads only keys the database knows. The result is
// null for an empty or unknown key and for an asset that is not a sprite.
vesk::Sprite* SpriteOf(const std::string& key) {
  if (key.empty()) return nullptr;
  vesk::AssetDatabase& db = vesk::AssetDatabase::Get();
  if (vesk::Object* o = db.Loaded(key)) return dynamic_cast<vesk::Sprite*>(o);
  if (!db.HasKey(key)) return nullptr;
  return dynamic_cast<vesk::Sprite*>(db.LoadNow(key));
}

void SetThemeIcon(vesk::Image* image, const ThemeData& theme) {
  if (!image) return;
  // A theme without a usable sprite keeps the picture already shown instead of blanking it.
  if (vesk::Sprite* s = SpriteOf(theme.sprite)) image->sprite = s;
}

std::string ThemeName(ThemePool theme) { return ToString(theme); }

// Splits only where a lowercase letter meets an uppercase one: "BeachParty" becomes "Beach Party",
// while "ABTest" stays whole.
std::string SpacedName(const std::string& name) {
  static const std::regex kBoundary("([a-z])([A-Z])");
  return std::regex_replace(name, kBoundary, "$1 $2");
}

ThemeData CurrentTheme() { return MapManager::ins ? MapManager::ins->currentTheme : ThemeData{}; }

void SetText(vesk::Text* text, const std::string& value) {
  if (text) text->text = value;
}

// Drops the fraction and never shows a negative number: 3.9 gives "3", -2.3 gives "0".
std::string SecondsText(float seconds) {
  const int whole = static_cast<int>(seconds);  // truncation towards zero
  return std::to_string(whole < 0 ? 0 : whole);
}

vesk::Task GrantAndCountGold(vesk::Ref<vesk::Text> goldTxt, int value) {
  DataManager* data = Data();
  if (!data) co_return;
  const int remembered = data->playerData.coin;
  data->ChangeGold(value);
  data->SaveData();
  Tolvar::Analytics::GAManager::VirtualCurrencyEarn("Coin", value, "End_Reward");
  co_await CountGoldUp(goldTxt, remembered, value);
}

vesk::Task CountGoldUp(vesk::Ref<vesk::Text> goldTxt, int from, int value) {
  co_await vesk::WaitForSeconds{1.0f};
  const int step = value / 50;
  for (int i = 0; i < 50; ++i) {
    SetText(goldTxt.get(), std::to_string(from + i * step));
    if (i % 5 == 0) FeelingManager::PlaySound(&FeelingManager::addGoldSound);
    co_await vesk::WaitForSeconds{0.01f};
  }
  if (DataManager* d = Data()) SetText(goldTxt.get(), std::to_string(d->playerData.coin));
}

void AwayCountdown(vesk::Text* timerText) {
  UIManager* ui = UIManager::ins.get();
  CanvasGameplay* hud = ui ? ui->canvasGameplay.get() : nullptr;
  // Zero means the time is already up. The block below stores exactly 0, so the time-up sound and
  // StopShopping are not repeated on the next call.
  if (!hud || hud->currentTime == 0) return;
  hud->currentTime -= vesk::Time::deltaTime;
  SetText(timerText, SecondsText(hud->currentTime));
  // With 0.01 s left and a 0.016 s frame the time becomes -0.006: the text shows "0" and shopping
  // stops in this same call.
  if (hud->currentTime < 0) {
    FeelingManager::PlaySound(&FeelingManager::timeUpSound);
    if (FeelingManager* f = FeelingManager::ins.get()) f->StopBgMusic();
    if (MapManager* map = MapManager::ins.get()) map->StopShopping();
    hud->currentTime = 0;
  }
}

}  // namespace screens
