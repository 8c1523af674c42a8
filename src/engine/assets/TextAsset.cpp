#include "engine/assets/TextAsset.h"

#include "engine/core/Log.h"
#include "engine/storage/TextGuard.h"

namespace vesk {

TextAsset* TextAsset::Create(std::string text, std::string name) {
  auto* t = MakeAsset<TextAsset>();
  t->text = std::move(text);
  t->name = std::move(name);
  return t;
}

std::optional<nlohmann::ordered_json> TextAsset::Json() const {
  if (std::string deep = JsonDepthError(text); !deep.empty()) {
    Debug::LogError("Text asset \"" + (key.empty() ? name : key) + "\" is " + deep + "; fix the file" +
                    (path.empty() ? std::string() : " " + path) + ".");
    return std::nullopt;
  }
  try {
    return nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    Debug::LogError("Text asset \"" + (key.empty() ? name : key) + "\" is not valid JSON (" + Excerpt(e.what(), 200) +
                    "); fix the file" + (path.empty() ? std::string() : " " + path) + ".");
    return std::nullopt;
  }
}

}  // namespace vesk
