#pragma once
// A serialisable reference to an asset by key; loads through the AssetDatabase and remembers its load.

#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"

namespace vesk {

/// A key in data/assets.json plus the load made through this reference (shared by copies made after it).
class AssetReference {
 public:
  AssetReference() = default;
  explicit AssetReference(std::string key) : key_(std::move(key)) {}

  /// The key this reference names ("" = empty reference).
  const std::string& RuntimeKey() const { return key_; }
  /// Whether it names a key at all.
  bool RuntimeKeyIsValid() const { return !key_.empty(); }
  /// Starts the load (or returns the one already started through this reference).
  template <class T>
  AsyncOperationHandle<T> LoadAssetAsync() {
    if (!op_) op_ = AssetDatabase::Get().LoadAsync(key_);
    return AsyncOperationHandle<T>(op_);
  }
  /// The handle of the load started through this reference (invalid when none was).
  template <class T>
  AsyncOperationHandle<T> OperationHandle() const {
    return op_ ? AsyncOperationHandle<T>(op_) : AsyncOperationHandle<T>();
  }
  /// Whether a load was started through this reference.
  bool IsValid() const { return op_ != nullptr; }
  bool IsDone() const { return op_ && op_->IsDone(); }
  /// The loaded asset, or null while none is loaded.
  Object* Asset() const { return op_ && op_->IsDone() ? op_->Result() : nullptr; }
  /// Forgets the load (the asset itself stays owned by the run).
  void ReleaseAsset() { op_.reset(); }

 private:
  std::string key_;
  std::shared_ptr<AsyncOperation> op_;
};

}  // namespace vesk
