#pragma once
// The run's asset database: resolves keys through data/assets.json, loads them asynchronously (completing on
// the main thread at the start of a later frame), builds prefab templates from model descriptions, and owns
// every asset and template for the life of the run. Format: src/engine/assets/README.md.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/Application.h"

namespace vesk {

class Material;
class Sprite;
class Texture2D;

/// One catalogue entry: what a key names.
struct AssetEntry {
  std::string key;
  /// "json" / "text", "prefab", "material", "texture", "sprite", "skeleton", or a type registered by a loader.
  std::string type;
  /// The entry's JSON object as written in assets.json (paths, colours, model description...).
  nlohmann::ordered_json desc;
};

/// Builds a dormant template tree for a prefab key.
using PrefabBuilder = std::function<std::unique_ptr<GameObject>(const AssetEntry& entry)>;
/// Makes an asset for an entry of a custom type; return null and the load fails with `error` set.
using AssetLoader = std::function<Object*(const AssetEntry& entry, std::string& error)>;
/// Adjusts a freshly built prefab template (the game attaches its own components this way). `model` is the model
/// description the template was built from (the parsed model file, or the entry's inline model); null when a
/// registered builder made it.
using PrefabDecorator =
    std::function<void(const AssetEntry& entry, const nlohmann::ordered_json* model, GameObject& templateRoot)>;

/// Engine service: `Application::Current()->Service<AssetDatabase>()`.
class AssetDatabase {
 public:
  explicit AssetDatabase(Application& app);
  ~AssetDatabase();
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  /// The current run's database (made on first use).
  static AssetDatabase& Get();

  // ---- catalogue ----
  /// Reads a catalogue file (default: <resources>/assets.json, read lazily on first lookup). Entries of later
  /// files override earlier ones. False (and an error logged) when the file is missing or malformed.
  bool LoadCatalogue(const std::filesystem::path& file);
  /// Adds or replaces one entry in code (tests, generated content).
  void AddEntry(AssetEntry entry);
  bool HasKey(std::string_view key) const;
  const AssetEntry* FindEntry(std::string_view key) const;
  /// Every key, sorted.
  std::vector<std::string> Keys() const;

  // ---- asynchronous loading ----
  /// Starts (or joins) the load of `key`; completes at the start of a frame at least `latencyFrames` frames on.
  /// A key that is not in the catalogue logs an error and the handle never completes.
  template <class T>
  AsyncOperationHandle<T> LoadAssetAsync(std::string_view key) {
    return AsyncOperationHandle<T>(LoadAsync(key));
  }
  /// Untyped form of LoadAssetAsync.
  std::shared_ptr<AsyncOperation> LoadAsync(std::string_view key);
  /// Loads right now (built-in resources, tools); null (and an error logged) when it cannot be loaded.
  Object* LoadNow(std::string_view key);
  /// An already-loaded asset of `key`, or null.
  Object* Loaded(std::string_view key) const;
  /// Frames between a request and its completion (at least 1; default 1).
  int latencyFrames = 1;
  /// Operations requested but not yet complete (missing keys included).
  int PendingCount() const;

  // ---- builders ----
  /// Builds prefab `key` with `builder` instead of its model description (or for a key absent from the file).
  void RegisterPrefab(std::string key, PrefabBuilder builder);
  /// Handles catalogue entries of `type` with `loader`.
  void RegisterLoader(std::string type, AssetLoader loader);
  /// Runs on every prefab template after it is built, in registration order.
  void AddPrefabDecorator(PrefabDecorator decorator);

  // ---- ownership ----
  /// Takes ownership of an asset made in code.
  Asset* Adopt(std::unique_ptr<Asset> asset);
  /// Takes ownership of a dormant template tree.
  GameObject* AdoptTemplate(std::unique_ptr<GameObject> root);
  /// Number of assets and templates owned (tests).
  size_t OwnedCount() const { return assets_.size() + templates_.size(); }
  /// Built-in objects registered by name (Resources::Register); null when absent.
  void RegisterBuiltin(std::string name, Object* object);
  Object* FindBuiltin(std::string_view name) const;

 private:
  void EnsureCatalogue() const;
  void Pump();
  Object* Build(const AssetEntry& entry, std::string& error);
  void Finish(AsyncOperation& op);
  // One builder per built-in asset type; each returns null with `error` set when the description is wrong.
  Object* BuildPrefab(const AssetEntry& entry, std::string& error);
  Object* BuildJson(const AssetEntry& entry, std::string& error);
  Object* BuildMaterial(const AssetEntry& entry, std::string& error);
  Object* BuildTexture(const AssetEntry& entry, std::string& error);
  Object* BuildSprite(const AssetEntry& entry, std::string& error);
  Object* BuildSkeleton(const AssetEntry& entry, std::string& error);

  Application& app_;
  mutable bool catalogueRead_ = false;
  std::map<std::string, AssetEntry, std::less<>> entries_;
  std::unordered_map<std::string, std::shared_ptr<AsyncOperation>> ops_;
  std::vector<std::shared_ptr<AsyncOperation>> pending_;
  std::map<std::string, PrefabBuilder, std::less<>> prefabBuilders_;
  std::map<std::string, AssetLoader, std::less<>> loaders_;
  std::vector<PrefabDecorator> decorators_;
  std::vector<std::unique_ptr<Asset>> assets_;
  std::vector<std::unique_ptr<GameObject>> templates_;
  std::map<std::string, Object*, std::less<>> loaded_;
  std::map<std::string, Ref<Object>, std::less<>> builtins_;
};

/// Shorthand for AssetDatabase::Get().LoadAssetAsync<T>(key).
template <class T>
AsyncOperationHandle<T> LoadAssetAsync(std::string_view key) {
  return AssetDatabase::Get().LoadAssetAsync<T>(key);
}

}  // namespace vesk
