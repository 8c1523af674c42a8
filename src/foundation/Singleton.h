#pragma once
// A plain lazily created instance.

#include <memory>

#include "engine/core/Application.h"

namespace Tolvar::Utilities {

/// `Instance()` makes a T on first use and returns the same one afterwards; cleared when the run ends.
template <class T>
class Singleton {
 public:
  static T& Instance() {
    if (!instance) {
      instance.reset(new T());
      if (auto* app = vesk::Application::Current()) app->OnTeardown([] { instance.reset(); });
    }
    return *instance;
  }
  /// Replaces the instance with a new T.
  static void ResetKey() { instance.reset(new T()); }

 protected:
  Singleton() = default;
  static inline std::unique_ptr<T> instance;
};

}  // namespace Tolvar::Utilities
