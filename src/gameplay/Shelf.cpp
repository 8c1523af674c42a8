#include "gameplay/Shelf.h"

#include <string>

#include "engine/physics/Collider.h"
#include "foundation/GameHelper.h"
#include "gameplay/CameraController.h"
#include "gameplay/GameManager.h"
#include "gameplay/MapManager.h"
#include "gameplay/PlayerController.h"
#include "gameplay/ShelfFilter.h"

using namespace vesk;

namespace {

// Without a manager or its data nothing counts as owned, so SetupSteppingStone then goes by
// currency alone.
bool IsOwned(const Item* item) {
  if (!item || !GameManager::ins || !GameManager::ins->data) return false;
  const auto& owned = GameManager::ins->data->playerData.listItemOwned;
  return std::find(owned.begin(), owned.end(), item->itemId) != owned.end();
}

Color Hex(const char* text) { return Color::ParseHtmlString(text).value_or(Color::white()); }

}  // namespace

void Shelf::Setup(Item* item, GameObject* deco, Currency currency_, std::int32_t price_) {
  offeredItem = item;
  if (radialMat) radialMat->SetFloat("_Arc2", 360);
  if (itemHold) {
    // Clearing first keeps copies from piling up when the shelf is filled again; a null deco
    // leaves the holder empty.
    GameHelper::RemoveAllChild(itemHold.get());
    if (deco) {
      GameObject* copy = Instantiate(deco, itemHold.get());
      copy->SetActive(true);
      copy->transform()->SetLocalRotation(Quaternion::identity());
      copy->transform()->SetLocalPosition(Vector3::zero());
    }
  }
  currency = currency_;
  price = price_;
  // Reads offeredItem, currency and price, so all three must be set before this call.
  SetupSteppingStone();
  // A theme score of 3 or more turns the ring pink; a full dress needs 8, since GetItemPoint takes
  // off 5.
  isPinkCir = GetItemPoint(item) > 2;
  if (backupCircle) backupCircle->sprite = isPinkCir ? pinkCircle : whiteCircle;
  if (activeCircle) activeCircle->color = Hex(isPinkCir ? kPinkHex : kGreenHex);
}

void Shelf::SetupSteppingStone() {
  if (adIcon) adIcon->SetActive(false);
  if (goldIcon) goldIcon->SetActive(false);
  if (priceTxt) priceTxt->text.clear();
  bool marker = false;
  if (currency == Currency::FREE || IsOwned(offeredItem.get())) {
    // no marker, no price
  } else if (currency == Currency::ADS) {
    if (adIcon) adIcon->SetActive(true);
    marker = true;
  } else if (currency == Currency::COIN) {
    if (goldIcon) goldIcon->SetActive(true);
    if (priceTxt) priceTxt->text = std::to_string(price);
    marker = true;
  }
  // Free and owned items get here with marker still false, which hides the whole holder.
  if (markerRoot) markerRoot->SetActive(marker);
}

std::int32_t Shelf::GetItemPoint(const Item* item) {
  if (!item || !MapManager::ins) return 0;
  GameConfig* config = GameManager::Config();
  if (!config) return 0;
  const ThemePool theme = MapManager::ins->currentTheme.theme;
  // A null record scores 0, so a full dress without a record comes out at -5.
  auto score = [theme](const auto* record) { return record ? ThemeScoreOf(*record, theme) : 0; };
  switch (item->itemType) {
    case ItemType::Hat: return score(config->GetHatData(item->hatType));
    case ItemType::Skirt: return score(config->GetSkirtData(item->skirtType));
    case ItemType::Shirt: return score(config->GetShirtData(item->shirtType));
    case ItemType::Shoe: return score(config->GetShoeData(item->shoeType));
    case ItemType::Emotion: return score(config->GetEmotionData(item->emotionType));
    case ItemType::Hair: return score(config->GetHairData(item->hairType));
    case ItemType::FullDress: return score(config->GetDressData(item->dressType)) - 5;
    case ItemType::Glass: return score(config->GetGlassData(item->glassType));
    case ItemType::Bag: return score(config->GetBagData(item->bagType));
    case ItemType::Wing: return score(config->GetWingData(item->wingType));
    case ItemType::Neck: return score(config->GetNeckData(item->neckType));
  }
  return 0;
}

// Runs after every Update so the camera's wall ray of this frame is already cast.
void Shelf::LateUpdate() {
  const CameraController* cam = CameraController::ins.get();
  // With no camera the shelf counts as visible. hiddenByRay_ starts at -1, which equals neither 0
  // nor 1, so the first check always writes the state.
  const bool hidden = cam && cam->hit.RefersTo(transform());
  // Only a change is written: 136 shelves check every frame.
  if (static_cast<int>(hidden) == hiddenByRay_) return;
  hiddenByRay_ = hidden;
  if (cubeDeco) cubeDeco->SetEnabled(!hidden);
  if (itemHold) itemHold->gameObject()->SetActive(!hidden);
}

void Shelf::OnTriggerEnter(Collider* other) {
  if (!other->CompareTag("Player")) return;
  if (steppingStone) steppingStone->gameObject()->SetActive(true);
  if (backupCircle) backupCircle->transform()->SetLocalPosition({0, 0.001f, 0});
  if (PlayerController::ins && PlayerController::ins->mainCircle)
    PlayerController::ins->mainCircle->color = Hex(isPinkCir ? kPinkHex : kGreenHex);
  // Each entry starts a full ring, so time from an earlier, broken-off stay does not count.
  curtime = 360;
}

void Shelf::OnTriggerStay(Collider* other) {
  if (!other->CompareTag("Player")) return;
  // A full ring empties in 1.5 seconds.
  curtime -= Time::deltaTime * 360.0f / 1.5f;
  if (radialMat) radialMat->SetFloat("_Arc2", curtime);
  if (curtime < 0) {
    // 9999 keeps the ring from completing again during this stay.
    curtime = 9999;
    if (radialMat) radialMat->SetFloat("_Arc2", 360);
    // Drops the price or ad marker if the item became owned during the stay.
    SetupSteppingStone();
  }
}

// Leaves curtime alone: after half a second's stay it rests at about 240 until OnTriggerEnter
// refills it.
void Shelf::OnTriggerExit(Collider* other) {
  if (!other->CompareTag("Player")) return;
  if (backupCircle) {
    backupCircle->transform()->SetLocalPosition({0, 0.005f, 0});
    backupCircle->gameObject()->SetActive(true);
  }
}
