/*
 * Builds tweens from transform properties and forwards run-wide control to the manager. A
 * transform shortcut refuses a null transform, wraps the property's getter and setter in To, and
 * links the tween to the transform; the lambdas hold a raw pointer, and through that link Update
 * kills a top-level tween whose transform is gone instead of stepping it. Creating a tween goes
 * through TweenManager::Instance, which can make the manager, while the control calls use Current
 * and report zero or false when there is none.
 */
#include "engine/tween/Tweens.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace vesk {

namespace {
// True means the caller must stop; the shortcuts then return an empty handle.
bool Missing(const Transform* t, const char* call) {
  if (t) return false;
  Debug::LogWarning(std::string(call) + ": no transform given; nothing is tweened.");
  return true;
}

// One axis of a vector through the getter/setter pair of a transform property.
template <class Get, class Set>
Tween Axis(Transform* t, int axis, float end, float duration, Get get, Set set) {
  // The tween itself runs on a single float; `axis` is 0 for x, 1 for y and 2 for z.
  return To<float>(
      t, [t, axis, get] { return get(t)[axis]; },
      [t, axis, get, set](float v) {
        // Reads the whole vector again at each write, so the other two components keep what others
        // wrote meanwhile. Tweens on x and y of one transform can therefore run together: with p =
        // (1, 2, 3), axis 1 and v = 5, this writes (1, 5, 3).
        Vector3 p = get(t);
        (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
        set(t, p);
      },
      end, duration);
}

// These wrappers give Axis plain functions to call, so one template serves world position, local
// position and local scale.
Vector3 WorldPos(Transform* t) { return t->position(); }
void SetWorldPos(Transform* t, Vector3 v) { t->SetPosition(v); }
Vector3 LocalPos(Transform* t) { return t->localPosition(); }
void SetLocalPos(Transform* t, Vector3 v) { t->SetLocalPosition(v); }
Vector3 LocalScale(Transform* t) { return t->localScale(); }
void SetLocalScale(Transform* t, Vector3 v) { t->SetLocalScale(v); }
}  // namespace

Tween DOMove(Transform* t, Vector3 end, float duration) {
  if (Missing(t, "DOMove")) return {};
  // Writes all three components at each step, so it overrides a single-axis tween running on the
  // same transform.
  return To<Vector3>(t, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration);
}
Tween DOMoveX(Transform* t, float end, float duration) {
  if (Missing(t, "DOMoveX")) return {};
  return Axis(t, 0, end, duration, WorldPos, SetWorldPos);
}
Tween DOMoveY(Transform* t, float end, float duration) {
  if (Missing(t, "DOMoveY")) return {};
  return Axis(t, 1, end, duration, WorldPos, SetWorldPos);
}
Tween DOMoveZ(Transform* t, float end, float duration) {
  if (Missing(t, "DOMoveZ")) return {};
  return Axis(t, 2, end, duration, WorldPos, SetWorldPos);
}

Tween DOLocalMove(Transform* t, Vector3 end, float duration) {
  if (Missing(t, "DOLocalMove")) return {};
  return To<Vector3>(
      t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end, duration);
}
Tween DOLocalMoveX(Transform* t, float end, float duration) {
  if (Missing(t, "DOLocalMoveX")) return {};
  return Axis(t, 0, end, duration, LocalPos, SetLocalPos);
}
Tween DOLocalMoveY(Transform* t, float end, float duration) {
  if (Missing(t, "DOLocalMoveY")) return {};
  return Axis(t, 1, end, duration, LocalPos, SetLocalPos);
}
Tween DOLocalMoveZ(Transform* t, float end, float duration) {
  if (Missing(t, "DOLocalMoveZ")) return {};
  return Axis(t, 2, end, duration, LocalPos, SetLocalPos);
}

Tween DORotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
  if (Missing(t, "DORotate")) return {};
  // Each angle is interpolated as a plain number, so full turns survive: from 0 to 720 degrees,
  // eased progress 0.25 gives 180.
  if (mode == RotateMode::FastBeyond360)
    return To<Vector3>(t, [t] { return t->eulerAngles(); }, [t](Vector3 e) { t->SetEulerAngles(e); }, endEuler,
                       duration);
  // As quaternions the turn is at most half a circle before any overshoot: from 0, a y angle of
  // 270 turns 90 degrees the other way, and 720 equals the start orientation, so nothing visibly
  // turns.
  return To<Quaternion>(t, [t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); },
                        Quaternion::Euler(endEuler), duration);
}

Tween DOLocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
  if (Missing(t, "DOLocalRotate")) return {};
  // Same choice as in DORotate, on the local rotation.
  if (mode == RotateMode::FastBeyond360)
    return To<Vector3>(t, [t] { return t->localEulerAngles(); }, [t](Vector3 e) { t->SetLocalEulerAngles(e); },
                       endEuler, duration);
  return To<Quaternion>(
      t, [t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, Quaternion::Euler(endEuler),
      duration);
}

Tween DORotateQuaternion(Transform* t, Quaternion end, float duration) {
  if (Missing(t, "DORotateQuaternion")) return {};
  // The interpolation takes its angle from a dot product, so `end` needs unit length; `end` and
  // its negation give the same motion.
  return To<Quaternion>(t, [t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, end, duration);
}

Tween DOLocalRotateQuaternion(Transform* t, Quaternion end, float duration) {
  if (Missing(t, "DOLocalRotateQuaternion")) return {};
  return To<Quaternion>(
      t, [t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, end, duration);
}

Tween DOScale(Transform* t, Vector3 end, float duration) {
  if (Missing(t, "DOScale")) return {};
  return To<Vector3>(
      t, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, duration);
}
// The null check happens in the vector overload.
Tween DOScale(Transform* t, float end, float duration) { return DOScale(t, Vector3{end, end, end}, duration); }
Tween DOScaleX(Transform* t, float end, float duration) {
  if (Missing(t, "DOScaleX")) return {};
  // Only x is replaced, so a non-uniform scale keeps its y and z.
  return Axis(t, 0, end, duration, LocalScale, SetLocalScale);
}
Tween DOScaleY(Transform* t, float end, float duration) {
  if (Missing(t, "DOScaleY")) return {};
  return Axis(t, 1, end, duration, LocalScale, SetLocalScale);
}
Tween DOScaleZ(Transform* t, float end, float duration) {
  if (Missing(t, "DOScaleZ")) return {};
  return Axis(t, 2, end, duration, LocalScale, SetLocalScale);
}

// Links are compared by handle, and the shortcuts above link to the Transform, so pass that object
// rather than its owner.
int DOKill(Object* target, bool complete) { return Tweens::Kill(target, complete); }
int DOComplete(Object* target) { return Tweens::Complete(target); }

// The return type is qualified because inside Tweens the plain name means this function.
vesk::Sequence Tweens::Sequence() {
  TweenManager* m = TweenManager::Instance();
  return m ? m->CreateSequence() : vesk::Sequence();
}
int Tweens::Kill(const Object* target, bool complete) {
  // Current rather than Instance: with no manager there is nothing to kill, and asking should not
  // create one.
  TweenManager* m = TweenManager::Current();
  return m ? m->Kill(target, complete) : 0;
}
int Tweens::KillAll(bool complete) {
  TweenManager* m = TweenManager::Current();
  // Also reaches tweens without a target, which Kill cannot match.
  return m ? m->KillAll(complete) : 0;
}
int Tweens::Complete(const Object* target) {
  TweenManager* m = TweenManager::Current();
  // Completed tweens are killed as well, so a second call does not find them again.
  return m ? m->Complete(target) : 0;
}
int Tweens::Pause(const Object* target) {
  TweenManager* m = TweenManager::Current();
  return m ? m->SetPaused(target, true) : 0;
}
int Tweens::Play(const Object* target) {
  TweenManager* m = TweenManager::Current();
  // Counts only tweens that were paused; running ones are left as they are.
  return m ? m->SetPaused(target, false) : 0;
}
bool Tweens::IsTweening(const Object* target) {
  TweenManager* m = TweenManager::Current();
  return m && m->IsTweening(target);
}
int Tweens::TotalActiveTweens() {
  TweenManager* m = TweenManager::Current();
  // A sequence counts as one, whatever it holds.
  return m ? m->ActiveCount() : 0;
}

}  // namespace vesk
