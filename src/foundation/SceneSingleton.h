#pragma once
// The game's scene singleton: set when the scene's component is created, absent again once it is destroyed.

#include "engine/core/Core.h"

/// Game managers: `T::ins` is the one instance; a second one destroys its own object. No lazy creation.
template <class T>
class SceneSingleton : public vesk::Component {
 public:
  static inline vesk::Ref<T> ins;
  /// Set when the scene is authored: the object survives scene loads.
  bool isDontDestroy = false;

  static bool Exists() { return bool(ins); }

  /// Creation hook.
  void Awake() override {
    if (ins && ins.get() != static_cast<T*>(this)) {
      vesk::Destroy(gameObject());
      return;
    }
    ins = static_cast<T*>(this);
    if (isDontDestroy) vesk::DontDestroyOnLoad(gameObject()->transform()->root()->gameObject());
  }
  void OnDestroy() override {
    if (ins.handle() == this->handle()) ins.reset();
  }
};
