/*
 * Keeps a material's float, colour and texture properties in separate maps keyed by name. Setters
 * insert or overwrite and then raise version_, even when the value is unchanged; getters fall back
 * to a default without inserting.
 */
#include "engine/assets/Material.h"

namespace vesk {

Material* Material::Create(std::string shader, Color color, std::string name) {
  auto* m = MakeAsset<Material>();
  m->shader = std::move(shader);
  m->name = std::move(name);
  m->SetColor(color);
  return m;
}

Material* Material::Instantiate(const Material* source) {
  if (!source) return nullptr;
  auto* m = MakeAsset<Material>(*source);
  m->name = source->name + " (Instance)";
  // Drops the key copied from the source. Textures are still the same objects, since only the
  // references were copied.
  m->key.clear();
  return m;
}

void Material::SetFloat(std::string_view name, float value) {
  auto it = floats_.find(name);
  if (it == floats_.end())
    floats_.emplace(std::string(name), value);
  else
    it->second = value;
  ++version_;
}

float Material::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetColor(std::string_view name, Color value) {
  auto it = colors_.find(name);
  if (it == colors_.end())
    colors_.emplace(std::string(name), value);
  else
    it->second = value;
  ++version_;
}

Color Material::GetColor(std::string_view name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? Color::white() : it->second;
}

// A null value is stored too, so HasProperty then reports true for that name.
void Material::SetTexture(std::string_view name, Texture* value) {
  auto it = textures_.find(name);
  if (it == textures_.end())
    textures_.emplace(std::string(name), Ref<Texture>(value));
  else
    it->second = value;
  ++version_;
}

Texture* Material::GetTexture(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second.get();
}

bool Material::HasProperty(std::string_view name) const {
  return floats_.count(name) || colors_.count(name) || textures_.count(name);
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
  shader = other.shader;
  renderQueue = other.renderQueue;
  // Whole maps are replaced, so properties that only this material had disappear, while its name
  // stays. The version is bumped, not copied, so the change shows in this material's own count.
  floats_ = other.floats_;
  colors_ = other.colors_;
  textures_ = other.textures_;
  ++version_;
}

}  // namespace vesk
