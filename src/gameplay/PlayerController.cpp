#include "gameplay/PlayerController.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "ads/VeskAdController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/MeshFilter.h"
#include "engine/assets/MeshRenderer.h"
#include "engine/net/Reachability.h"
#include "engine/physics/Collider.h"
#include "foundation/GameHelper.h"
#include "foundation/Timer.h"
#include "gameplay/CameraController.h"
#include "gameplay/FeelingManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/Judging.h"
#include "gameplay/LevelScreens.h"
#include "gameplay/MapManager.h"
#include "gameplay/PlayerEffect.h"
#include "gameplay/ShelfFilter.h"
#include "services/GAManager.h"

using namespace vesk;
using Tolvar::Analytics::GAManager;

namespace {

LevelScreens* UI() { return LevelScreens::Current(); }

void ShowJoystick(bool show) {
  if (LevelScreens* ui = UI()) ui->ShowJoystick(show);
}

// Drops the height and restores unit length: (3, 9, 4) becomes (3, 0, 4) and then (0.6, 0, 0.8). A
// vertical vector has no flat direction and gives zero.
Vector3 Flat(Vector3 v) {
  v.y = 0;
  return v.magnitude() < 0.00001f ? Vector3::zero() : v.normalized();
}

bool OwnsItem(const PlayerData& data, std::int32_t id) {
  return std::find(data.listItemOwned.begin(), data.listItemOwned.end(), id) != data.listItemOwned.end();
}

// Keeps each id in the list at most once, so granting an item twice does no harm.
void AddOwned(PlayerData& data, std::int32_t id) {
  if (!OwnsItem(data, id)) data.listItemOwned.push_back(id);
}

}  // namespace

// ---- lifecycle ----

void PlayerController::Awake() {
  // The first player stays and a later copy removes itself, returning before it can overwrite ins.
  if (ins && ins.get() != this) {
    Destroy(gameObject());
    return;
  }
  ins = this;
  // Keeps the whole root object, and so everything placed under it, across scene changes. State
  // therefore carries over between levels, and ResetPlayer has to put it back.
  DontDestroyOnLoad(transform()->root()->gameObject());
}

void PlayerController::OnEnable() {
  // Registered once per run: the listener is never removed, and a second one would only repeat the toast.
  if (adListenerAdded_) return;
  adListenerAdded_ = true;
  Ref<PlayerController> self(this);
  // The listener outlives any single call, so it holds a Ref and tests it before use.
  Tolvar::AdsManager::AdsManager::AddRewardedAdNotAvailableListener([self](const std::string& placement) {
    if (PlayerController* p = self.get()) p->OnRewardedAdNotAvailable(placement);
  });
}

void PlayerController::Update() {
  if (!isPerforming) ControlMove();
}

// ---- walking and billboards ----

void PlayerController::ControlMove() {
  // The length of the stick vector sets the garment and animation speed, and its direction is
  // mapped onto the camera's flat axes. A missing joystick reads as no input, so the player stands
  // still.
  const Vector2 d = joystick ? joystick->Direction() : Vector2::zero();
  const float s = d.magnitude();
  SetGarmentSpeed(s);
  if (anim) anim->SetFloat("Speed", s, motionSmoothTime, Time::deltaTime);
  Transform* holder = CameraController::ins ? CameraController::ins->camHolder.get() : nullptr;
  // Flattened axes: the camera's pitch never changes the walking speed.
  const Vector3 f = holder ? Flat(holder->forward()) : Vector3::forward();
  const Vector3 r = holder ? Flat(holder->right()) : Vector3::right();
  // Stick up moves along the camera's forward and stick right along its right. A stick at (0, 1)
  // gives exactly the flat forward axis.
  const Vector3 m = f * d.y + r * d.x;
  // The axes are already world directions, hence the world space; the frame time keeps the pace
  // independent of the frame rate.
  transform()->Translate(m * Time::deltaTime * kWalkSpeed, Space::World);
  // The squared limit equals a length of 0.00001. Below it there is no direction to look along, so
  // the model keeps its last heading.
  if (m.sqrMagnitude() >= 0.0000000001f && model) {
    const Quaternion target = Quaternion::LookRotation(m, Vector3::up());
    model->SetRotation(Quaternion::RotateTowards(model->rotation(), target, rotationSpeed * Time::deltaTime));
  }
}

// Turns the billboards after the frame's Update, when the walk of this frame is already applied.
void PlayerController::LateUpdate() {
  Camera* cam = CameraController::ins ? CameraController::ins->cam.get() : nullptr;
  if (!cam) return;
  const Vector3 camPos = cam->transform()->position();
  Quaternion q = Quaternion::identity();
  if (backupCircle) {
    Transform* t = backupCircle->transform();
    t->LookAt(camPos);
    // LookAt points the forward axis at the camera and the half turn points it away again. The
    // main ring and the title text take the same rotation, so the three stay parallel.
    q = t->rotation() * Quaternion::AngleAxis(180, Vector3::up());
    t->SetRotation(q);
    if (mainCircle) mainCircle->transform()->SetRotation(q);
  }
  if (rateRot) {
    rateRot->LookAt(camPos);
    // Keeps only the turn around the vertical axis, so the rating stays upright however high the
    // camera is.
    rateRot->SetLocalEulerAngles({0, rateRot->localEulerAngles().y, 0});
  }
  if (textHolder) textHolder->SetRotation(q);
}

// ---- shelves and purchases ----

void PlayerController::ShowRings(bool show) {
  if (backupCircle) backupCircle->gameObject()->SetActive(show);
  if (mainCircle) mainCircle->gameObject()->SetActive(show);
}

void PlayerController::OnTriggerEnter(Collider* other) {
  if (!other->CompareTag("Shelf")) return;
  ShowRings(true);
}

void PlayerController::OnTriggerStay(Collider* other) {
  if (!other->CompareTag("Shelf")) return;
  stayTime += Time::deltaTime;
  DataManager* data = GameManager::Data();
  if (data && !data->playerData.isDoneWearTuto && UI()) UI()->TutorialAtShelf();
  if (mainCircle) mainCircle->SetFillAmount(mainCircle->fillAmount() + Time::deltaTime / kBuyTime);
  if (stayTime > kBuyTime) {
    // Once per stay: the count restarts only when the player leaves the shelf.
    stayTime = -99999;
    ShowRings(false);
    if (Shelf* shelf = other->GetComponent<Shelf>()) ProcessBuyClothes(shelf);
  }
}

void PlayerController::OnTriggerExit(Collider* other) {
  if (!other->CompareTag("Shelf")) return;
  // Clears the count and the fill even after a purchase, so coming back to the shelf starts a full
  // new stay.
  stayTime = 0;
  ShowRings(false);
  if (mainCircle) mainCircle->SetFillAmount(0);
}

void PlayerController::ProcessBuyClothes(Shelf* shelf) {
  Item* item = shelf ? shelf->offeredItem.get() : nullptr;
  DataManager* data = GameManager::Data();
  MapManager* map = MapManager::ins.get();
  if (!item || !data) return;  // a shelf never filled offers nothing
  auto refresh = [map, item] {
    if (map) map->CheckShelfCircle(item->itemType);
  };
  if (shelf->currency == Currency::FREE || OwnsItem(data->playerData, item->itemId)) {
    FeelingManager::PlaySound(&FeelingManager::circleSound);
    ChooseClothesType(item);
    InstantJudge(item);
    refresh();
    return;
  }
  if (shelf->currency == Currency::ADS) {
    if (!Reachability::InternetReachable()) {
      FeelingManager::PlaySound(&FeelingManager::wearFailSound);
      refresh();
      if (UI()) UI()->ShowMsg("No internet connection");
      return;
    }
    // The reward may arrive after the player has left the shelf; it completes the purchase regardless.
    Ref<PlayerController> self(this);
    Ref<Item> granted(item);
    if (VeskAdController* ads = VeskAdController::Instance())
      ads->ShowRewardedAd("get_RW_item", [self, granted] {
        if (self && granted) self->GrantAdItem(granted.get());
      }, nullptr);
    return;
  }
  if (shelf->currency == Currency::COIN) {
    if (data->playerData.coin < shelf->price) {
      FeelingManager::PlaySound(&FeelingManager::wearFailSound);
      refresh();
      if (UI()) UI()->OpenCanvas(CanvasID::CanvasOfferGold);
      return;
    }
    FeelingManager::PlaySound(&FeelingManager::circleSound);
    data->ChangeGold(-shelf->price);
    AddOwned(data->playerData, item->itemId);
    data->SaveData();
    GAManager::VirtualCurrencySpent("Coin", shelf->price, std::to_string(item->itemId));
    GAManager::LogEvent("buy_item");
    ChooseClothesType(item);
    InstantJudge(item);
    refresh();
    if (UI()) UI()->ShowCoins(data->playerData.coin);
  }
  // Event items the player does not own (and any other currency) cannot be taken here.
}

// Finishes an ad purchase as a coin purchase ends, but without a payment. The item must not be
// null; the reward callback tests it before calling.
void PlayerController::GrantAdItem(Item* item) {
  DataManager* data = GameManager::Data();
  if (!data) return;
  FeelingManager::PlaySound(&FeelingManager::circleSound);
  AddOwned(data->playerData, item->itemId);
  data->SaveData();
  ChooseClothesType(item);
  InstantJudge(item);
  if (MapManager* map = MapManager::ins.get()) map->CheckShelfCircle(item->itemType);
  const std::string id = std::to_string(item->itemId);
  GAManager::LogEvent("unlock_item", "name", id);
  GAManager::LogEvent("get_RW_item", {{"group_type", ToString(item->itemType)}, {"name", id}});
}

void PlayerController::OnRewardedAdNotAvailable(const std::string&) {
  if (UI()) UI()->ShowMsg("No internet connection");
}

// ---- presets, effects and reset ----

void PlayerController::SetupPreset() {
  DataManager* data = GameManager::Data();
  if (!data) return;
  const PlayerData& pd = data->playerData;
  const StyleData& outfit = pd.curOutfit;
  // A stored style of type Title (0) stands for "no outfit pack" as well.
  if (pd.isDefaultPreset || outfit.type == StyleType::Title) {
    WearClothes(ShirtType::None, nullptr);
    WearClothes(SkirtType::None, nullptr);
    WearClothes(HairType::None);
  } else if (outfit.type == StyleType::OutfitPack) {
    WearPlayerPreset(&outfit);
  }
  if (pd.curEffect.type == StyleType::Effect)
    WearEffectKey(pd.curEffect.effectTemplate);
  else
    WearEffect(nullptr);  // the default effect was chosen: nothing from an earlier level stays on
}

void PlayerController::WearDefaultPreset() {
  WearClothes(ShoeType::None);
  WearClothes(EmotionType::None);
  WearClothes(ShirtType::None, nullptr);
  WearClothes(SkirtType::None, nullptr);
  WearClothes(HairType::None);
  for (auto* mesh : {&skinBodyTopMesh, &skinHeadMesh, &skinLeftArmMesh, &skinRightArmMesh, &skinLeftLegMesh,
                     &skinRightLegMesh})
    if (*mesh) (*mesh)->SetSharedMaterial(originSkinMat.get());
}

void PlayerController::WearPlayerPreset(const StyleData* data) {
  // The dereference relies on kDefaultSkinHex being a colour string that parses; keep it so when
  // changing it.
  Color colour = *Color::ParseHtmlString(kDefaultSkinHex);
  if (data && data->type != StyleType::Title) {
    // Stored numbers outside an enumeration are skipped rather than worn as a stray value.
    if (auto t = FromInt<EmotionType>(data->emoType)) StartCoroutine(ie_WearPreset(*t));
    // Each garment gets its own coroutine and none is awaited here, so the parts may appear at
    // different moments.
    if (auto t = FromInt<ShirtType>(data->shirtType)) StartCoroutine(ie_WearPreset(*t));
    if (auto t = FromInt<SkirtType>(data->skirtType)) StartCoroutine(ie_WearPreset(*t));
    if (auto t = FromInt<ShoeType>(data->shoeType)) StartCoroutine(ie_WearPreset(*t));
    if (auto t = FromInt<HairType>(data->hairType)) StartCoroutine(ie_WearPreset(*t));
    // A colour that does not parse falls back to the default skin rather than an undefined one.
    colour = Color::ParseHtmlString(data->skinColorCode).value_or(colour);
  }
  // Reached with null data too: the clothes then stay as they are and the skin takes the default
  // colour.
  if (!skinMaterial) return;
  skinMaterial->SetColor("_Color", colour);
  // The six skin parts share one material, so the single colour set above reaches all of them.
  for (auto* mesh : {&skinHeadMesh, &skinBodyTopMesh, &skinRightArmMesh, &skinLeftArmMesh, &skinRightLegMesh,
                     &skinLeftLegMesh})
    if (*mesh) (*mesh)->SetSharedMaterial(skinMaterial.get());
}

void PlayerController::WearEffectKey(const std::string& key) {
  // An empty key means no effect and removes the current one, while an unknown key below leaves
  // the current effect in place.
  if (key.empty()) {
    WearEffect(nullptr);
    return;
  }
  if (!AssetDatabase::Get().HasKey(key)) {
    Debug::LogWarning("PlayerController: effect template \"" + key + "\" is not in the asset index; no effect worn");
    return;
  }
  Ref<PlayerController> self(this);
  auto handle = LoadAssetAsync<GameObject>(key);
  handle.Completed += [self](AsyncOperationHandle<GameObject>& h) {
    if (PlayerController* p = self.get()) p->WearEffect(h.Result());
  };
}

// Clears both holders first, so a top effect never remains beside a new back effect or the other
// way round. Null stops after the clearing.
void PlayerController::WearEffect(const GameObject* go) {
  if (effectBackHold) GameHelper::RemoveAllChild(effectBackHold.get());
  if (effectTopHold) GameHelper::RemoveAllChild(effectTopHold.get());
  if (!go) return;
  GameObject* copy = Instantiate(go);
  PlayerEffect* effect = copy ? copy->GetComponent<PlayerEffect>() : nullptr;
  Transform* holder = effect ? (effect->isTop ? effectTopHold.get() : effectBackHold.get()) : nullptr;
  if (!holder) {
    // Not an effect (or nowhere to attach it): do not leave the copy standing in the world.
    if (copy) Destroy(copy);
    return;
  }
  copy->SetActive(true);
  // Attached without keeping the world placement; the local values set next put the effect exactly
  // on its holder.
  copy->transform()->SetParent(holder, false);
  copy->transform()->SetLocalEulerAngles(Vector3::zero());
  copy->transform()->SetLocalScale(Vector3::one());
  copy->transform()->SetLocalPosition(Vector3::zero());
}

namespace {

// Ties, clips and pins are tiny or needle-thin; every larger piece of a hair model is hair.
bool IsHairAccessory(const GameObject* piece) {
  const auto* filter = piece->GetComponent<MeshFilter>();
  if (!filter) return false;
  const MeshDesc& m = filter->mesh;
  const Vector3 s = piece->transform()->lossyScale();
  const float scale = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
  float thinnest = 0.0f, largest = 0.0f;
  switch (m.shape) {
    case MeshShape::Box:
      thinnest = 0.5f * std::min({m.sizeX, m.sizeY, m.sizeZ});
      largest = 0.5f * std::max({m.sizeX, m.sizeY, m.sizeZ});
      break;
    case MeshShape::Sphere: thinnest = largest = m.radius; break;
    case MeshShape::Torus: thinnest = m.radius2, largest = m.radius + m.radius2; break;
    default:
      thinnest = std::max(m.radius, m.radius2);
      largest = std::max(thinnest, 0.5f * m.height);
  }
  return thinnest * scale <= 0.012f || largest * scale <= 0.025f;
}

}  // namespace

bool PlayerController::DyeHair(const Color& colour) {
  Material* mat = hairMaterial.get();
  if (!currentHair || !mat) return false;
  if (hairItem && hairItem->hairTex) mat->SetMainTexture(hairItem->hairTex.get());
  mat->SetColor(colour);
  currentHair->SetSharedMaterial(mat);
  for (const auto& strand : hairStrands)
    if (strand) strand->SetSharedMaterial(mat);
  return true;
}

void PlayerController::WearClothes(HairType type) {
  if (hairHolder) GameHelper::RemoveAllChild(hairHolder.get());
  hairStrands.clear();
  GameObject* copy = GameManager::Config()->EnumToItem(type);
  if (copy && hairHolder) {
    hairItem = copy->GetComponent<Item>();
    currentHair = copy->GetComponentInChildren<MeshRenderer>(true);
    for (MeshRenderer* r : copy->GetComponentsInChildren<MeshRenderer>(true))
      if (!IsHairAccessory(r->gameObject())) hairStrands.emplace_back(r);
    hairType = type;
    copy->transform()->SetParent(hairHolder.get(), false);
    copy->transform()->SetLocalPosition(Vector3::zero());
    copy->transform()->SetLocalRotation(Quaternion::identity());
    return;
  }
  if (copy) Destroy(copy);
  hairType = HairType::None;
  currentHair.reset();
  hairItem.reset();
}

// Brings a player kept from the last level back to the spawn point and to free walking. The
// clothes and the original skin come first, so that SetupPreset can lay the stored look over a
// bare player.
void PlayerController::ResetPlayer() {
  TakeOffAll();
  for (auto* mesh : {&skinBodyTopMesh, &skinHeadMesh, &skinLeftArmMesh, &skinRightArmMesh, &skinLeftLegMesh,
                     &skinRightLegMesh})
    if (*mesh) (*mesh)->SetSharedMaterial(originSkinMat.get());
  SetupPreset();
  isPerforming = false;
  // A catwalk still running would go on setting the agent's destination during the next level.
  StopCoroutine(catwalkRou_);
  // Switched off while the position is set directly, so the agent does not work against the jump;
  // it is enabled again at the new place.
  if (agent) agent->SetEnabled(false);
  ShowRings(false);
  if (MapManager::ins && MapManager::ins->initPos) transform()->SetPosition(MapManager::ins->initPos->position());
  transform()->SetLocalRotation(Quaternion::identity());
  if (model) model->SetRotation(Quaternion::identity());
  if (agent) {
    // Free walking moves the root itself, which must never turn (the camera rig hangs on it).
    agent->updateRotation = false;
    agent->isStopped = false;
    agent->SetEnabled(true);
  }
  if (anim) {
    // Play enters the walking state directly, whatever pose the stage ended in, and a speed of 0
    // makes the player stand.
    anim->Play("Move");
    anim->SetFloat("Speed", 0);
  }
}

// ---- salons ----

void PlayerController::SitDown(Transform* desk) {
  LevelScreens* ui = UI();
  if (!desk || !ui || ui->ShoppingTimeLeft() < 1.5f) return;
  if (agent) agent->SetEnabled(false);
  ui->OpenCanvas(CanvasID::CanvasHairSalon);
  // Seated in the chair; StandUp's trigger brings the walk back.
  if (anim) anim->Play("Sit");
  DOMove(transform(), desk->position() - desk->up() * 0.125f, 1.0f);
  if (model) DORotateQuaternion(model.get(), desk->rotation() * Quaternion::AngleAxis(180, Vector3::up()), 1.0f);
  if (CameraController* cam = CameraController::ins.get()) cam->SetCamHairSalon(desk);
  ShowJoystick(false);
  ui->HideShoppingHud();
  ui->CloseCanvas(CanvasID::CanvasCabin);
}

void PlayerController::EnterSkinCapsule(Transform* capsule) {
  LevelScreens* ui = UI();
  if (!capsule || !ui || ui->ShoppingTimeLeft() < 1.5f) return;
  if (agent) agent->SetEnabled(false);
  DOMove(transform(), capsule->position(), 1.0f).OnComplete([] {
    if (LevelScreens* u = LevelScreens::Current()) u->OpenCanvas(CanvasID::CanvasSkinSalon);
  });
  if (model) DORotateQuaternion(model.get(), capsule->rotation() * Quaternion::AngleAxis(180, Vector3::up()), 1.0f);
  if (CameraController* cam = CameraController::ins.get()) cam->SetCamSkinSalon(capsule);
  ShowJoystick(false);
  ui->HideShoppingHud();
  ui->CloseCanvas(CanvasID::CanvasCabin);
}

// Steps half a unit along the model's forward, out of the seat or capsule. The model's axis is
// used because the root does not show where the player faces.
void PlayerController::StandUp() {
  Vector3 target = transform()->position();
  if (model) target = model->position() + model->forward() * 0.5f;
  Ref<PlayerController> self(this);
  // Joystick and agent come back only when the step is complete, so neither input nor steering
  // disturbs the tween.
  DOMove(transform(), target, 0.5f).OnComplete([self] {
    ShowJoystick(true);
    if (self && self->agent) self->agent->SetEnabled(true);
  });
  if (anim) anim->SetTrigger("StandTrigger");
  RefreshAnim("");
}

// ---- stage and catwalk ----

void PlayerController::MoveToStage() {
  // Stops joystick walking from the next Update, before the agent takes over the root.
  isPerforming = true;
  if (agent) agent->SetEnabled(false);
  if (MapManager::ins) transform()->SetPosition(MapManager::ins->startCatwalkPos);
  if (model) model->SetRotation(Quaternion::identity());
  if (agent) {
    // On the catwalk the agent walks the root, which may now turn with it. The last podium left it
    // stopped; the catwalk needs it walking again.
    agent->updateRotation = true;
    agent->isStopped = false;
    agent->SetEnabled(true);
  }
  if (anim) {
    // The same trigger as in StandUp, for a player who was still seated when shopping ended.
    anim->SetTrigger("StandTrigger");
    anim->SetFloat("Speed", 0);
  }
}

void PlayerController::DoCatwalk() {
  // Only one catwalk at a time, even if the signal comes twice.
  StopCoroutine(catwalkRou_);
  catwalkRou_ = StartCoroutine(ie_DoCatwalk());
}

Task PlayerController::ie_DoCatwalk() {
  RefreshAnim("");
  Timer::Schedule(this, 2.0f, [] {
    if (LevelScreens* ui = UI()) ui->StartCatwalkPhotos(false);
  });
  Timer::Schedule(this, 6.0f, [] {
    if (LevelScreens* ui = UI()) ui->StopCatwalkPhotos(false);
  });
  CatwalkWalk::Show show;
  show.eachLook = [this] {
    float s = 0;
    if (agent && agent->speed > 0) s = agent->velocity().magnitude() / agent->speed;
    if (anim) anim->SetFloat("Speed", s, motionSmoothTime, 0.1f);
    SetGarmentSpeed(s);
  };
  show.atPerformSpot = [this] {
    FeelingManager::PlaySound(&FeelingManager::clapSoundPerform);
    LevelScreens* ui = UI();
    // The pose choice closes as soon as the player reaches the performing spot.
    if (ui) ui->LockPoses();
    const std::string chosen = ui ? ui->ChosenPose() : std::string();
    if (chosen.empty()) {
      Timer::Schedule(this, 1.0f, [this] { catwalk_.WalkOn(); });
    } else {
      RefreshAnim(chosen);
      Timer::Schedule(this, 2.67f, [this] {
        RefreshAnim("Move");
        catwalk_.WalkOn();
      });
    }
  };
  show.atEnd = [] {
    if (LevelScreens* ui = UI()) {
      ui->CloseCanvas(CanvasID::CanvasRatePerformance);
      ui->OpenCanvas(CanvasID::CanvasCurtain);
    }
  };
  co_await catwalk_.Walk(this, agent, std::move(show));
}

// ---- judging and title ----

void PlayerController::CalculateScore() {
  const ThemePool theme = MapManager::ins ? MapManager::ins->currentTheme.theme : ThemePool::Modern;
  std::vector<Verdict::Part> parts = OutfitParts(theme);
  const std::int32_t random = Random::Range(1, 6);
  verdict = Verdict::Of("You", std::move(parts), 0, random);
  totalScore = verdict.total;
}

// Shows a short verdict above the player for the category just changed.
void PlayerController::InstantJudge(const Item* item) {
  // Tweens of an earlier verdict would go on moving and fading the group, so they are ended before
  // position and opacity are reset.
  rateUpTween.Kill();
  rateFadeTween.Kill();
  if (!rateGroup) return;
  rateGroup->transform()->SetLocalPosition({0, 1, 0});
  rateGroup->alpha = 1;
  GameConfig* config = GameManager::Config();
  if (item && config && MapManager::ins) {
    const ThemePool theme = MapManager::ins->currentTheme.theme;
    // A type without a record, such as an empty slot, scores 0 and so reads as GOOD.
    auto score = [theme](const auto* record) { return record ? ThemeScoreOf(*record, theme) : 0; };
    Ref<Sprite> icon;
    std::int32_t b = 0;
    bool known = true;
    switch (item->itemType) {
      // The cases score the type the player wears, not the item passed in, which only selects the
      // category.
      case ItemType::Hat: icon = config->hatIcon; b = score(config->GetHatData(hatType)); break;
      case ItemType::Skirt: icon = config->skirtIcon; b = score(config->GetSkirtData(skirtType)); break;
      case ItemType::Shirt: icon = config->shirtIcon; b = score(config->GetShirtData(shirtType)); break;
      case ItemType::Shoe: icon = config->shoeIcon; b = score(config->GetShoeData(shoeType)); break;
      case ItemType::Emotion: icon = config->emoIcon; b = score(config->GetEmotionData(emotionType)); break;
      case ItemType::Hair: icon = config->hairIcon; b = score(config->GetHairData(hairType)); break;
      case ItemType::FullDress: icon = config->dressIcon; b = score(config->GetDressData(dressType)); break;
      case ItemType::Glass: icon = config->glassIcon; b = score(config->GetGlassData(glassType)); break;
      case ItemType::Bag: icon = config->bagIcon; b = score(config->GetBagData(bagType)); break;
      case ItemType::Wing: icon = config->wingIcon; b = score(config->GetWingData(wingType)); break;
      case ItemType::Neck: icon = config->neckIcon; b = score(config->GetNeckData(neckType)); break;
      // An unknown category keeps the previous icon and text, though the panel still rises and
      // fades.
      default: known = false;
    }
    if (known) {
      if (rateicon) rateicon->sprite = icon;
      // The limit depends on the category: a shirt with 3 is PERFECT, while a full dress with 7 is
      // GOOD.
      const bool perfect = Judging::IsPerfect(item->itemType, b);
      if (rateTxt) rateTxt->text = perfect ? "PERFECT" : "GOOD";
      if (rateBg) rateBg->sprite = perfect ? config->perBg : config->nbBg;
    }
  }
  CanvasGroup* group = rateGroup.get();
  rateUpTween = DOLocalMoveY(group->transform(), 1.5f, 2.0f);
  rateFadeTween =
      Fade(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f, 2.0f)
          .SetEase(Ease::Linear);
}

void PlayerController::SetupTitle() {
  Debug::Log("setup tit");
  DataManager* data = GameManager::Data();
  if (!data || !titTxt) return;
  // 60 stars show STYLISH in its colour. Below 5 there is no title, and the text is emptied so
  // that an older one does not remain.
  if (auto title = Judging::TitleForStars(data->playerData.starEarn)) {
    titTxt->text = std::string(title->text);
    // A colour that does not parse leaves the current text colour in place.
    titTxt->color = Color::ParseHtmlString(title->colour).value_or(titTxt->color);
  } else {
    titTxt->text.clear();
  }
}
