#pragma once
// Text data assets (catalogues, tables): the raw text, parsed as ordered JSON on demand.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/assets/Asset.h"

namespace vesk {

/// A text file loaded by key. Catalogue code parses the JSON it hands over.
class TextAsset : public Asset {
 public:
  TextAsset() = default;
  TextAsset(const TextAsset&) = default;
  /// Makes a text asset owned by the current run.
  static TextAsset* Create(std::string text, std::string name = "TextAsset");
  std::string text;
  /// Resources-relative path it was read from (empty when made in code).
  std::string path;
  /// The text parsed as JSON, keys in file order; nothing (and an error logged naming the asset) when malformed.
  std::optional<nlohmann::ordered_json> Json() const;
};

}  // namespace vesk
