#pragma once
// The tweening entry points: shortcut functions for transforms, generic value tweens through a getter and
// a setter (fades, fills, colours), kill-by-target, sequences and virtual tweens. Include this one header.
//
//   DOMove(t, {0, 1, 0}, 0.5f).SetEase(Ease::OutQuad).OnComplete([] { ... });
//   Fade(image, [image] { return image->alpha(); }, [image](float a) { image->SetAlpha(a); }, 0, 1.9f);
//   Tweens::Kill(group);                     // stops every tween linked to `group`, without completing
//   Tween call = DOVirtual::DelayedCall(0.5f, [] { ... });   // real time by default
//
// Every shortcut links its tween to the object it animates (the Transform, or the `target` passed to
// To/Fade/Fill), so destroying that object stops the tween harmlessly. Without a running Application the
// functions return an empty handle and do nothing.

#include <memory>
#include <utility>

#include "engine/tween/DOVirtual.h"
#include "engine/tween/TweenManager.h"

namespace vesk {

class Object;
class Transform;

/// How a rotation tween turns.
enum class RotateMode : uint8_t {
  /// The shortest way to the end orientation (spherical interpolation).
  Fast,
  /// Interpolates the Euler angles themselves, so (0, 720, 0) spins twice.
  FastBeyond360,
};

/// A tween of any value through `getter`/`setter`, linked to `target` (null: linked to nothing).
/// T is float, Vector2, Vector3, Color or Quaternion.
template <class T, class Getter, class Setter>
Tween To(Object* target, Getter getter, Setter setter, T endValue, float duration) {
  TweenManager* m = TweenManager::Instance();
  if (!m) return Tween();
  return m->CreateValue(target,
                        std::make_unique<ValuePlug<T, Getter, Setter>>(std::move(getter), std::move(setter), endValue),
                        duration);
}
/// Opacity tween of any widget (image, text, canvas group) through its alpha getter/setter.
template <class Getter, class Setter>
Tween Fade(Object* target, Getter getter, Setter setter, float endAlpha, float duration) {
  return To<float>(target, std::move(getter), std::move(setter), endAlpha, duration);
}
/// Fill-amount tween of a filled image (progress bars, rings) through its getter/setter.
template <class Getter, class Setter>
Tween Fill(Object* target, Getter getter, Setter setter, float endAmount, float duration) {
  return To<float>(target, std::move(getter), std::move(setter), endAmount, duration);
}

/// Moves the world position to `end`.
Tween DOMove(Transform* t, Vector3 end, float duration);
/// Moves one world axis.
Tween DOMoveX(Transform* t, float end, float duration);
Tween DOMoveY(Transform* t, float end, float duration);
Tween DOMoveZ(Transform* t, float end, float duration);
/// Moves the local position to `end`.
Tween DOLocalMove(Transform* t, Vector3 end, float duration);
/// Moves one local axis.
Tween DOLocalMoveX(Transform* t, float end, float duration);
Tween DOLocalMoveY(Transform* t, float end, float duration);
Tween DOLocalMoveZ(Transform* t, float end, float duration);
/// Turns the world rotation to Euler angles `endEuler` (degrees).
Tween DORotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
/// Turns the local rotation to Euler angles `endEuler` (degrees).
Tween DOLocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
/// Turns the world rotation to `end`, the shortest way.
Tween DORotateQuaternion(Transform* t, Quaternion end, float duration);
/// Turns the local rotation to `end`, the shortest way.
Tween DOLocalRotateQuaternion(Transform* t, Quaternion end, float duration);
/// Scales the local scale to `end`.
Tween DOScale(Transform* t, Vector3 end, float duration);
/// Scales the local scale to `end` on every axis.
Tween DOScale(Transform* t, float end, float duration);
/// Scales one local axis.
Tween DOScaleX(Transform* t, float end, float duration);
Tween DOScaleY(Transform* t, float end, float duration);
Tween DOScaleZ(Transform* t, float end, float duration);
/// Kills the tweens linked to `target`; returns how many.
int DOKill(Object* target, bool complete = false);
/// Completes the tweens linked to `target`; returns how many.
int DOComplete(Object* target);

/// Run-wide tween control (also reachable as DOTween::...).
struct Tweens {
  /// A new, empty sequence (Linear ease, scaled time unless SetUpdate(true)).
  static vesk::Sequence Sequence();
  /// A tween of a value without a target.
  template <class T, class Getter, class Setter>
  static Tween To(Getter getter, Setter setter, T endValue, float duration) {
    return vesk::To<T>(nullptr, std::move(getter), std::move(setter), endValue, duration);
  }
  /// Kills the tweens linked to `target`, without completing them unless asked; returns how many.
  static int Kill(const Object* target, bool complete = false);
  /// Kills every tween of the run; returns how many.
  static int KillAll(bool complete = false);
  /// Completes the tweens linked to `target`; returns how many.
  static int Complete(const Object* target);
  /// Pauses the tweens linked to `target`; returns how many.
  static int Pause(const Object* target);
  /// Resumes the tweens linked to `target`; returns how many.
  static int Play(const Object* target);
  /// Whether a live tween is linked to `target`.
  static bool IsTweening(const Object* target);
  /// Live tweens of the run.
  static int TotalActiveTweens();
};

/// The conventional name of the run-wide tween control.
using DOTween = Tweens;

}  // namespace vesk
