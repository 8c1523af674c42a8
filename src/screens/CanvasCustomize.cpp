#include "screens/CanvasCustomize.h"

#include <algorithm>
#include <cmath>

#include "ads/NativeAdHandler.h"
#include "ads/VeskAdController.h"
#include "engine/assets/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UI.h"
#include "gameplay/CameraController.h"
#include "gameplay/PlayerController.h"
#include "progress/DataManager.h"
#include "screens/CanvasInventory.h"
#include "screens/CanvasStart.h"
#include "screens/ScreenCommon.h"
#include "screens/UIManager.h"
#include "services/GAManager.h"

using Tolvar::Analytics::GAManager;
using namespace vesk;

namespace {

CanvasCustomize* Screen() { return UIManager::ins ? UIManager::ins->canvasCustomize.get() : nullptr; }

bool Set(const StyleData& s) { return !(s == StyleData{}) && s.type != StyleType::Title; }

void Show(const Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

// ---- tile ----

bool CustomizeItem::IsOwned() const {
  const PlayerData* p = screens::Player();
  return p &&
         std::find(p->listStyleOwned.begin(), p->listStyleOwned.end(), thisStyle.styleId) != p->listStyleOwned.end();
}

void CustomizeItem::DisableAll() {
  for (const Ref<GameObject>* go : {&lockIcon, &checkBg, &unlockTxt, &unlockAchieTxt, &unlockXMasTxt}) Show(*go, false);
  if (rwBtn) rwBtn->gameObject()->SetActive(false);
}

void CustomizeItem::Setup(const StyleData& style) {
  if (kind != Kind::Style) return;
  thisStyle = style;
  DisableAll();
  if (icon) icon->sprite = screens::SpriteOf(style.icon);
  if (nameTxt) nameTxt->text = style.name;
  if (!wired_) {
    wired_ = true;
    Ref<CustomizeItem> self(this);
    if (iconBtn)
      iconBtn->onClick.AddListener([self] {
        if (self) self->OnClickIcon();
      });
    if (rwBtn)
      rwBtn->onClick.AddListener([self] {
        if (self) self->OnClickReward();
      });
  }
  SetupUI();
}

void CustomizeItem::SetupUI() {
  if (kind != Kind::Style) return;
  Show(lockIcon, true);
  Show(checkBg, false);
  const bool owned = IsOwned();
  if (!owned) {
    switch (thisStyle.currency) {
      case Currency::ADS:
        Show(unlockTxt, false);
        if (rwBtn) rwBtn->gameObject()->SetActive(true);
        break;
      case Currency::Event:
        Show(unlockTxt, true);
        if (rwBtn) rwBtn->gameObject()->SetActive(false);
        break;
      case Currency::AchievementEvent:
        Show(unlockAchieTxt, true);
        if (rwBtn) rwBtn->gameObject()->SetActive(false);
        break;
      case Currency::XMasEvent:
        Show(unlockXMasTxt, true);
        if (rwBtn) rwBtn->gameObject()->SetActive(false);
        break;
      default:
        break;
    }
    return;
  }
  if (rwBtn) rwBtn->gameObject()->SetActive(false);
  for (const Ref<GameObject>* go : {&lockIcon, &unlockTxt, &unlockAchieTxt, &unlockXMasTxt}) Show(*go, false);
  CanvasCustomize* screen = Screen();
  const PlayerData* p = screens::Player();
  if (!screen || !p) return;
  if (thisStyle.type == StyleType::Effect) {
    Show(checkBg, Set(screen->currentEffect) && screen->currentEffect.styleId == thisStyle.styleId);
  } else if (thisStyle.type == StyleType::OutfitPack && !p->isDefaultPreset) {
    screen->currentOutfit = p->curOutfit;
    Show(checkBg, Set(screen->currentOutfit) && screen->currentOutfit.styleId == thisStyle.styleId);
  }
}

void CustomizeItem::OnClickIcon() {
  screens::PlayClick();
  if (kind == Kind::DefaultPreset) return OnClickDefaultPreset();
  if (kind == Kind::DefaultEffect) return OnClickDefaultEffect();
  if (!IsOwned()) return;
  DataManager* data = screens::Data();
  CanvasCustomize* screen = Screen();
  if (!data || !screen) return;
  PlayerController* player = PlayerController::ins.get();
  if (thisStyle.type == StyleType::OutfitPack) {
    data->playerData.isDefaultPreset = false;
    screen->ClearChecks(true);
    if (player) player->WearPlayerPreset(&thisStyle);
    screen->currentOutfit = data->playerData.curOutfit = thisStyle;
  } else if (thisStyle.type == StyleType::Effect) {
    screen->ClearChecks(false);
    if (player) player->WearEffectKey(thisStyle.effectTemplate);
    screen->currentEffect = data->playerData.curEffect = thisStyle;
  } else {
    return;
  }
  if (!data->SaveData()) Debug::LogWarning("CustomizeItem: the chosen style is worn but not saved yet");
  Show(checkBg, true);
}

void CustomizeItem::OnClickDefaultPreset() {
  DataManager* data = screens::Data();
  CanvasCustomize* screen = Screen();
  if (!data || !screen) return;
  data->playerData.isDefaultPreset = true;
  screen->ClearChecks(true);
  Show(checkBg, true);
  if (PlayerController* player = PlayerController::ins.get()) player->WearDefaultPreset();
  // Saved now rather than at some later save, so a restart before the next level keeps the choice.
  if (!data->SaveData()) Debug::LogWarning("CustomizeItem: the default outfit is worn but not saved yet");
}

void CustomizeItem::OnClickDefaultEffect() {
  DataManager* data = screens::Data();
  CanvasCustomize* screen = Screen();
  if (!data || !screen) return;
  screen->ClearChecks(false);
  Show(checkBg, true);
  if (PlayerController* player = PlayerController::ins.get()) player->WearEffect(nullptr);
  // The record forgets the effect too, or the level set-up would put it on again.
  screen->currentEffect = data->playerData.curEffect = StyleData{};
  if (!data->SaveData()) Debug::LogWarning("CustomizeItem: the effect is removed but not saved yet");
}

void CustomizeItem::OnClickReward() {
  if (kind != Kind::Style) return;
  Ref<CustomizeItem> self(this);
  screens::Ads()->ShowRewardedAd(
      "custom_click_ads_reward",
      [self] {
        if (self) self->GrantReward();
      },
      nullptr);
}

void CustomizeItem::GrantReward() {
  DataManager* data = screens::Data();
  CanvasCustomize* screen = Screen();
  if (!data || !screen) return;
  PlayerData& p = data->playerData;
  if (!IsOwned()) p.listStyleOwned.push_back(thisStyle.styleId);
  const bool outfit = thisStyle.type == StyleType::OutfitPack;
  GAManager::LogEvent(outfit ? "custom_model_click_ads_reward" : "custom_effect_click_ads_reward", "star_required",
                      thisStyle.starRequired);
  screen->ClearChecks(outfit);
  PlayerController* player = PlayerController::ins.get();
  if (outfit) {
    // Worn now and at the next level: the default outfit is no longer the choice.
    p.isDefaultPreset = false;
    if (player) player->WearPlayerPreset(&thisStyle);
    screen->currentOutfit = p.curOutfit = thisStyle;
  } else {
    if (player) player->WearEffectKey(thisStyle.effectTemplate);
    screen->currentEffect = p.curEffect = thisStyle;
  }
  if (!data->SaveData())
    Debug::LogWarning("CustomizeItem: unlocked style " + std::to_string(thisStyle.styleId) + " is not saved yet");
  SetupUI();
  Show(checkBg, true);
  screen->OrderTiles();
}

// ---- screen ----

void CanvasCustomize::OnOpen() {
  UICanvas::OnOpen();
  if (!isInit) {
    isInit = true;
    Setup();
  } else {
    UpdateUI();
  }
  if (NativeAdHandler::HasInstance())
    if (auto& o = NativeAdHandler::Instance()->nativeAdParentObject) o->SetActive(false);
  screens::Ads()->ShowBannerAd(true, false);
  turned_ = 0;
  Preview(true);
}

void CanvasCustomize::OnClose() {
  UICanvas::OnClose();
  Preview(false);
  // The player faces the camera again for the level.
  if (PlayerController* player = PlayerController::ins.get(); player && player->model)
    player->model->SetLocalRotation(Quaternion::identity());
}

// The player is the preview: the camera comes close in front of it, and the start screen and the joystick
// step aside (drawn and pressable they would cover it) until the screen closes.
void CanvasCustomize::Preview(bool on) {
  if (on == previewing_) return;
  previewing_ = on;
  screens::ShowMoveJoystick(!on);
  if (UIManager* ui = UIManager::ins.get(); ui && ui->canvasStart) {
    GameObject* start = ui->canvasStart->gameObject();
    CanvasGroup* group = start->GetComponent<CanvasGroup>();
    if (!group) group = start->AddComponent<CanvasGroup>();
    group->alpha = on ? 0.0f : 1.0f;
    group->blocksRaycasts = !on;
  }
  CameraController* rig = CameraController::ins.get();
  Transform* cam = rig && rig->cam ? rig->cam->transform() : nullptr;
  if (!cam) return;
  if (on) {
    camPos_ = cam->localPosition();
    camRot_ = cam->localRotation();
    cam->SetLocalPosition(kPreviewCamPos);
    cam->SetLocalEulerAngles(kPreviewCamEuler);
  } else {
    cam->SetLocalPosition(camPos_);
    cam->SetLocalRotation(camRot_);
  }
}

void CanvasCustomize::Update() {
  PlayerController* player = PlayerController::ins.get();
  if (!player || !player->model) return;
  turned_ = std::fmod(turned_ + kTurnSpeed * Time::unscaledDeltaTime, 360.0f);
  player->model->SetLocalRotation(Quaternion::Euler(0, turned_, 0));
}

void CanvasCustomize::Setup() {
  if (modelScrollView) {
    const float width =
        vesk::ui::RectOf(modelScrollView.get()) ? vesk::ui::RectOf(modelScrollView.get())->rect().width : 0;
    if (auto pad = CanvasInventory::CentrePadding(width, kGridWidth + kGridMargin))
      for (RectTransform* holder : {modelHolder.get(), effectHolder.get()})
        if (auto* grid = holder ? holder->gameObject()->GetComponent<GridLayoutGroup>() : nullptr)
          grid->padding.left = *pad;
  }
  const PlayerData* p = screens::Player();
  if (p) {
    currentOutfit = p->curOutfit;
    currentEffect = p->curEffect;
  }
  const bool outfitChosen = p && Set(currentOutfit) && !p->isDefaultPreset;
  if (!customModelList.empty() && customModelList[0]) Show(customModelList[0]->checkBg, !outfitChosen);
  if (!customEffectList.empty() && customEffectList[0]) Show(customEffectList[0]->checkBg, !Set(currentEffect));
  if (styleData && itemPrefab) {
    for (const StyleData& style : styleData->styleList) {
      if (style.type == StyleType::Title) continue;
      const bool model = style.type == StyleType::OutfitPack;
      RectTransform* holder = model ? modelHolder.get() : effectHolder.get();
      if (!holder) continue;
      GameObject* go = Instantiate(itemPrefab->gameObject(), holder);
      go->SetActive(true);
      go->transform()->SetLocalScale(Vector3::one());
      auto* tile = go->GetComponent<CustomizeItem>();
      (model ? customModelList : customEffectList).push_back(tile);
      tile->Setup(style);
    }
  } else {
    Debug::LogError("CanvasCustomize: no style list is wired; the grids hold the default tiles only");
  }
  OrderTiles();
  Show(redBgModel, true);
  Show(redBgEffect, false);
  if (modelTab) modelTab->SetLocalScale({1, 1.2f, 1});
  if (effectTab) effectTab->SetLocalScale({1, 1, 1});
  if (modelHolder) modelHolder->gameObject()->SetActive(true);
  Show(modelScrollView, true);
  if (effectHolder) effectHolder->gameObject()->SetActive(false);
  Show(effectScrollView, false);
}

void CanvasCustomize::UpdateUI() {
  const PlayerData* p = screens::Player();
  if (p) {
    currentOutfit = p->curOutfit;
    currentEffect = p->curEffect;
  }
  for (auto* list : {&customEffectList, &customModelList})
    for (auto& tile : *list)
      if (tile) tile->SetupUI();
  // The default tiles follow the record too (a style may have been chosen elsewhere since).
  if (!customModelList.empty() && customModelList[0])
    Show(customModelList[0]->checkBg, !(p && Set(currentOutfit) && !p->isDefaultPreset));
  if (!customEffectList.empty() && customEffectList[0]) Show(customEffectList[0]->checkBg, !Set(currentEffect));
  OrderTiles();
}

void CanvasCustomize::OrderTiles() {
  for (auto* list : {&customModelList, &customEffectList}) {
    int next = 1;  // the default tile keeps the first place
    for (size_t pass = 0; pass < 2; ++pass)
      for (size_t i = 1; i < list->size(); ++i) {
        CustomizeItem* tile = (*list)[i].get();
        if (!tile || tile->IsOwned() != (pass == 0)) continue;
        tile->transform()->SetSiblingIndex(next++);
      }
    if (!list->empty() && (*list)[0]) (*list)[0]->transform()->SetSiblingIndex(0);
  }
}

void CanvasCustomize::ClearChecks(bool model) {
  for (auto& tile : model ? customModelList : customEffectList)
    if (tile) Show(tile->checkBg, false);
}

void CanvasCustomize::OnChangeTab(bool isModel) {
  screens::PlayClick();
  Show(redBgModel, isModel);
  Show(redBgEffect, !isModel);
  if (modelTab) modelTab->SetLocalScale({1, isModel ? 1.2f : 1.0f, 1});
  if (effectTab) effectTab->SetLocalScale({1, isModel ? 1.0f : 1.2f, 1});
  if (modelHolder) modelHolder->gameObject()->SetActive(isModel);
  Show(modelScrollView, isModel);
  if (effectHolder) effectHolder->gameObject()->SetActive(!isModel);
  Show(effectScrollView, !isModel);
}

void CanvasCustomize::OnClickClose() {
  if (UIManager* ui = UIManager::ins.get())
    ui->CloseCanvas(CanvasID::CanvasCustomize);
  else
    OnClose();
  VeskAdController* ads = screens::Ads();
  ads->ShowInterAd("click_close_customize", nullptr);
  ads->ShowBannerAd(true, true);
  if (NativeAdHandler::HasInstance()) {
    NativeAdHandler* h = NativeAdHandler::Instance();
    if (h->isShowNative && h->nativeAdObject) h->nativeAdObject->SetActive(true);
  }
}
