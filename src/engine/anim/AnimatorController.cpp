/*
 * Finds the states and parameters of a controller by name, checks the controller for
 * inconsistencies and assembles new ones through a chained builder. Each builder call edits the
 * builder's own controller and returns the builder, until Done hands out an immutable shared copy.
 * Names are stored unchecked, so states may refer to ones added later; neither the builder methods
 * nor Done calls Validate, which reports names that lead nowhere.
 */
#include "engine/anim/AnimatorController.h"

#include <set>

namespace vesk {

// Returns the first match as a pointer into `states`, so it is valid only while that vector lives
// unchanged.
const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
  for (const auto& s : states)
    if (s.name == stateName) return &s;
  return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view paramName) const {
  for (const auto& p : parameters)
    if (p.name == paramName) return &p;
  return nullptr;
}

// An unknown default name falls back to the first state instead of failing; null means there are
// no states at all.
const AnimatorState* AnimatorController::DefaultState() const {
  if (!defaultState.empty())
    if (const AnimatorState* s = FindState(defaultState)) return s;
  return states.empty() ? nullptr : &states.front();
}

// Collects all problems, one per line, instead of stopping at the first; an empty result means
// none were found.
std::string AnimatorController::Validate() const {
  std::string out;
  auto add = [&](const std::string& line) { out += "Animator controller '" + name + "': " + line + "\n"; };
  std::set<std::string> seen;
  for (const auto& s : states) {
    // `insert` reports false in `second` when the name is already in the set.
    if (!seen.insert(s.name).second) add("state '" + s.name + "' is declared twice");
    if (!s.next.empty() && !FindState(s.next)) add("state '" + s.name + "' continues into unknown state '" + s.next + "'");
  }
  if (!defaultState.empty() && !FindState(defaultState)) add("default state '" + defaultState + "' is not a state");
  std::set<std::string> params;
  for (const auto& p : parameters)
    if (!params.insert(p.name).second) add("parameter '" + p.name + "' is declared twice");
  for (const auto& t : transitions) {
    const AnimatorParameter* p = FindParameter(t.trigger);
    if (!p || p->type != AnimatorParameterType::Trigger) add("transition uses '" + t.trigger + "', which is not a trigger");
    if (!FindState(t.targetState)) add("trigger '" + t.trigger + "' leads to unknown state '" + t.targetState + "'");
    if (!t.fromState.empty() && !FindState(t.fromState))
      add("trigger '" + t.trigger + "' starts from unknown state '" + t.fromState + "'");
  }
  return out;
}

AnimatorControllerBuilder AnimatorController::Build(std::string name) { return AnimatorControllerBuilder(std::move(name)); }

AnimatorControllerBuilder::AnimatorControllerBuilder(std::string name) { c_.name = std::move(name); }

AnimatorControllerBuilder& AnimatorControllerBuilder::State(std::string name, float length, bool loop, float speed) {
  AnimatorState s;
  s.name = std::move(name);
  // Keeps the length above zero because Animator::StepPlaying divides by it; a NaN length fails
  // the comparison and also becomes 0.0001.
  s.length = length > 1e-4f ? length : 1e-4f;
  s.loop = loop;
  s.speed = speed;
  c_.states.push_back(std::move(s));
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Then(std::string next, float normalizedTransition) {
  // Applies to the state added last, so it belongs right after its State call; before any State it
  // does nothing.
  if (!c_.states.empty()) {
    c_.states.back().next = std::move(next);
    c_.states.back().nextTransition = normalizedTransition;
  }
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Default(std::string state) {
  c_.defaultState = std::move(state);
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Float(std::string name, float defaultValue) {
  c_.parameters.push_back({std::move(name), AnimatorParameterType::Float, defaultValue, false});
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Int(std::string name, int defaultValue) {
  // Integer defaults share the float field, which holds whole numbers exactly up to 16777216.
  c_.parameters.push_back({std::move(name), AnimatorParameterType::Int, static_cast<float>(defaultValue), false});
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Bool(std::string name, bool defaultValue) {
  c_.parameters.push_back({std::move(name), AnimatorParameterType::Bool, 0, defaultValue});
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Trigger(std::string name, std::string targetState,
                                                              float normalizedDuration, std::string fromState) {
  // An empty target only declares the trigger, which then stays set until ResetTrigger clears it.
  // `name` is copied here because the declaration below still needs it.
  if (!targetState.empty())
    c_.transitions.push_back({name, std::move(targetState), normalizedDuration, std::move(fromState)});
  // One trigger may drive several transitions (from different states); declare it once.
  if (!c_.FindParameter(name)) c_.parameters.push_back({std::move(name), AnimatorParameterType::Trigger, 0, false});
  return *this;
}

std::shared_ptr<const AnimatorController> AnimatorControllerBuilder::Done() {
  // Copies the controller, so further calls on the builder cannot alter one already handed out.
  return std::make_shared<const AnimatorController>(c_);
}

}  // namespace vesk
