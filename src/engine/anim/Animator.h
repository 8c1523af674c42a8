#pragma once
// Animator: plays the states of an AnimatorController on a character or an animated item. It keeps the
// logic the game relies on (parameters, triggers, the current and previous state, the cross-fade weight,
// normalised time); the renderer turns those into procedural motion.
//
// - Every frame, after Update and timed sequences (Phase::Tween, after the tweens), enabled animators on
//   active objects consume their triggers and advance by Time::deltaTime (Time::unscaledDeltaTime with
//   unscaledTime) × speed × the state's speed, so what Update set is seen the same frame. A disabled
//   animator holds.
// - Deactivating the object and activating it again restarts the animator: default state at time 0,
//   parameters back to their defaults, triggers cleared. Disabling only the component does not.
// - A set trigger bound to a transition cross-fades at the next Update; an unbound one stays set until
//   ResetTrigger or until a transition from the current state consumes it.
// - Unknown state or parameter names log a warning naming them and the animator's object (parameters once
//   per name, since they are set every frame).

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace vesk {

/// What the animator is playing, for the renderer and for game checks.
struct AnimatorStateInfo {
  /// State name ("" when the animator has no state).
  std::string name;
  /// Rounds played: 0..1 in the first round, growing past 1 for looping states, held at 1 for ended ones.
  float normalizedTime = 0;
  /// Seconds per round.
  float length = 0;
  bool loop = false;
  /// Whether this is the state `stateName`.
  bool IsName(std::string_view stateName) const { return name == stateName; }
};

/// Plays named states with parameters, triggers and cross-fades.
class Animator : public Component {
 public:
  Animator() = default;
  /// An animator on `controller` (shared, immutable).
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  Animator(const Animator&) = default;

  /// Playback speed multiplier (0 freezes, 1 normal).
  float speed = 1.0f;
  /// Runs on real time (goes on while Time::timeScale is 0), e.g. pop-ups shown over a paused game.
  bool unscaledTime = false;

  /// Replaces the controller and restarts in its default state.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  /// Sets a float parameter at once.
  void SetFloat(std::string_view name, float value);
  /// Moves a float parameter towards `value`, critically damped over about `dampTime` seconds, by one step of `deltaTime`.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  /// A float parameter (0 when unknown).
  float GetFloat(std::string_view name) const;
  /// Sets an int parameter.
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  /// Sets a bool parameter.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  /// Sets a trigger; a transition bound to it fires at the next Update and clears it.
  void SetTrigger(std::string_view name);
  /// Clears a trigger that no transition has consumed yet.
  void ResetTrigger(std::string_view name);
  /// Whether a trigger is set and not yet consumed.
  bool IsTriggerSet(std::string_view name) const;
  /// Whether the controller declares this parameter.
  bool HasParameter(std::string_view name) const;

  /// Switches to `state` at once, at `normalizedTime` (0 = its start); unknown names log a warning and change nothing.
  void Play(std::string_view state, float normalizedTime = 0);
  /// Blends from the current state into `state` over `normalizedTransitionDuration` of the current state's
  /// length; the new state starts at `normalizedTimeOffset`. Unknown names log a warning and change nothing.
  void CrossFade(std::string_view state, float normalizedTransitionDuration, float normalizedTimeOffset = 0);
  /// Back to the default state at time 0 with default parameters (what reactivation does).
  void Rebind();
  /// Whether the controller has a state of this name.
  bool HasState(std::string_view state) const;

  /// The state being played (the target of a running cross-fade).
  const std::string& currentState() const { return current_.name; }
  /// The state being faded out ("" when no cross-fade runs).
  const std::string& previousState() const { return previous_.name; }
  /// Weight of the current state, 0 → 1 over a cross-fade; 1 when none runs.
  float blendWeight() const { return blend_; }
  /// Whether a cross-fade is running.
  bool isInTransition() const { return blend_ < 1.0f; }
  /// Normalised time of the current state (see AnimatorStateInfo::normalizedTime).
  float normalizedTime() const { return current_.normalizedTime; }
  /// Normalised time of the state being faded out.
  float previousNormalizedTime() const { return previous_.normalizedTime; }
  /// The current state's description.
  AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
  /// The fading-out state's description (empty name when none).
  AnimatorStateInfo GetPreviousAnimatorStateInfo() const;

  /// Advances by one step of `deltaTime` seconds (the frame loop calls it; tests may too).
  void Advance(float deltaTime);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Playing {
    std::string name;
    const AnimatorState* state = nullptr;
    float normalizedTime = 0;
  };
  struct Param {
    AnimatorParameterType type = AnimatorParameterType::Float;
    float value = 0;
    float velocity = 0;  // damping state
    bool flag = false;   // bool value / trigger set
  };
  Param* FindParam(std::string_view name, AnimatorParameterType type, const char* call);
  const Param* FindParam(std::string_view name) const;
  void WarnParameterOnce(std::string_view name, const std::string& problem);
  const AnimatorState* Lookup(std::string_view state, const char* call);
  void StepPlaying(Playing& p, float dt);
  void ConsumeTriggers();
  void ResetParameters();
  std::string OwnerName() const;

  std::shared_ptr<const AnimatorController> controller_;
  Playing current_;
  Playing previous_;
  float blend_ = 1.0f;
  float blendDuration_ = 0;  // seconds
  std::vector<std::pair<std::string, Param>> params_;  // few per animator: a list beats a map
  std::vector<std::string> warned_;                   // parameter names already reported
  bool restartOnEnable_ = false;
};

}  // namespace vesk
