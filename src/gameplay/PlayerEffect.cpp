#include "gameplay/PlayerEffect.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"

using namespace vesk;

namespace {

AssetDatabase* installedOn = nullptr;

void AddFromModel(const nlohmann::ordered_json& model, GameObject& root) {
  if (!model.is_object()) return;
  auto components = model.find("components");
  if (components == model.end() || !components->is_object()) return;
  auto effect = components->find("PlayerEffect");
  if (effect == components->end() || !effect->is_object()) return;
  auto* pe = root.AddComponent<PlayerEffect>();
  pe->isTop = effect->value("isTop", false);
}

}  // namespace

void PlayerEffect::InstallTemplateComponent() {
  Application* app = Application::Current();
  if (!app) return;
  AssetDatabase& db = AssetDatabase::Get();
  if (installedOn == &db) return;
  installedOn = &db;
  app->OnTeardown([] { installedOn = nullptr; });
  db.AddPrefabDecorator([app](const AssetEntry& entry, GameObject& root) {
    auto model = entry.desc.find("model");
    if (model == entry.desc.end()) return;
    if (model->is_object()) {
      AddFromModel(*model, root);
      return;
    }
    if (!model->is_string()) return;
    const std::string path = model->get<std::string>();
    // Only effect templates carry the component; other models need not be read twice.
    if (path.find("effects/") == std::string::npos) return;
    std::ifstream in(app->ResourcePath(path), std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    try {
      AddFromModel(nlohmann::ordered_json::parse(text.str()), root);
    } catch (const nlohmann::json::exception&) {
      // The database has already reported a model it could not read.
    }
  });
}
