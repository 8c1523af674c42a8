#pragma once
// Base of loadable data objects (materials, textures, sprites, text assets). Assets are owned by the run's
// AssetDatabase and live until the Application is torn down; hold them as Ref<T> like any other object.

#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace vesk {

/// A loadable, shareable piece of data. Created through T::Create(...) so the run owns it.
class Asset : public Object {
 public:
  Asset() = default;
  explicit Asset(std::string n) : Object(std::move(n)) {}
  Asset(const Asset&) = default;
  /// The asset key it was loaded under ("" when made in code).
  std::string key;
};

/// Hands an asset to the current run's AssetDatabase and returns it (the run owns it from now on).
Asset* AdoptAsset(std::unique_ptr<Asset> asset);

/// Makes an asset of type T owned by the current run.
template <class T, class... Args>
T* MakeAsset(Args&&... args) {
  auto made = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = made.get();
  AdoptAsset(std::move(made));
  return raw;
}

}  // namespace vesk
