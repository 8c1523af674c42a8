#pragma once
// Prefab templates from model descriptions: a model is a list of pieces (shape, size, colour, pose), each
// becoming a child object with a MeshFilter and a MeshRenderer. Format: src/engine/assets/README.md.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"

namespace vesk {

/// Builds dormant templates from model descriptions.
struct ModelPrefab {
  /// A dormant template for `model`; null with `error` set when the description is malformed.
  static std::unique_ptr<GameObject> Build(const nlohmann::ordered_json& model, const std::string& name, std::string& error);
  /// Reads a model file (relative paths are under the resources folder) and builds it; `parsed`, when given,
  /// receives the file's description (for code that reads more of it, without a second parse).
  static std::unique_ptr<GameObject> BuildFile(const std::string& path, std::string& error,
                                               nlohmann::ordered_json* parsed = nullptr);
};

}  // namespace vesk
