#include "engine/assets/Resources.h"

namespace vesk {

Object* Resources::LoadObject(std::string_view name) {
  auto& db = AssetDatabase::Get();
  // A built-in hides a catalogue entry of the same name.
  if (Object* o = db.FindBuiltin(name)) return o;
  return db.LoadNow(name);
}

void Resources::Register(std::string name, Object* object) { AssetDatabase::Get().RegisterBuiltin(std::move(name), object); }

void Resources::ReportWrongType(std::string_view name) {
  Debug::LogError("Resource \"" + std::string(name) + "\" exists but is of another kind than the one asked for; check its type in data/assets.json.");
}

}  // namespace vesk
