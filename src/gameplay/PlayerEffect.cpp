#include "gameplay/PlayerEffect.h"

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
  db.AddPrefabDecorator([](const AssetEntry& entry, const nlohmann::ordered_json* model, GameObject& root) {
    if (!model) return;
    // Of the model files, only effect templates carry the component.
    auto file = entry.desc.find("model");
    if (file != entry.desc.end() && file->is_string() && file->get<std::string>().find("effects/") == std::string::npos)
      return;
    AddFromModel(*model, root);
  });
}
