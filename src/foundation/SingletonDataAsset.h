#pragma once
// Settings records shipped with the game that also save to and load from a JSON file in the data folder.

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/storage/AtomicFile.h"
#include "foundation/JsonUtils.h"

namespace Tolvar::Utilities {

/// A data asset with one instance per run, loaded from the built-in resources (settings/<Type>.json).
/// T lists its fields with `static constexpr auto Fields()`.
template <class T>
class SingletonDataAsset : public vesk::Object {
 public:
  /// Loads the built-in asset on first use.
  static T* Instance() {
    if (!_instance) {
      auto asset = std::make_unique<T>();
      asset->name = std::string(vesk::TypeNameOf<T>());
      LoadBuiltIn(*asset);
      T* raw = asset.get();
      owned_ = std::move(asset);
      raw->OnCreated();
      if (_instance == raw) raw->OnEnable();
    }
    return _instance;
  }

  /// Name of the JSON file in the persistent-data folder; the base has none.
  virtual std::string FileName() const { return {}; }

  /// Fields present in the file overwrite the current values.
  bool LoadFromPersistentData() {
    std::string file = FileName();
    if (file.empty()) {
      vesk::Debug::LogError(std::string(vesk::TypeNameOf<T>()) + ".FileName: not implemented");
      return false;
    }
    return JsonUtils::LoadFromPersistentData(static_cast<T&>(*this), file);
  }
  bool SaveToPersistentData() {
    std::string file = FileName();
    if (file.empty()) {
      vesk::Debug::LogError(std::string(vesk::TypeNameOf<T>()) + ".FileName: not implemented");
      return false;
    }
    return JsonUtils::SaveToPersistentData(static_cast<const T&>(*this), file);
  }

 protected:
  /// Creation hook: the first asset becomes the instance, a later one is dropped.
  virtual void OnCreated() {
    vesk::Debug::Log("SingletonDataAsset: " + std::string(vesk::TypeNameOf<T>()));
    if (!_instance) {
      _instance = static_cast<T*>(this);
      if (auto* app = vesk::Application::Current())
        app->OnTeardown([] {
          _instance = nullptr;
          owned_.reset();
        });
    }
  }
  /// Called once the asset is the instance ("enabled").
  virtual void OnEnable() {}

 private:
  static void LoadBuiltIn(T& asset) {
    auto* app = vesk::Application::Current();
    if (!app) return;
    auto path = app->ResourcePath("settings/" + std::string(vesk::TypeNameOf<T>()) + ".json");
    std::string text, error;
    vesk::FileResult read = vesk::AtomicFile::Read(path, text);
    if (!read) {
      // No built-in file: the authored defaults stand.
      if (!read.notFound) vesk::Debug::LogError("Built-in " + path.string() + " could not be read: " + read.error);
      return;
    }
    if (!vesk::FillFromJsonText(asset, text, error))
      vesk::Debug::LogError("Built-in " + path.string() + " could not be read (" + error + "); using defaults");
  }
  static inline T* _instance = nullptr;
  static inline std::unique_ptr<T> owned_;
};

}  // namespace Tolvar::Utilities
