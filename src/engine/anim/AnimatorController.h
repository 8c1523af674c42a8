#pragma once
// The description an Animator plays: named states (length, looping), a default state, parameters, and
// triggers that cross-fade into a state. Immutable once built; many animators share one.
//
//   auto c = AnimatorController::Build("Body")
//                .State("Move", 1.0f).State("Dance", 2.67f, false).State("Sit", 1.0f)
//                .Default("Move").Float("Speed").Trigger("StandTrigger", "Move", 0.25f).Done();

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

/// One playable state.
struct AnimatorState {
  std::string name;
  /// Seconds per round at speed 1 (at least a tiny positive length).
  float length = 1.0f;
  bool loop = true;
  /// Playback speed of this state (multiplied with the animator's speed).
  float speed = 1.0f;
  /// Non-looping states may cross-fade into this state when they end ("" = hold the last pose).
  std::string next;
  /// Normalised cross-fade length into `next`.
  float nextTransition = 0.25f;
};

/// Kinds of animator parameters.
enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// One declared parameter and its value after a restart.
struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  bool defaultBool = false;
};

/// A trigger that, when set, cross-fades into `targetState` (from `fromState`, or from any state when empty).
struct AnimatorTriggerTransition {
  std::string trigger;
  std::string targetState;
  /// Normalised transition length (fraction of the source state's length).
  float duration = 0.25f;
  std::string fromState;
};

class AnimatorControllerBuilder;

/// States, parameters and trigger transitions of an animator.
struct AnimatorController {
  std::string name;
  std::vector<AnimatorState> states;
  /// The state an animator starts in (and returns to on reactivation); "" = the first state.
  std::string defaultState;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorTriggerTransition> transitions;

  /// A state by name, or nullptr.
  const AnimatorState* FindState(std::string_view stateName) const;
  /// A parameter by name, or nullptr.
  const AnimatorParameter* FindParameter(std::string_view paramName) const;
  /// The default state (the first one when none is named), or nullptr for a controller without states.
  const AnimatorState* DefaultState() const;
  /// Problems of the description (unknown default, transitions to unknown states, duplicate names), one per line;
  /// empty when sound.
  std::string Validate() const;

  /// Starts a fluent description.
  static AnimatorControllerBuilder Build(std::string name);
};

/// Fluent construction of a shared controller.
class AnimatorControllerBuilder {
 public:
  explicit AnimatorControllerBuilder(std::string name);
  /// Adds a state.
  AnimatorControllerBuilder& State(std::string name, float length = 1.0f, bool loop = true, float speed = 1.0f);
  /// Makes the last added (non-looping) state cross-fade into `next` when it ends.
  AnimatorControllerBuilder& Then(std::string next, float normalizedTransition = 0.25f);
  /// Names the default state.
  AnimatorControllerBuilder& Default(std::string state);
  /// Declares a float parameter.
  AnimatorControllerBuilder& Float(std::string name, float defaultValue = 0);
  /// Declares an int parameter (stored as a float).
  AnimatorControllerBuilder& Int(std::string name, int defaultValue = 0);
  /// Declares a bool parameter.
  AnimatorControllerBuilder& Bool(std::string name, bool defaultValue = false);
  /// Declares a trigger; with a target state, setting it cross-fades there (from `fromState`, or from any state).
  AnimatorControllerBuilder& Trigger(std::string name, std::string targetState = "", float normalizedDuration = 0.25f,
                                     std::string fromState = "");
  /// The finished, shareable controller.
  std::shared_ptr<const AnimatorController> Done();

 private:
  AnimatorController c_;
};

}  // namespace vesk
