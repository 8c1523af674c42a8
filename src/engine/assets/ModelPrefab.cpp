#include "engine/assets/ModelPrefab.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/assets/MeshFilter.h"
#include "engine/assets/MeshRenderer.h"
#include "engine/core/Application.h"
#include "engine/storage/TextGuard.h"

namespace vesk {
namespace {

using Json = nlohmann::ordered_json;

// A missing field counts as success and leaves out as the caller set it, which is how a default
// such as a scale of one survives.
bool ReadVec3(const Json& j, const char* field, Vector3& out, std::string& error) {
  if (!j.contains(field)) return true;
  const Json& v = j[field];
  if (v.is_number()) {  // a single number means the same value on every axis
    float f = v.get<float>();
    out = {f, f, f};
    return true;
  }
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
    error = std::string("\"") + field + "\" must be an array of three numbers";
    return false;
  }
  out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  return true;
}

float Num(const Json& j, std::initializer_list<const char*> names, float fallback) {
  // Takes the first name that holds a number; a name with another type is passed over in favour of
  // the next alias or the fallback.
  for (const char* n : names)
    if (j.contains(n) && j[n].is_number()) return j[n].get<float>();
  return fallback;
}

struct Builder {
  std::map<std::pair<std::string, std::string>, Material*> materials;  // (shader, colour) -> shared material

  Material* MaterialFor(const std::string& shader, const std::string& colorText, Color color) {
    // Keyed by the colour as written, so two spellings of the same colour get separate materials.
    auto key = std::make_pair(shader, colorText);
    auto it = materials.find(key);
    if (it != materials.end()) return it->second;
    Material* m = Material::Create(shader, color, colorText.empty() ? "Piece" : "Piece " + colorText);
    materials.emplace(key, m);
    return m;
  }

  bool Piece(const Json& p, GameObject& parent, const std::string& path, std::string& error) {
    if (!p.is_object()) {
      error = path + ": a piece must be an object";
      return false;
    }
    std::string name = p.value("name", std::string("piece"));
    GameObject* go = parent.CreateChild(name);
    Transform* t = go->transform();
    Vector3 pos, rot, scale = Vector3::one();
    if (!ReadVec3(p, "position", pos, error) || !ReadVec3(p, "rotation", rot, error) ||
        !ReadVec3(p, "scale", scale, error)) {
      // Prefixes the location: a bad scale on piece roof of model Tower reads Tower/roof: "scale"
      // must be an array of three numbers.
      error = path + "/" + name + ": " + error;
      return false;
    }
    t->SetLocalPosition(pos);
    t->SetLocalRotation(Quaternion::Euler(rot));
    t->SetLocalScale(scale);

    // Without a shape the piece is a plain group: it has a pose and may have children, but gets no
    // mesh or material.
    if (p.contains("shape")) {
      if (!p["shape"].is_string()) {
        error = path + "/" + name + ": \"shape\" must be a shape name";
        return false;
      }
      auto shape = ParseMeshShape(p["shape"].get<std::string>());
      if (!shape) {
        error = path + "/" + name + ": unknown shape \"" + p["shape"].get<std::string>() +
                "\" (use Box, Cylinder, Cone, Sphere, Capsule, Torus, Ring or Quad)";
        return false;
      }
      MeshDesc d;
      d.shape = *shape;
      if (p.contains("size")) {
        const Json& s = p["size"];
        // Two numbers set X and Y and leave sizeZ at its default, which is enough for a Quad.
        if (s.is_array() && (s.size() == 2 || s.size() == 3) && s[0].is_number() && s[1].is_number()) {
          d.sizeX = s[0].get<float>();
          d.sizeY = s[1].get<float>();
          if (s.size() == 3 && s[2].is_number()) d.sizeZ = s[2].get<float>();
        } else if (s.is_number()) {
          d.sizeX = d.sizeY = d.sizeZ = s.get<float>();
        } else {
          error = path + "/" + name + ": \"size\" must be a number or an array of two or three numbers";
          return false;
        }
      }
      d.radius = Num(p, {"radius"}, d.radius);
      // The aliases all feed one field that each shape reads in its own way; the earliest numeric
      // one in the list wins.
      d.radius2 = Num(p, {"radius2", "topRadius", "tubeRadius", "innerRadius"}, d.radius2);
      d.height = Num(p, {"height"}, d.height);
      d.arcDegrees = Num(p, {"arc", "arcDegrees"}, d.arcDegrees);
      d.startDegrees = Num(p, {"start", "startDegrees"}, d.startDegrees);
      // A fractional count is cut, so 12.7 becomes 12; Generate later raises counts that are too
      // low.
      d.segments = static_cast<int>(Num(p, {"segments"}, float(d.segments)));
      d.rings = static_cast<int>(Num(p, {"rings"}, float(d.rings)));
      // Has to follow the radius2 line above, because it replaces the general default with one for
      // the tube.
      if (d.shape == MeshShape::Torus && !p.contains("radius2") && !p.contains("tubeRadius")) d.radius2 = 0.1f;
      go->AddComponent<MeshFilter>(d);

      std::string colorText = p.value("color", std::string("#FFFFFF"));
      auto color = Color::ParseHtmlString(colorText);
      if (!color) {
        error = path + "/" + name + ": \"" + colorText + "\" is not a colour (write #RRGGBB or #RRGGBBAA)";
        return false;
      }
      std::string shader = p.value("shader", std::string("Standard"));
      go->AddComponent<MeshRenderer>()->SetSharedMaterial(MaterialFor(shader, colorText, *color));
    }

    // All three names are read, in this order, so a piece may use more than one. The path grows
    // with each level, giving nested errors their full location.
    for (const char* field : {"children", "pieces", "parts"}) {
      if (!p.contains(field)) continue;
      if (!p[field].is_array()) {
        error = path + "/" + name + ": \"" + field + "\" must be an array";
        return false;
      }
      for (const Json& c : p[field])
        if (!Piece(c, *go, path + "/" + name, error)) return false;
    }
    return true;
  }
};

}  // namespace

std::unique_ptr<GameObject> ModelPrefab::Build(const nlohmann::ordered_json& model, const std::string& name,
                                               std::string& error) {
  if (!model.is_object()) {
    error = "model \"" + name + "\" must be a JSON object with a \"pieces\" array";
    return nullptr;
  }
  // "pieces" takes precedence over "parts", and a shape on the root is used only when neither list
  // exists.
  const char* listField = model.contains("pieces") ? "pieces" : (model.contains("parts") ? "parts" : nullptr);
  if (!listField && !model.contains("shape")) {
    error = "model \"" + name + "\" has no \"pieces\" array";
    return nullptr;
  }
  std::string rootName = model.value("name", name);
  auto root = GameObject::CreateTemplate(rootName);
  Vector3 pos, rot, scale = Vector3::one();
  if (!ReadVec3(model, "position", pos, error) || !ReadVec3(model, "rotation", rot, error) ||
      !ReadVec3(model, "scale", scale, error)) {
    error = "model \"" + rootName + "\": " + error;
    return nullptr;
  }
  root->transform()->SetLocalPosition(pos);
  root->transform()->SetLocalRotation(Quaternion::Euler(rot));
  root->transform()->SetLocalScale(scale);
  Builder b;
  if (listField) {
    if (!model[listField].is_array()) {
      error = "model \"" + rootName + "\": \"" + listField + "\" must be an array";
      return nullptr;
    }
    for (const auto& p : model[listField])
      if (!b.Piece(p, *root, rootName, error)) return nullptr;
  } else {
    // A single-piece model written as one piece.
    Json piece = model;
    // The root already carries this pose. Left in the piece it would apply twice: a scale of 2
    // would end up as 4.
    piece.erase("position");
    piece.erase("rotation");
    piece.erase("scale");
    if (!b.Piece(piece, *root, rootName, error)) return nullptr;
  }
  return root;
}

std::unique_ptr<GameObject> ModelPrefab::BuildFile(const std::string& path, std::string& error,
                                                   nlohmann::ordered_json* parsed) {
  std::filesystem::path p(path);
  if (p.is_relative() && Application::Current()) p = Application::Current()->ResourcePath(p);
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    error = "cannot read model file " + p.string() + "; check the path in data/assets.json";
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  nlohmann::ordered_json j;
  if (std::string deep = JsonDepthError(ss.str()); !deep.empty()) {
    error = "model file " + p.string() + " is " + deep;
    return nullptr;
  }
  try {
    j = nlohmann::ordered_json::parse(ss.str());
  } catch (const nlohmann::json::exception& e) {
    error = "model file " + p.string() + " is not valid JSON: " + e.what();
    return nullptr;
  }
  auto root = Build(j, p.stem().string(), error);
  if (parsed) *parsed = std::move(j);
  return root;
}

}  // namespace vesk
