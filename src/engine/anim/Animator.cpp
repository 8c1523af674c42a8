#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace vesk {

namespace {
// The run's enabled animators, advanced once per frame after Update, timed sequences and tweens.
struct AnimatorClock {
  explicit AnimatorClock(Application& app) {
    // The hook keeps `this`, so the clock must stay at one address for as long as the hook can
    // run.
    app.AddHook(Phase::Tween, 100, [this](float) { Tick(); });
  }
  std::vector<Ref<Animator>> list;
  size_t dead = 0;
  void Add(Animator* a) { list.emplace_back(a); }
  void Remove(Animator* a) {
    for (auto& r : list)
      if (r.get() == a) {
        // The slot is emptied rather than erased, so positions stay valid if this happens during a
        // Tick; Tick erases it afterwards.
        r = nullptr;
        ++dead;
        return;
      }
  }
  void Tick() {
    const size_t n = list.size();  // an animator enabled meanwhile starts next frame
    for (size_t i = 0; i < n; ++i) {
      // Access by index survives a reallocation of the list when Add is called inside the loop; an
      // iterator would not.
      Animator* a = list[i].get();
      if (!a) {
        ++dead;  // destroyed (reads null before its OnDisable could remove it)
        continue;
      }
      if (a->isActiveAndEnabled()) a->Advance(a->unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
    }
    // Only whether `dead` is above zero matters: a slot emptied by Remove is counted a second time
    // by the loop above.
    if (dead > 0) {
      list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Animator>& r) { return !r; }), list.end());
      dead = 0;
    }
  }
};

AnimatorClock* Clock(bool make) {
  Application* app = Application::Current();
  if (!app) return nullptr;
  // OnEnable creates the clock on demand, while OnDisable only looks for an existing one, so
  // disabling an animator never brings a new clock to life.
  return make ? &app->Service<AnimatorClock>() : app->FindService<AnimatorClock>();
}
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {
  Rebind();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // This may free the old controller and leave the state pointers in `current_` and `previous_`
  // stale until Rebind replaces them, so nothing may read them in between.
  controller_ = std::move(controller);
  // Names already reported for the old controller may be reported again for the new one.
  warned_.clear();
  Rebind();
}

std::string Animator::OwnerName() const { return gameObject() ? gameObject()->name : std::string("(no object)"); }

void Animator::ResetParameters() {
  params_.clear();
  if (!controller_) return;
  for (const auto& p : controller_->parameters) {
    Param v;
    v.type = p.type;
    v.value = p.defaultFloat;
    // A trigger starts cleared whatever its declared default says.
    v.flag = p.type == AnimatorParameterType::Bool ? p.defaultBool : false;
    params_.emplace_back(p.name, v);
  }
}

// Leaves `speed`, `unscaledTime` and the list of reported names alone. Without a controller or any
// state, the animator ends up playing an empty entry.
void Animator::Rebind() {
  ResetParameters();
  previous_ = {};
  blend_ = 1;
  blendDuration_ = 0;
  const AnimatorState* d = controller_ ? controller_->DefaultState() : nullptr;
  current_ = d ? Playing{d->name, d, 0} : Playing{};
}

// Discards parameters set and states played between construction and this call.
void Animator::Awake() { Rebind(); }

void Animator::OnEnable() {
  // The restart waits until the object returns, so the last state and its time stay readable while
  // it is inactive.
  if (restartOnEnable_) {
    restartOnEnable_ = false;
    Rebind();
  }
  if (AnimatorClock* c = Clock(true)) c->Add(this);
}

void Animator::OnDisable() {
  // Still enabled itself: the object went inactive, which restarts the animator when it comes back.
  if (enabled() && gameObject() && !gameObject()->activeInHierarchy()) restartOnEnable_ = true;
  if (AnimatorClock* c = Clock(false)) c->Remove(this);
}

// ---- parameters ----

void Animator::WarnParameterOnce(std::string_view name, const std::string& problem) {
  // The check is by name alone: a name reported as missing is not reported again later for having
  // the wrong type.
  if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
  warned_.emplace_back(name);
  Debug::LogWarning("Animator on '" + OwnerName() + "': " + problem);
}

// Silent lookup for the getters, which fall back to 0 or false for an unknown name.
const Animator::Param* Animator::FindParam(std::string_view name) const {
  for (const auto& [n, p] : params_)
    if (n == name) return &p;
  return nullptr;
}

Animator::Param* Animator::FindParam(std::string_view name, AnimatorParameterType type, const char* call) {
  Param* found = nullptr;
  for (auto& [n, p] : params_)
    if (n == name) found = &p;
  if (!found) {
    std::string where = controller_ ? "controller '" + controller_->name + "'" : std::string("no controller");
    WarnParameterOnce(name, std::string(call) + ": parameter '" + std::string(name) + "' does not exist (" + where +
                                "); declare it in the controller.");
    return nullptr;
  }
  auto numeric = [](AnimatorParameterType t) {
    return t == AnimatorParameterType::Float || t == AnimatorParameterType::Int;
  };
  // Float and Int are interchangeable because both live in `value`: SetFloat with 2.6 on an Int
  // parameter is accepted, and GetInteger then returns 3. Bool and Trigger share `flag` but are
  // still kept apart.
  if (found->type != type && !(numeric(found->type) && numeric(type))) {
    WarnParameterOnce(name, std::string(call) + ": parameter '" + std::string(name) + "' has another type.");
    return nullptr;
  }
  return found;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Param* p = FindParam(name, AnimatorParameterType::Float, "SetFloat")) {
    p->value = value;
    // Clears the damping speed, so a later damped call starts from rest at the new value.
    p->velocity = 0;
  }
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  Param* p = FindParam(name, AnimatorParameterType::Float, "SetFloat");
  if (!p) return;
  // Written as a negation so that NaN also takes this branch and sets the value at once.
  if (!(dampTime > 0)) {
    p->value = value;
    p->velocity = 0;
    return;
  }
  // A step without time keeps both the value and its damping speed for the next call.
  if (!(deltaTime > 0)) return;
  p->value = Mathf::SmoothDamp(p->value, value, p->velocity, dampTime, deltaTime);
}

float Animator::GetFloat(std::string_view name) const {
  const Param* p = FindParam(name);
  return p ? p->value : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (Param* p = FindParam(name, AnimatorParameterType::Int, "SetInteger")) {
    p->value = static_cast<float>(value);
    p->velocity = 0;
  }
}

int Animator::GetInteger(std::string_view name) const {
  const Param* p = FindParam(name);
  // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
  return p ? static_cast<int>(std::lround(p->value)) : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Param* p = FindParam(name, AnimatorParameterType::Bool, "SetBool")) p->flag = value;
}

bool Animator::GetBool(std::string_view name) const {
  const Param* p = FindParam(name);
  // The type test makes a set trigger read as false here; IsTriggerSet is the query for those.
  return p && p->type == AnimatorParameterType::Bool && p->flag;
}

void Animator::SetTrigger(std::string_view name) {
  if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "SetTrigger")) p->flag = true;
}

void Animator::ResetTrigger(std::string_view name) {
  if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->flag = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const Param* p = FindParam(name);
  return p && p->type == AnimatorParameterType::Trigger && p->flag;
}

bool Animator::HasParameter(std::string_view name) const { return FindParam(name) != nullptr; }

// ---- states ----

bool Animator::HasState(std::string_view state) const { return controller_ && controller_->FindState(state); }

// Unlike parameter warnings, this one repeats on every failed call.
const AnimatorState* Animator::Lookup(std::string_view state, const char* call) {
  const AnimatorState* s = controller_ ? controller_->FindState(state) : nullptr;
  if (!s) {
    std::string where = controller_ ? "controller '" + controller_->name + "'" : std::string("the animator has no controller");
    Debug::LogWarning("Animator on '" + OwnerName() + "': " + call + ": state '" + std::string(state) +
                      "' not found (" + where + "); check the state name.");
  }
  return s;
}

void Animator::Play(std::string_view state, float normalizedTime) {
  const AnimatorState* s = Lookup(state, "Play");
  if (!s) return;
  // Playing the state that is already current restarts it. Only the lower bound is applied here; a
  // time above 1 on a non-looping state is cut to 1 by the next step.
  current_ = Playing{s->name, s, std::max(0.0f, normalizedTime)};
  previous_ = {};
  blend_ = 1;
  blendDuration_ = 0;
}

void Animator::CrossFade(std::string_view state, float normalizedTransitionDuration, float normalizedTimeOffset) {
  const AnimatorState* s = Lookup(state, "CrossFade");
  if (!s) return;
  float sourceLength = current_.state ? current_.state->length : 0;
  // The duration is a fraction of the source state's length: 0.25 of a 2-second state blends for
  // 0.5 seconds. With no current state the result is 0, which switches at once.
  float seconds = std::max(0.0f, normalizedTransitionDuration) * sourceLength;
  if (!(seconds > 0)) {
    Play(state, normalizedTimeOffset);
    return;
  }
  // A cross-fade interrupting another drops the older source.
  previous_ = current_;
  current_ = Playing{s->name, s, std::max(0.0f, normalizedTimeOffset)};
  blend_ = 0;
  blendDuration_ = seconds;
}

void Animator::StepPlaying(Playing& p, float dt) {
  if (!p.state) return;
  // Time counts in rounds: 0.1 seconds at speed 2 in a 0.5-second state adds 0.4. The length must
  // not be zero; the builder's State guarantees that.
  p.normalizedTime += dt * p.state->speed / p.state->length;
  // Playing backwards stops at the start, for looping states too.
  if (p.normalizedTime < 0) p.normalizedTime = 0;
  if (!p.state->loop && p.normalizedTime > 1) p.normalizedTime = 1;
}

// Transitions are tried in declaration order and the first match wins, so that order is their
// priority. An empty `fromState` matches any current state. Other set triggers keep their flag for
// a later step.
void Animator::ConsumeTriggers() {
  if (!controller_) return;
  for (const auto& t : controller_->transitions) {
    if (!t.fromState.empty() && t.fromState != current_.name) continue;
    Param* p = nullptr;
    for (auto& [n, v] : params_)
      if (n == t.trigger) p = &v;
    if (!p || !p->flag) continue;
    // Cleared before the cross-fade, so the trigger is spent even if the target state turns out to
    // be unknown.
    p->flag = false;
    CrossFade(t.targetState, t.duration);
    return;  // one transition per step, like a state machine evaluation
  }
}

void Animator::Advance(float deltaTime) {
  if (!controller_) return;
  // Runs before the stepping, so a state entered by a trigger already moves on within this step.
  ConsumeTriggers();
  float step = deltaTime * speed;
  StepPlaying(current_, step);
  if (blend_ < 1) {
    StepPlaying(previous_, step);
    // Uses the animator's speed but not the state's, so speed 0 freezes the fade as well, and a
    // negative speed cannot undo it. A step of 0.1 in a 0.5-second fade adds 0.2.
    blend_ += blendDuration_ > 0 ? std::max(0.0f, step) / blendDuration_ : 1.0f;
    if (blend_ >= 1) {
      blend_ = 1;
      previous_ = {};
    }
  }
  const AnimatorState* s = current_.state;
  // A state that ends while it is still fading in waits for the fade to finish, because a new
  // cross-fade would drop the old source abruptly. Looping states never follow `next`.
  if (s && !s->loop && !s->next.empty() && current_.normalizedTime >= 1 && blend_ >= 1) CrossFade(s->next, s->nextTransition);
}

// Returns copies, so the result stays valid after the state or the controller changes.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
  AnimatorStateInfo i;
  i.name = current_.name;
  i.normalizedTime = current_.normalizedTime;
  if (current_.state) {
    i.length = current_.state->length;
    i.loop = current_.state->loop;
  }
  return i;
}

AnimatorStateInfo Animator::GetPreviousAnimatorStateInfo() const {
  AnimatorStateInfo i;
  i.name = previous_.name;
  i.normalizedTime = previous_.normalizedTime;
  if (previous_.state) {
    i.length = previous_.state->length;
    i.loop = previous_.state->loop;
  }
  return i;
}

}  // namespace vesk
