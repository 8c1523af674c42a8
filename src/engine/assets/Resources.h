#pragma once
// Built-in resources loaded by name, synchronously: entries of the asset catalogue and assets registered in code.

#include <string>
#include <string_view>

#include "engine/assets/AssetDatabase.h"

namespace vesk {

/// Synchronous access to built-in assets by name.
struct Resources {
  /// The asset called `name` viewed as T: a registered built-in first, else the catalogue entry loaded now.
  /// Null (and an error naming the key) when there is no such asset or it is not a T.
  template <class T>
  static T* Load(std::string_view name) {
    Object* o = LoadObject(name);
    T* t = dynamic_cast<T*>(o);
    if (o && !t) ReportWrongType(name);
    return t;
  }
  static Object* LoadObject(std::string_view name);
  /// Makes `object` loadable under `name` for the rest of the run (an asset or a template owned by the run).
  static void Register(std::string name, Object* object);

 private:
  static void ReportWrongType(std::string_view name);
};

}  // namespace vesk
