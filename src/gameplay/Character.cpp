#include "gameplay/Character.h"

#include "catalogue/GameConfig.h"
#include "foundation/GameHelper.h"
#include "gameplay/GameManager.h"
#include "gameplay/ShelfFilter.h"

using namespace vesk;

namespace {

void PlaceUnder(GameObject* copy, Transform* holder) {
  // False keeps the copy's local values, so its own scale is not adjusted to preserve a world
  // size.
  copy->transform()->SetParent(holder, false);
  copy->transform()->SetLocalPosition(Vector3::zero());
  copy->transform()->SetLocalRotation(Quaternion::identity());
}

void RemoveChildren(const Ref<Transform>& holder) {
  if (holder) GameHelper::RemoveAllChild(holder.get());
}

void SetMat(const Ref<SkinnedMeshRenderer>& mesh, Material* m) {
  if (mesh) mesh->SetSharedMaterial(m);
}

void SetActive(const Ref<SkinnedMeshRenderer>& mesh, bool on) {
  if (mesh) mesh->gameObject()->SetActive(on);
}

// Deactivating and activating an object restarts its animator from the default state.
void Restart(GameObject* go) {
  if (!go) return;
  go->SetActive(false);
  go->SetActive(true);
}

Animator* GarmentAnimator(const Ref<Item>& item) { return item ? item->anim.get() : nullptr; }

}  // namespace

// Takes charge of the copy: it is either placed under the holder or destroyed. Callers must not
// use it after a false result.
bool Character::AttachModel(Transform* holder, GameObject* copy) {
  if (!copy) return false;
  if (!holder) {
    // A character without this holder cannot wear the category; do not leave the copy in the world.
    Destroy(copy);
    return false;
  }
  PlaceUnder(copy, holder);
  return true;
}

void Character::ChooseClothesType(Item* item) {
  if (!item) return;
  switch (item->itemType) {
    case ItemType::Hat: WearClothes(item->hatType); break;
    // Shirts, skirts and dresses also pass the item; for shirts and skirts its wearType decides
    // how they are put on.
    case ItemType::Skirt: WearClothes(item->skirtType, item); break;
    case ItemType::Shirt: WearClothes(item->shirtType, item); break;
    case ItemType::Shoe: WearClothes(item->shoeType); break;
    case ItemType::Emotion: WearClothes(item->emotionType); break;
    case ItemType::Hair: WearClothes(item->hairType); break;
    case ItemType::FullDress: WearClothes(item->dressType, item); break;
    case ItemType::Glass: WearClothes(item->glassType); break;
    case ItemType::Bag: WearClothes(item->bagType); break;
    case ItemType::Wing: WearClothes(item->wingType); break;
    case ItemType::Neck: WearClothes(item->neckType); break;
  }
}

void Character::WearClothes(HatType type) {
  RemoveChildren(hatHolder);
  // A missing model or holder records None, so a failed change leaves the category bare and not
  // marked as the old hat.
  hatType = AttachModel(hatHolder.get(), GameManager::Config()->EnumToItem(type)) ? type : HatType::None;
}

void Character::WearClothes(BagType type) {
  RemoveChildren(bagHolder);
  bagType = AttachModel(bagHolder.get(), GameManager::Config()->EnumToItem(type)) ? type : BagType::None;
}

void Character::WearClothes(GlassType type) {
  RemoveChildren(glassHolder);
  glassType = AttachModel(glassHolder.get(), GameManager::Config()->EnumToItem(type)) ? type : GlassType::None;
}

void Character::WearClothes(NeckType type) {
  RemoveChildren(neckHolder);
  neckType = AttachModel(neckHolder.get(), GameManager::Config()->EnumToItem(type)) ? type : NeckType::None;
}

void Character::WearClothes(WingType type) {
  RemoveChildren(wingHolder);
  wingType = AttachModel(wingHolder.get(), GameManager::Config()->EnumToItem(type)) ? type : WingType::None;
}

void Character::WearClothes(HairType type) {
  RemoveChildren(hairHolder);
  hairType = AttachModel(hairHolder.get(), GameManager::Config()->EnumToItem(type)) ? type : HairType::None;
}

void Character::WearClothes(ShoeType type) {
  RemoveChildren(leftFoot);
  RemoveChildren(rightFoot);
  GameObject* copy = GameManager::Config()->EnumToItem(type);
  // Recorded as None until a shoe is in place, so the early returns below leave a correct state.
  shoeType = ShoeType::None;
  if (!copy) return;
  // The model holds one child whose first two children are the left and the right shoe.
  Transform* pair = copy->transform()->childCount() > 0 ? copy->transform()->GetChild(0) : nullptr;
  Transform* left = pair && pair->childCount() > 0 ? pair->GetChild(0) : nullptr;
  // Nothing has been moved yet, so destroying the copy removes the whole pair.
  if (!left || !leftFoot) {
    Destroy(copy);
    return;
  }
  // This takes the left shoe out of the pair, so the right shoe, once child 1, becomes child 0.
  // That is why the lookup below uses index 0 again.
  PlaceUnder(left->gameObject(), leftFoot.get());
  shoeType = type;
  Transform* right = pair->childCount() > 0 ? pair->GetChild(0) : nullptr;
  if (right && rightFoot) {
    PlaceUnder(right->gameObject(), rightFoot.get());
    // Both shoes now belong to the feet; only the empty container is left to destroy.
    Destroy(copy);
    return;
  }
  // A model without its right shoe cannot be worn: take the lone left shoe off again and drop the
  // emptied copy instead of leaving it standing in the world.
  shoeType = ShoeType::None;
  RemoveChildren(leftFoot);
  Destroy(copy);
}

void Character::WearClothes(EmotionType type) {
  GameConfig* config = GameManager::Config();
  Material* m = config->EnumToMaterial(type);
  // A face is a material on the head mesh, with no copy to own or remove. Without a material the
  // head returns to its base look.
  if (m) {
    emotionType = type;
    SetMat(headMesh, m);
  } else {
    emotionType = EmotionType::None;
    SetMat(headMesh, config->baseHead.get());
  }
}

// Resets everything a skirt or a dress may have changed, then puts on the new skirt. A null item
// stops after the reset, which is how a skirt is taken off. The worn shirt is left alone.
void Character::WearClothes(SkirtType type, Item* item) {
  GameConfig* config = GameManager::Config();
  RemoveChildren(skirtHolder);
  SetMat(rightLegMesh, config->baseBot.get());
  SetMat(leftLegMesh, config->baseBot.get());
  RemoveChildren(advancedSkirt);
  RemoveChildren(advancedDress);
  // A dress hides the torso and arms; with the dress removed they must be shown again.
  SetActive(bodyTopMesh, true);
  SetActive(rightArmMesh, true);
  SetActive(leftArmMesh, true);
  itemAdvancedSkirt.reset();
  itemDress.reset();
  dressType = FullDressType::None;
  skirtType = SkirtType::None;
  if (!item) return;
  switch (item->wearType) {
    case WearType::ModelType:
      // The type is recorded only when the model really hangs on the holder; otherwise it stays
      // None.
      if (AttachModel(skirtHolder.get(), config->EnumToItem(type))) skirtType = type;
      break;
    case WearType::MaterialType:
      if (Material* m = config->EnumToMaterial(type)) {
        skirtType = type;
        // Painted on both legs; the reset above restores the base material at the next change.
        SetMat(rightLegMesh, m);
        SetMat(leftLegMesh, m);
      }
      break;
    case WearType::AdvancedType: {
      GameObject* copy = config->EnumToItem(type);
      // Fetched before attaching, because AttachModel destroys the copy when the holder is
      // missing.
      if (copy) itemAdvancedSkirt = copy->GetComponent<Item>();
      if (AttachModel(advancedSkirt.get(), copy)) {
        skirtType = type;
        // Body and garment have separate animators. Restarting both here makes them begin
        // together, so the skirt moves in step with the legs.
        if (anim) Restart(anim->gameObject());
        if (Animator* a = GarmentAnimator(itemAdvancedSkirt)) Restart(a->gameObject());
      } else {
        // The copy was not attached, so the reference taken above must not be kept.
        itemAdvancedSkirt.reset();
      }
      break;
    }
  }
}

// The counterpart for the upper body: it clears the old shirt and any dress, and a null item stops
// there. The worn skirt stays as it is.
void Character::WearClothes(ShirtType type, Item* item) {
  GameConfig* config = GameManager::Config();
  RemoveChildren(shirtHolder);
  RemoveChildren(advancedShirt);
  RemoveChildren(advancedDress);
  itemDress.reset();
  itemAdvancedShirt.reset();
  dressType = FullDressType::None;
  // Each mesh is both shown and repainted, since a dress may have hidden it and a material shirt
  // may have painted it.
  for (auto* mesh : {&bodyTopMesh, &rightArmMesh, &leftArmMesh}) {
    SetActive(*mesh, true);
    SetMat(*mesh, config->baseTop.get());
  }
  shirtType = ShirtType::None;
  if (!item) return;
  switch (item->wearType) {
    case WearType::ModelType:
      // A model shirt is worn over the base torso, which stays visible.
      if (AttachModel(shirtHolder.get(), config->EnumToItem(type))) shirtType = type;
      break;
    case WearType::MaterialType:
      if (Material* m = config->EnumToMaterial(type)) {
        shirtType = type;
        SetMat(bodyTopMesh, m);
        SetMat(rightArmMesh, m);
        SetMat(leftArmMesh, m);
      }
      break;
    case WearType::AdvancedType: {
      GameObject* copy = config->EnumToItem(type);
      // Taken before AttachModel for the same reason as with the skirt: a failed attach destroys
      // the copy.
      if (copy) itemAdvancedShirt = copy->GetComponent<Item>();
      if (AttachModel(advancedShirt.get(), copy)) {
        shirtType = type;
        // Restarts the body together with the shirt, so that their animations stay aligned.
        if (anim) Restart(anim->gameObject());
        if (Animator* a = GarmentAnimator(itemAdvancedShirt)) Restart(a->gameObject());
      } else {
        itemAdvancedShirt.reset();
      }
      break;
    }
  }
}

void Character::WearClothes(FullDressType type, Item* item) {
  RemoveChildren(advancedDress);
  // These two resets must come before the dress is put on: each clears the dress holder, dressType
  // and itemDress and shows the torso again. Run later, they would remove the new dress.
  WearClothes(ShirtType::None, nullptr);
  WearClothes(SkirtType::None, nullptr);
  GameObject* copy = GameManager::Config()->EnumToItem(type);
  if (copy && advancedDress) {
    // The dress stands in for the torso and arms, so those meshes are hidden. The next shirt or
    // skirt change shows them again.
    SetActive(bodyTopMesh, false);
    SetActive(leftArmMesh, false);
    SetActive(rightArmMesh, false);
    itemDress = copy->GetComponent<Item>();
    dressType = type;
    PlaceUnder(copy, advancedDress.get());
    copy->transform()->SetLocalScale(Vector3::one());
    // Called after itemDress is set, so the restart covers the dress as well as the body.
    RefreshAnim("");
    return;
  }
  // Reached with a copy only when the dress holder is missing; the unused copy must not remain in
  // the world.
  if (copy) Destroy(copy);
  // A dress whose model is missing would leave a body without torso and arms: the bare torso
  // (already restored by the shirt reset above) stays visible instead.
  dressType = FullDressType::None;
  itemDress.reset();
}

namespace {

// Waits for a record's objects and wears it. Holds the character weakly: the sequence may run on
// another component (the rival manager) and outlive the character.
template <class TypeEnum, class Lookup, class WearFn>
Task WearPresetTask(Ref<Character> self, TypeEnum type, Lookup lookup, WearFn wear) {
  // Without this branch, a style with no shirt would leave the previous shirt on. The null item
  // makes the wear call stop after its reset.
  if (type == TypeEnum::None) {
    // A preset with no item for this category leaves it bare: the None record has no objects to wait for.
    if (Character* c = self.get()) wear(c, nullptr);
    co_return;
  }
  auto* config = GameManager::Config();
  auto* record = config ? lookup(config, type) : nullptr;
  // An unknown type ends the sequence and leaves the current item on, unlike None, which takes it
  // off.
  if (!record) co_return;
  // Loading is requested before the wait, which ends only when both the item and the deco are
  // present.
  record->LoadAsset();
  WaitUntil loaded{[record] { return record->GetItem() && record->GetDeco(); }};  // named: see MapManager::FillKind
  co_await loaded;
  // Checked again because the character may have been destroyed during the wait.
  if (Character* c = self.get()) wear(c, record->GetItem());
}

}  // namespace

Task Character::ie_WearPreset(EmotionType type) {
  // The lambdas are passed by value and live in the sequence's frame. They capture only the type
  // and receive the character as an argument, so they do not keep a raw pointer across the wait.
  return WearPresetTask(
      Ref<Character>(this), type, [](GameConfig* c, EmotionType t) { return c->GetEmotionData(t); },
      [type](Character* ch, Item*) { ch->WearClothes(type); });
}

Task Character::ie_WearPreset(ShirtType type) {
  return WearPresetTask(
      Ref<Character>(this), type, [](GameConfig* c, ShirtType t) { return c->GetShirtData(t); },
      [type](Character* ch, Item* item) { ch->WearClothes(type, item); });
}

Task Character::ie_WearPreset(SkirtType type) {
  return WearPresetTask(
      Ref<Character>(this), type, [](GameConfig* c, SkirtType t) { return c->GetSkirtData(t); },
      [type](Character* ch, Item* item) { ch->WearClothes(type, item); });
}

Task Character::ie_WearPreset(ShoeType type) {
  return WearPresetTask(
      Ref<Character>(this), type, [](GameConfig* c, ShoeType t) { return c->GetShoeData(t); },
      [type](Character* ch, Item*) { ch->WearClothes(type); });
}

Task Character::ie_WearPreset(HairType type) {
  return WearPresetTask(
      Ref<Character>(this), type, [](GameConfig* c, HairType t) { return c->GetHairData(t); },
      [type](Character* ch, Item*) { ch->WearClothes(type); });
}

void Character::TakeOffAll() {
  WearClothes(HatType::None);
  WearClothes(ShoeType::None);
  // A dress needs no call of its own, since the shirt and skirt resets also remove it and set
  // dressType to None.
  WearClothes(ShirtType::None, nullptr);
  WearClothes(SkirtType::None, nullptr);
  WearClothes(EmotionType::None);
  WearClothes(HairType::None);
  WearClothes(WingType::None);
  WearClothes(GlassType::None);
  WearClothes(NeckType::None);
  WearClothes(BagType::None);
}

// Restarts the body and the animated garments, then plays the named state on them. An empty name
// stops after the restart and leaves them in their default states.
void Character::RefreshAnim(const std::string& str) {
  if (anim) Restart(anim->gameObject());
  for (auto* item : {&itemDress, &itemAdvancedShirt, &itemAdvancedSkirt})
    if (Animator* a = GarmentAnimator(*item)) Restart(a->gameObject());
  if (str.empty()) return;
  // Played after the restart, because reactivating an object would put its animator back in the
  // default state.
  if (anim) anim->Play(str);
  for (auto* item : {&itemDress, &itemAdvancedShirt, &itemAdvancedSkirt})
    if (Animator* a = GarmentAnimator(*item)) a->Play(str);
}

std::string Character::ChooseFunAnim() {
  static const char* kAnims[] = {"Dance", "Excited", "Jump", "Cheer", "Cute"};
  // The bound 5 must match the number of names above.
  return kAnims[Random::Range(0, 5)];
}

// Sets the speed on the garment items only; the body's animator is not changed here, so the caller
// must keep the two in step.
void Character::SetGarmentSpeed(float s) {
  for (auto* item : {&itemAdvancedShirt, &itemDress, &itemAdvancedSkirt})
    if (Item* it = item->get()) it->speed = s;
}

std::int32_t Character::OutfitPoints(ThemePool theme) const {
  std::int32_t points = 0;
  for (const Verdict::Part& p : OutfitParts(theme)) points += p.score;
  return points;
}

std::vector<Verdict::Part> Character::OutfitParts(ThemePool theme) const {
  std::vector<Verdict::Part> parts;
  GameConfig* config = GameManager::Config();
  if (!config) return parts;
  auto add = [&](ItemType category, auto type, const auto* record) {
    const std::int32_t score = record ? ThemeScoreOf(*record, theme) : 0;
    if (type == decltype(type)::None && score == 0) return;
    parts.push_back({category, record ? record->itemId : 0, ToString(type), score});
  };
  add(ItemType::Hat, hatType, config->GetHatData(hatType));
  add(ItemType::Skirt, skirtType, config->GetSkirtData(skirtType));
  add(ItemType::Shirt, shirtType, config->GetShirtData(shirtType));
  add(ItemType::Shoe, shoeType, config->GetShoeData(shoeType));
  add(ItemType::Hair, hairType, config->GetHairData(hairType));
  add(ItemType::Emotion, emotionType, config->GetEmotionData(emotionType));
  add(ItemType::FullDress, dressType, config->GetDressData(dressType));
  add(ItemType::Wing, wingType, config->GetWingData(wingType));
  add(ItemType::Bag, bagType, config->GetBagData(bagType));
  add(ItemType::Neck, neckType, config->GetNeckData(neckType));
  add(ItemType::Glass, glassType, config->GetGlassData(glassType));
  return parts;
}
