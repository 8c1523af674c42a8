#pragma once
// Materials: a shader name with colour, texture and named float properties ("_Arc2" drives the ring shader).

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/Texture.h"

namespace vesk {

/// Surface description shared by renderers; renderers that need their own copy get an instance.
class Material : public Asset {
 public:
  Material() = default;
  Material(const Material&) = default;
  /// A material of `shader` owned by the current run.
  static Material* Create(std::string shader = "Standard", Color color = Color::white(), std::string name = "Material");
  /// A copy of `source` owned by the current run, named "<name> (Instance)".
  static Material* Instantiate(const Material* source);

  std::string shader = "Standard";
  /// Lower draws first; the desktop client sorts transparent shaders by it.
  int renderQueue = 2000;

  /// The main colour ("_Color").
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color c) { SetColor("_Color", c); }
  /// The main texture ("_MainTex"); null when untextured.
  Texture* mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(Texture* t) { SetTexture("_MainTex", t); }

  /// Named properties. Getters return a default (0, white, null) for a name that was never set.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetColor(std::string_view name, Color value);
  Color GetColor(std::string_view name) const;
  void SetTexture(std::string_view name, Texture* value);
  Texture* GetTexture(std::string_view name) const;
  /// Whether any property of that name was set.
  bool HasProperty(std::string_view name) const;
  /// Copies every property and the shader of `other`.
  void CopyPropertiesFromMaterial(const Material& other);

  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
  /// Bumped by every property write (renderers re-read when it changes).
  uint32_t version() const { return version_; }

 private:
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_{{"_Color", Color::white()}};
  std::map<std::string, Ref<Texture>, std::less<>> textures_;
  uint32_t version_ = 0;
};

}  // namespace vesk
