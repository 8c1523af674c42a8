#pragma once
// The one way item records load their objects: the loaded asset at once when it is there, else a
// completion on the load already under way, else a new load. One load per key, however many ask.

#include <functional>
#include <string>

#include "engine/assets/AssetReference.h"

/// Gives callers the asset of a reference, loading it only once.
class LoadAssetRefUtility {
 public:
  /// Calls `onLoaded` with the asset of `key` viewed as T (null if it is not a T): synchronously when
  /// it is already loaded, otherwise when the (shared) load completes. A key that cannot be found
  /// logs an error and `onLoaded` is never called.
  template <class T>
  static void GetAssetAsync(const std::string& key, std::function<void(T*)> onLoaded);

  /// The same for an asset reference, whose own load is reused when it has one.
  template <class T>
  static void GetAssetAsync(vesk::AssetReference& reference, std::function<void(T*)> onLoaded);

 private:
  static void EnsureInstalled();
};

template <class T>
void LoadAssetRefUtility::GetAssetAsync(const std::string& key, std::function<void(T*)> onLoaded) {
  EnsureInstalled();
  vesk::AssetDatabase& db = vesk::AssetDatabase::Get();
  if (vesk::Object* loaded = db.Loaded(key)) {
    onLoaded(dynamic_cast<T*>(loaded));
    return;
  }
  auto handle = db.LoadAssetAsync<T>(key);
  handle.Completed += [onLoaded = std::move(onLoaded)](vesk::AsyncOperationHandle<T>& h) { onLoaded(h.Result()); };
}

template <class T>
void LoadAssetRefUtility::GetAssetAsync(vesk::AssetReference& reference, std::function<void(T*)> onLoaded) {
  EnsureInstalled();
  if (vesk::Object* loaded = reference.Asset()) {
    onLoaded(dynamic_cast<T*>(loaded));
    return;
  }
  auto handle = reference.LoadAssetAsync<T>();
  handle.Completed += [onLoaded = std::move(onLoaded)](vesk::AsyncOperationHandle<T>& h) { onLoaded(h.Result()); };
}
