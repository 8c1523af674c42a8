// Sections: construction and catalogue · asynchronous loads · building assets by type · ownership.

#include "engine/assets/AssetDatabase.h"

#include <fstream>
#include <sstream>

#include "engine/assets/Material.h"
#include "engine/assets/ModelPrefab.h"
#include "engine/assets/SkeletonData.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Time.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/TextGuard.h"

namespace vesk {
namespace {

using Json = nlohmann::ordered_json;

std::string MissingKeyMessage(std::string_view key) {
  return "Asset key \"" + std::string(key) + "\" not found; is the key in data/assets.json?";
}

// The file's text, or nothing with `why` saying what went wrong (missing, permission, I/O error).
std::optional<std::string> ReadText(const std::filesystem::path& file, std::string& why) {
  std::string text;
  const FileResult read = AtomicFile::Read(file, text);
  if (!read.ok) {
    why = read.error;
    return std::nullopt;
  }
  return text;
}

// Judges by the extension alone, in lower case, so "Hero.PNG" gives "texture" and "intro.txt"
// gives "json". Other types must be stated in the entry.
std::string GuessType(const std::string& path) {
  auto ext = std::filesystem::path(path).extension().string();
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char can hold for non-ASCII bytes.
  for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".bmp") return "texture";
  return "json";
}

// A missing field means white and leaves `error` alone. Each nullopt return sets `error` first, so
// callers can return null straight away.
std::optional<Color> ColorField(const Json& j, const char* field, std::string& error) {
  if (!j.contains(field)) return Color::white();
  if (!j[field].is_string()) {
    error = std::string("\"") + field + "\" must be a colour text such as \"#FF8800\"";
    return std::nullopt;
  }
  auto c = Color::ParseHtmlString(j[field].get<std::string>());
  if (!c) error = "\"" + j[field].get<std::string>() + "\" is not a colour (write #RRGGBB or #RRGGBBAA)";
  return c;
}

}  // namespace

// ---- construction and catalogue ----

AssetDatabase::AssetDatabase(Application& app) : app_(app) {
  // Loads finish before any Update of the frame, so Update sees what arrived.
  app_.AddHook(Phase::PreUpdate, -100, [this](float) { Pump(); });
}

AssetDatabase::~AssetDatabase() {
  // Templates may hold Refs to assets; drop trees first.
  templates_.clear();
  assets_.clear();
}

AssetDatabase& AssetDatabase::Get() {
  Application* app = Application::Current();
  if (!app) throw std::logic_error("the asset database belongs to the running Application; create one first");
  return app->Service<AssetDatabase>();
}

// Called by the lookups and AddEntry, so the default file is read on first need. The flag is set
// before reading, so a missing or broken file is tried once, not on each lookup. A missing default
// file is not logged here.
void AssetDatabase::EnsureCatalogue() const {
  if (catalogueRead_) return;
  catalogueRead_ = true;
  auto file = app_.ResourcePath("assets.json");
  if (std::filesystem::exists(file)) const_cast<AssetDatabase*>(this)->LoadCatalogue(file);
}

bool AssetDatabase::LoadCatalogue(const std::filesystem::path& file) {
  catalogueRead_ = true;
  std::string why;
  auto text = ReadText(file, why);
  if (!text) {
    Debug::LogError("Cannot read the asset catalogue: " + why);
    return false;
  }
  if (std::string deep = JsonDepthError(*text); !deep.empty()) {
    Debug::LogError("The asset catalogue " + file.string() + " is " + deep + "; fix the file.");
    return false;
  }
  Json root;
  try {
    root = Json::parse(*text);
  } catch (const nlohmann::json::exception& e) {
    Debug::LogError("The asset catalogue " + file.string() + " is not valid JSON (" + Excerpt(e.what(), 200) +
                    "); fix the file.");
    return false;
  }
  const Json* list = &root;
  if (root.is_object() && root.contains("assets")) list = &root["assets"];
  auto addOne = [&](const std::string& key, const Json& desc) -> bool {
    AssetEntry e;
    e.key = key;
    if (desc.is_string()) {
      e.desc = Json{{"path", desc.get<std::string>()}};
      e.type = GuessType(desc.get<std::string>());
    } else if (desc.is_object()) {
      e.desc = desc;
      if (desc.contains("type") && desc["type"].is_string())
        e.type = desc["type"].get<std::string>();
      else if (desc.contains("model"))
        e.type = "prefab";
      else if (desc.contains("path") && desc["path"].is_string())
        e.type = GuessType(desc["path"].get<std::string>());
      else if (desc.contains("data"))
        e.type = "json";
      else {
        Debug::LogError("Asset \"" + key + "\" in " + file.string() + " has no \"type\"; add one (json, prefab, material, texture, sprite, skeleton).");
        return false;
      }
    } else {
      Debug::LogError("Asset \"" + key + "\" in " + file.string() + " must be an object or a path.");
      return false;
    }
    if (e.type == "text") e.type = "json";
    entries_[key] = std::move(e);
    return true;
  };
  bool ok = true;
  if (list->is_object()) {
    for (auto it = list->begin(); it != list->end(); ++it) ok = addOne(it.key(), it.value()) && ok;
  } else if (list->is_array()) {
    for (const auto& item : *list) {
      if (!item.is_object() || !item.contains("key") || !item["key"].is_string()) {
        Debug::LogError("An entry of " + file.string() + " has no \"key\"; every listed asset needs one.");
        ok = false;
        continue;
      }
      ok = addOne(item["key"].get<std::string>(), item) && ok;
    }
  } else {
    Debug::LogError("The asset catalogue " + file.string() + " must hold an object of keys or an \"assets\" list.");
    return false;
  }
  return ok;
}

void AssetDatabase::AddEntry(AssetEntry entry) {
  // The default file must be read first; read later, it would overwrite an entry added here under
  // the same key.
  EnsureCatalogue();
  std::string key = entry.key;
  entries_[key] = std::move(entry);
}

// A prefab registered in code counts as a key even without a catalogue entry, so HasKey can be
// true where FindEntry returns null. Finish handles that case.
bool AssetDatabase::HasKey(std::string_view key) const {
  EnsureCatalogue();
  return entries_.count(key) || prefabBuilders_.count(key);
}

// The pointer refers to a std::map node, so it stays valid when other entries are added; replacing
// the same key changes what it points at.
const AssetEntry* AssetDatabase::FindEntry(std::string_view key) const {
  EnsureCatalogue();
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> AssetDatabase::Keys() const {
  EnsureCatalogue();
  std::vector<std::string> out;
  for (const auto& [k, e] : entries_) out.push_back(k);
  // Keys with both an entry and a builder were added above, so they are skipped here to keep the
  // list free of duplicates.
  for (const auto& [k, b] : prefabBuilders_)
    if (!entries_.count(k)) out.push_back(k);
  std::sort(out.begin(), out.end());
  return out;
}

// ---- asynchronous loads ----

std::shared_ptr<AsyncOperation> AssetDatabase::LoadAsync(std::string_view key) {
  VESK_ASSERT(Application::IsMainThread(), "LoadAssetAsync(\"" + std::string(key) +
                                               "\") called off the main thread; post it to the main-thread dispatcher");
  std::string k(key);
  auto it = ops_.find(k);
  if (it != ops_.end()) {
    if (!it->second->IsDone() && !HasKey(k)) Debug::LogError(MissingKeyMessage(k));
    return it->second;
  }
  auto op = std::make_shared<AsyncOperation>(k);
  ops_.emplace(k, op);
  if (!HasKey(k)) {
    // Never completes: the caller waits forever, as it would for an asset that does not exist.
    Debug::LogError(MissingKeyMessage(k));
    return op;
  }
  op->dueFrame = Time::frameCount + std::max(1, latencyFrames);
  pending_.push_back(op);
  return op;
}

void AssetDatabase::Pump() {
  if (pending_.empty()) return;
  // Loads requested by completion callbacks join the list and wait for their own frame.
  std::vector<std::shared_ptr<AsyncOperation>> due;
  std::vector<std::shared_ptr<AsyncOperation>> later;
  // Splitting keeps the request order in both lists. The due ones are walked in a local list
  // because Finish can run code that calls LoadAsync or LoadNow, and both change pending_.
  for (auto& op : pending_) (op->dueFrame <= Time::frameCount ? due : later).push_back(op);
  pending_ = std::move(later);
  for (auto& op : due) Finish(*op);
}

void AssetDatabase::Finish(AsyncOperation& op) {
  // An operation can be finished by someone else while it waits in Pump's due list. If a material
  // and its texture are due together and the material comes first, building it loads the texture
  // through LoadNow, and the texture's own turn then ends here.
  if (op.IsDone()) return;
  auto found = loaded_.find(op.key());
  if (found != loaded_.end() && ObjectTable::Resolve(found->second->handle())) {
    op.Complete(found->second, AsyncOperationStatus::Succeeded);
    return;
  }
  AssetEntry fallback;
  const AssetEntry* entry = FindEntry(op.key());
  if (!entry) {  // a code-registered prefab without a catalogue line
    fallback.key = op.key();
    fallback.type = "prefab";
    entry = &fallback;
  }
  std::string error;
  Object* obj = Build(*entry, error);
  if (!obj) {
    std::string message = "Loading asset \"" + op.key() + "\" failed: " + error;
    Debug::LogError(message);
    // The failed operation stays in ops_, so its error remains available to everyone who asks for
    // this key afterwards.
    op.Complete(nullptr, AsyncOperationStatus::Failed, message);
    return;
  }
  // Recorded before Complete, so a completion callback that calls Loaded or LoadNow for this key
  // already finds the object.
  loaded_[op.key()] = obj;
  op.Complete(obj, AsyncOperationStatus::Succeeded);
}

// Ignores latencyFrames but uses the same operation as LoadAsync, so both give one object.
// Callbacks waiting on that operation run inside this call, before it returns. A missing key
// returns null without creating an operation, unlike LoadAsync.
Object* AssetDatabase::LoadNow(std::string_view key) {
  if (Object* o = Loaded(key)) return o;
  if (!HasKey(key)) {
    Debug::LogError(MissingKeyMessage(key));
    return nullptr;
  }
  std::string k(key);
  auto it = ops_.find(k);
  std::shared_ptr<AsyncOperation> op;
  if (it != ops_.end()) {
    op = it->second;
    // The pending load finishes now, so its listeners see the same object.
    pending_.erase(std::remove(pending_.begin(), pending_.end(), op), pending_.end());
  } else {
    op = std::make_shared<AsyncOperation>(k);
    ops_.emplace(k, op);
  }
  Finish(*op);
  return op->Result();
}

Object* AssetDatabase::Loaded(std::string_view key) const {
  auto it = loaded_.find(key);
  if (it == loaded_.end() || !ObjectTable::Resolve(it->second->handle())) return nullptr;
  return it->second;
}

// Counts over ops_ and not pending_, because operations for missing keys are never put in
// pending_.
int AssetDatabase::PendingCount() const {
  int n = 0;
  for (const auto& [k, op] : ops_) n += op->IsDone() ? 0 : 1;
  return n;
}

// ---- building assets by type ----

void AssetDatabase::RegisterPrefab(std::string key, PrefabBuilder builder) { prefabBuilders_[std::move(key)] = std::move(builder); }
void AssetDatabase::RegisterLoader(std::string type, AssetLoader loader) { loaders_[std::move(type)] = std::move(loader); }
void AssetDatabase::AddPrefabDecorator(PrefabDecorator decorator) {
  // An empty function is dropped here, since calling one in BuildPrefab would throw
  // std::bad_function_call.
  if (decorator) decorators_.push_back(std::move(decorator));
}

// A registered builder takes precedence over the entry's "model". Whatever made the tree, it must
// be dormant, then passes through the decorators, and only after that is handed to templates_.
Object* AssetDatabase::BuildPrefab(const AssetEntry& entry, std::string& error) {
  std::unique_ptr<GameObject> root;
  // Declared out here because `model` may point to it, and the decorators read it after the branch
  // that filled it has ended.
  Json fileModel;
  const Json* model = nullptr;
  auto custom = prefabBuilders_.find(entry.key);
  if (custom != prefabBuilders_.end()) {
    root = custom->second(entry);
    if (!root) error = "its prefab builder returned nothing";
  } else if (entry.desc.contains("model")) {
    const Json& m = entry.desc["model"];
    if (m.is_string()) {
      root = ModelPrefab::BuildFile(m.get<std::string>(), error, &fileModel);
      model = &fileModel;
    } else {
      root = ModelPrefab::Build(m, entry.key, error);
      model = &m;
    }
  } else {
    error = "the prefab has no \"model\" and no builder is registered for it";
  }
  if (!root) return nullptr;
  // On this return the unique_ptr destroys the rejected tree; nothing else owns it yet.
  if (!root->isDormant()) {
    error = "its prefab builder must return a template (GameObject::CreateTemplate), not a live object";
    return nullptr;
  }
  for (auto& d : decorators_) d(entry, model, *root);
  return AdoptTemplate(std::move(root));
}

Object* AssetDatabase::BuildJson(const AssetEntry& entry, std::string& error) {
  const Json& d = entry.desc;
  std::string text, path;
  if (d.contains("data")) {
    text = d["data"].dump();
  } else if (d.contains("path") && d["path"].is_string()) {
    path = d["path"].get<std::string>();
    std::string why;
    auto read = ReadText(app_.ResourcePath(path), why);
    if (!read) {
      error = why + "; check the path in data/assets.json";
      return nullptr;
    }
    text = std::move(*read);
  } else {
    error = "a json asset needs a \"path\" or inline \"data\"";
    return nullptr;
  }
  auto* t = TextAsset::Create(std::move(text), entry.key);
  t->path = path;
  return t;
}

Object* AssetDatabase::BuildMaterial(const AssetEntry& entry, std::string& error) {
  const Json& d = entry.desc;
  auto color = ColorField(d, "color", error);
  if (!color) return nullptr;
  auto* m = Material::Create(d.value("shader", std::string("Standard")), *color, entry.key);
  m->renderQueue = d.value("renderQueue", m->renderQueue);
  if (d.contains("floats") && d["floats"].is_object())
    for (auto it = d["floats"].begin(); it != d["floats"].end(); ++it)
      if (it.value().is_number()) m->SetFloat(it.key(), it.value().get<float>());
  if (d.contains("colors") && d["colors"].is_object())
    for (auto it = d["colors"].begin(); it != d["colors"].end(); ++it) {
      auto c = it.value().is_string() ? Color::ParseHtmlString(it.value().get<std::string>()) : std::nullopt;
      if (!c) {
        error = "colour property \"" + it.key() + "\" is not a colour (write #RRGGBB)";
        return nullptr;
      }
      m->SetColor(it.key(), *c);
    }
  if (d.contains("texture") && d["texture"].is_string()) {
    auto* tex = dynamic_cast<Texture*>(LoadNow(d["texture"].get<std::string>()));
    if (!tex) {
      error = "its texture \"" + d["texture"].get<std::string>() + "\" is not a loadable texture";
      return nullptr;
    }
    m->SetMainTexture(tex);
  }
  return m;
}

Object* AssetDatabase::BuildTexture(const AssetEntry& entry, std::string& error) {
  const Json& d = entry.desc;
  auto color = ColorField(d, "color", error);
  if (!color) return nullptr;
  auto* t = Texture2D::Create(d.value("width", 0), d.value("height", 0), *color, entry.key);
  t->filePath = d.value("path", std::string());
  return t;
}

Object* AssetDatabase::BuildSprite(const AssetEntry& entry, std::string& error) {
  const Json& d = entry.desc;
  Sprite* s = nullptr;
  auto vec = [&](const char* f, int n) -> std::vector<float> {
    std::vector<float> out;
    if (d.contains(f) && d[f].is_array() && int(d[f].size()) == n)
      for (const auto& v : d[f])
        if (v.is_number()) out.push_back(v.get<float>());
    return out;
  };
  if (d.contains("texture")) {
    auto* tex = d["texture"].is_string() ? dynamic_cast<Texture2D*>(LoadNow(d["texture"].get<std::string>())) : nullptr;
    if (!tex) {
      error = "its texture is not a loadable texture key";
      return nullptr;
    }
    auto r = vec("rect", 4);
    Rect rect = r.size() == 4 ? Rect{r[0], r[1], r[2], r[3]} : Rect{0, 0, float(tex->width), float(tex->height)};
    s = Sprite::Create(tex, rect);
  } else {
    auto color = ColorField(d, "color", error);
    if (!color) return nullptr;
    static const std::pair<const char*, SpriteShape> kShapes[] = {
        {"Rectangle", SpriteShape::Rectangle}, {"RoundedRectangle", SpriteShape::RoundedRectangle},
        {"Circle", SpriteShape::Circle},       {"Ring", SpriteShape::Ring},
        {"Star", SpriteShape::Star},           {"Triangle", SpriteShape::Triangle},
        {"Arrow", SpriteShape::Arrow}};
    SpriteShape shape = SpriteShape::Rectangle;
    if (d.contains("shape")) {
      std::string name = d["shape"].is_string() ? d["shape"].get<std::string>() : "";
      bool known = false;
      for (auto& [n, sh] : kShapes)
        if (name == n) shape = sh, known = true;
      if (!known) {
        error = "unknown sprite shape \"" + name + "\"";
        return nullptr;
      }
    }
    auto size = vec("size", 2);
    s = Sprite::Solid(*color, size.empty() ? 100 : size[0], size.empty() ? 100 : size[1], shape, entry.key);
  }
  auto pivot = vec("pivot", 2);
  if (pivot.size() == 2) s->pivot = {pivot[0], pivot[1]};
  s->label = d.value("label", std::string());
  s->picture = d.value("picture", std::string());
  s->name = entry.key;
  return s;
}

Object* AssetDatabase::BuildSkeleton(const AssetEntry& entry, std::string& error) {
  const Json& d = entry.desc;
  std::map<std::string, float, std::less<>> anims;
  if (!d.contains("animations") || !d["animations"].is_object()) {
    error = "a skeleton needs an \"animations\" object of name: seconds";
    return nullptr;
  }
  for (auto it = d["animations"].begin(); it != d["animations"].end(); ++it) {
    if (!it.value().is_number() || it.value().get<float>() < 0) {
      error = "animation \"" + it.key() + "\" needs a duration in seconds (a number, 0 or more)";
      return nullptr;
    }
    anims[it.key()] = it.value().get<float>();
  }
  return SkeletonData::Create(std::move(anims), entry.key);
}

Object* AssetDatabase::Build(const AssetEntry& entry, std::string& error) {
  Object* made = nullptr;
  if (auto custom = loaders_.find(entry.type); custom != loaders_.end()) {
    made = custom->second(entry, error);
    if (!made && error.empty()) error = "the loader for type \"" + entry.type + "\" returned nothing";
  } else if (entry.type == "prefab") {
    made = BuildPrefab(entry, error);
  } else if (entry.type == "json") {
    made = BuildJson(entry, error);
  } else if (entry.type == "material") {
    made = BuildMaterial(entry, error);
  } else if (entry.type == "texture") {
    made = BuildTexture(entry, error);
  } else if (entry.type == "sprite") {
    made = BuildSprite(entry, error);
  } else if (entry.type == "skeleton") {
    made = BuildSkeleton(entry, error);
  } else {
    error = "unknown asset type \"" + entry.type + "\" (register a loader for it or use json, prefab, material, texture, sprite, skeleton)";
    return nullptr;
  }
  if (auto* a = dynamic_cast<Asset*>(made)) a->key = entry.key;
  return made;
}

// ---- ownership ----

Asset* AssetDatabase::Adopt(std::unique_ptr<Asset> asset) {
  // The raw pointer is taken before the move empties `asset`. It stays valid as assets_ grows,
  // because the vector moves the owning pointers and not the assets. Null is returned without
  // being stored.
  Asset* raw = asset.get();
  if (raw) assets_.push_back(std::move(asset));
  return raw;
}

// Works like Adopt, but keeps trees in their own list so that the destructor can drop them before
// the assets.
GameObject* AssetDatabase::AdoptTemplate(std::unique_ptr<GameObject> root) {
  GameObject* raw = root.get();
  if (raw) templates_.push_back(std::move(root));
  return raw;
}

// Registering a name again replaces the earlier object. The object is not added to the ownership
// lists, so OwnedCount does not change.
void AssetDatabase::RegisterBuiltin(std::string name, Object* object) { builtins_[std::move(name)] = Ref<Object>(object); }

Object* AssetDatabase::FindBuiltin(std::string_view name) const {
  auto it = builtins_.find(name);
  return it == builtins_.end() ? nullptr : it->second.get();
}

}  // namespace vesk
