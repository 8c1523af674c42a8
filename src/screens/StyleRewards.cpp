#include "screens/StyleRewards.h"

#include <algorithm>

#include "catalogue/CustomStyleManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/PlayerController.h"
#include "screens/CanvasCustomize.h"
#include "screens/CanvasStart.h"
#include "screens/ScreenCommon.h"
#include "screens/UIManager.h"

namespace screens {

bool OwnsStyle(std::int32_t id) {
  const PlayerData* p = Player();
  return p && std::find(p->listStyleOwned.begin(), p->listStyleOwned.end(), id) != p->listStyleOwned.end();
}

bool OwnStyle(std::int32_t id) {
  PlayerData* p = Player();
  if (!p || OwnsStyle(id)) return false;
  p->listStyleOwned.push_back(id);
  return true;
}

void WearOutfit(const StyleData& style) {
  PlayerData* p = Player();
  if (!p || style.type != StyleType::OutfitPack) return;
  p->isDefaultPreset = false;
  CanvasCustomize* custom = UIManager::ins ? UIManager::ins->canvasCustomize.get() : nullptr;
  if (custom) custom->ClearChecks(true);
  if (PlayerController* pc = PlayerController::ins.get()) pc->WearPlayerPreset(&style);
  p->curOutfit = style;
  if (custom) custom->currentOutfit = style;
}

void WearStyle(const StyleData& style) {
  if (style.type == StyleType::OutfitPack) return WearOutfit(style);
  PlayerData* p = Player();
  if (!p || style.type != StyleType::Effect) return;
  CanvasCustomize* custom = UIManager::ins ? UIManager::ins->canvasCustomize.get() : nullptr;
  if (custom) custom->ClearChecks(false);
  if (PlayerController* pc = PlayerController::ins.get()) pc->WearEffectKey(style.effectTemplate);
  p->curEffect = style;
  if (custom) custom->currentEffect = style;
}

void PopupOverStart(bool opened) {
  UIManager* ui = UIManager::ins.get();
  ShowMoveJoystick(!opened && ui && ui->canvasStart && ui->canvasStart->IsOpen());
}

const CustomStyleManager* Styles() {
  GameManager* g = GameManager::ins.get();
  return g ? g->styleData.get() : nullptr;
}

}  // namespace screens
