/*
 * Registers one prefab decorator with the asset database, so that a prefab whose model JSON holds
 * a components.PlayerEffect object gets a PlayerEffect on its root.
 */
#include "gameplay/PlayerEffect.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"

using namespace vesk;

namespace {

AssetDatabase* installedOn = nullptr;

// A model without the nested objects is left unchanged; a missing isTop reads as false, the back
// holder.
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
  // Cleared at teardown so a later run registers again even if its database has the same address.
  app->OnTeardown([] { installedOn = nullptr; });
  // The model's own components section says whether it carries one (the effect templates do).
  db.AddPrefabDecorator([](const AssetEntry&, const nlohmann::ordered_json* model, GameObject& root) {
    if (model) AddFromModel(*model, root);
  });
}
