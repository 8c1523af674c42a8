#pragma once
// The catalogue's side of the asset database: catalogues and icon tables arrive as JSON text assets
// and are turned into their containers once per run; item templates get their Item component (and
// the garment animator, material or hair texture it names) from the "components" section of their
// model file. Formats: data/README.md.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogue/ItemCategory.h"
#include "catalogue/StyleData.h"
#include "catalogue/ThemeData.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TextAsset.h"

/// A data record owned by the run's asset database (a converted catalogue, icon table or list).
template <class Value>
class DataAsset : public vesk::Asset {
 public:
  Value value;
};

/// Converts and caches the catalogue's data assets, and equips item templates.
class CatalogueAssets {
 public:
  /// Registers the item-template decorator on the current run's asset database (once per run).
  static void Install();

  /// The container held by a loaded catalogue text; null (and an error naming the file and field
  /// logged) when the text is not a valid catalogue. Converted once per key and run.
  template <ItemRecord R>
  static typename ItemCategory<R>::Container* ToContainer(const vesk::TextAsset* text);
  template <ItemRecord R>
  static typename ItemCategory<R>::IconContainer* ToIconTable(const vesk::TextAsset* text);
  static const std::vector<StyleData>* ToStyleList(const vesk::TextAsset* text);
  static const ThemeList* ToThemeList(const vesk::TextAsset* text);

  /// Loads a catalogue or icon table by key; `done` gets the container (null when it is invalid).
  template <ItemRecord R>
  static void LoadCatalogueAsync(const std::string& key, std::function<void(typename ItemCategory<R>::Container*)> done);
  template <ItemRecord R>
  static void LoadIconTableAsync(const std::string& key,
                                 std::function<void(typename ItemCategory<R>::IconContainer*)> done);

  /// Adds the components a model description lists ("components": {"Item": {...}}) to a template.
  static void AddComponents(const nlohmann::ordered_json& model, vesk::GameObject& root, const std::string& key);
};

template <ItemRecord R>
void CatalogueAssets::LoadCatalogueAsync(const std::string& key,
                                         std::function<void(typename ItemCategory<R>::Container*)> done) {
  vesk::LoadAssetAsync<vesk::TextAsset>(key).Completed +=
      [done = std::move(done)](vesk::AsyncOperationHandle<vesk::TextAsset>& h) { done(ToContainer<R>(h.Result())); };
}

template <ItemRecord R>
void CatalogueAssets::LoadIconTableAsync(const std::string& key,
                                         std::function<void(typename ItemCategory<R>::IconContainer*)> done) {
  vesk::LoadAssetAsync<vesk::TextAsset>(key).Completed +=
      [done = std::move(done)](vesk::AsyncOperationHandle<vesk::TextAsset>& h) { done(ToIconTable<R>(h.Result())); };
}
