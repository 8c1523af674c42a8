#include "gameplay/AchieModel.h"

#include "catalogue/Item.h"
#include "engine/tween/Tweens.h"

using namespace vesk;

void AchieModel::WearPlayerPreset(const StyleData* data) {
  if (!data || data->type == StyleType::Title) {
    Debug::Log("default aaa");
    return;
  }
  // Stored numbers outside an enumeration are skipped rather than worn as a stray value.
  if (auto t = FromInt<EmotionType>(data->emoType)) StartCoroutine(ie_WearPreset(*t));
  // Shirt and skirt may finish loading in either order, since wearing one does not clear the
  // other.
  if (auto t = FromInt<ShirtType>(data->shirtType)) StartCoroutine(ie_WearPreset(*t));
  if (auto t = FromInt<SkirtType>(data->skirtType)) StartCoroutine(ie_WearPreset(*t));
  if (auto t = FromInt<ShoeType>(data->shoeType)) StartCoroutine(ie_WearPreset(*t));
  if (auto t = FromInt<HairType>(data->hairType)) StartCoroutine(ie_WearPreset(*t));
}

bool AchieModel::IsWearing(const StyleData& data) const {
  return ToInt(emotionType) == data.emoType && ToInt(shirtType) == data.shirtType && ToInt(skirtType) == data.skirtType &&
         ToInt(shoeType) == data.shoeType && ToInt(hairType) == data.hairType;
}

void AchieModel::SchedulePose(std::string choice, bool smooth) {
  // Without this, two quick requests would both fire and the earlier pose would show briefly.
  if (cou) cou.Kill();
  // Held weakly, because the character may be destroyed before the delay ends.
  Ref<AchieModel> self(this);
  cou = DOVirtual::DelayedCall(
      kPoseDelay,
      [self, choice, smooth] {
        if (!self) return;
        if (smooth)
          self->ResetAnimSmooth(choice);
        else
          self->RefreshAnim(choice);
      },
      true);
}

void AchieModel::ChangeSelf(const StyleData* data) {
  // A missing style or a title changes no clothes, but the pose below is still scheduled.
  WearPlayerPreset(data);
  SchedulePose(ChooseFunAnim(), false);
}

void AchieModel::ChangeAnim() {
  static const char* kPoses[] = {"Dance", "Cheer", "Jump", "Excited", "Move", "Cute"};
  // The bound 6 must match the number of names above.
  SchedulePose(kPoses[Random::Range(0, 6)], true);
}

void AchieModel::ResetAnimSmooth(const std::string& str) {
  // The empty name restarts the animators without choosing a state, so body and garments begin
  // together.
  RefreshAnim("");
  if (str.empty()) return;
  if (anim) anim->Play(str);
  for (auto* item : {&itemDress, &itemAdvancedShirt, &itemAdvancedSkirt})
    if (Item* it = item->get())
      if (Animator* a = it->anim.get()) a->CrossFade(str, 0.5f);
}
