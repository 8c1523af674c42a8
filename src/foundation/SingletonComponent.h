#pragma once
// The framework's lazily created singleton component.

#include <string>

#include "engine/core/Core.h"

namespace Tolvar::Utilities {

/// One instance of T per run: `Instance()` finds an existing T (inactive ones included) or makes one.
template <class T>
class SingletonComponent : public vesk::Component {
 public:
  /// Set when the scene is authored: the object survives scene loads.
  bool dontDestroyOnLoad = false;

  /// Always returns an instance, creating a scene object named after T when none exists.
  static T* Instance() {
    if (T* t = _instance.get()) return t;
    T* found = vesk::FindObjectOfType<T>(true);
    if (!found) {
      vesk::GameObject* go = vesk::GameObject::Create(std::string(vesk::TypeNameOf<T>()));
      if (!go) return nullptr;
      found = go->AddComponent<T>();
    }
    _instance = found;
    return found;
  }
  static bool HasInstance() { return bool(_instance); }

  /// Creation hook: the first instance wins; a later one destroys its own object.
  void Awake() override {
    if (!_instance) {
      _instance = static_cast<T*>(this);
    } else if (_instance.get() != static_cast<T*>(this)) {
      vesk::Destroy(gameObject());
      return;
    }
    if (dontDestroyOnLoad) vesk::DontDestroyOnLoad(gameObject()->transform()->root()->gameObject());
  }
  /// Destruction hook.
  void OnDestroy() override {
    if (_instance.handle() == this->handle()) _instance.reset();
  }

 protected:
  static inline vesk::Ref<T> _instance;
};

}  // namespace Tolvar::Utilities
