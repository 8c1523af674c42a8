#pragma once
// The preview character of the achievement and holiday screens: wears a style and strikes a pose.

#include <string>

#include "catalogue/StyleData.h"
#include "engine/tween/Tween.h"
#include "gameplay/Character.h"

/// A Character that shows an outfit pack and celebrates it.
class AchieModel : public Character {
 public:
  AchieModel() = default;
  AchieModel(const AchieModel&) = default;

  /// The pending delayed pose change (a tween delayed call), or nothing.
  vesk::Tween cou;
  static constexpr float kPoseDelay = 0.5f;

  /// Wears the style's preset; a missing style or a title only logs "default aaa".
  void WearPlayerPreset(const StyleData* data);
  /// Whether every piece the outfit pack names is on (a wear cut short by hiding the model is not).
  bool IsWearing(const StyleData& data) const;
  /// Wears the style, then a fun pose 0.5 s later on real time.
  void ChangeSelf(const StyleData* data);
  /// A fresh pose (fun or walking) 0.5 s later on real time.
  void ChangeAnim();
  /// Restarts the animators; plays `str` on the body and cross-fades the garments into it.
  void ResetAnimSmooth(const std::string& str);

 private:
  void SchedulePose(std::string choice, bool smooth);
};
