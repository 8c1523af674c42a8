#include "catalogue/CatalogueAssets.h"

#include <array>
#include <map>

#include "catalogue/CatalogueJson.h"
#include "catalogue/Item.h"

namespace {

using vesk::Debug;

// Converted data per key, for the current run.
std::map<std::string, vesk::Ref<vesk::Object>, std::less<>>& Cache() {
  static std::map<std::string, vesk::Ref<vesk::Object>, std::less<>> cache;
  return cache;
}

// The database that already has the decorator; null before Install and again after teardown.
vesk::AssetDatabase* installedOn = nullptr;

// Parses a data text with `convert`; logs what is wrong and gives null instead of a half-filled record.
template <class Value, class F>
DataAsset<Value>* Convert(const vesk::TextAsset* text, F&& convert) {
  if (!text) return nullptr;
  // Error messages name the file by its path, or by the asset key when there is no path.
  const std::string file = text->path.empty() ? text->key : text->path;
  try {
    auto* asset = vesk::MakeAsset<DataAsset<Value>>();
    asset->name = text->key;
    asset->key = text->key;
    // Parsing and conversion share the try block, so a malformed text and a wrong field end in the
    // same log line and a null result.
    asset->value = convert(CatalogueJson::Parse(text->text, file), file);
    return asset;
  } catch (const CatalogueDataError& e) {
    Debug::LogError(std::string("CatalogueAssets: ") + e.what() + "; regenerate or fix the data file.");
    return nullptr;
  }
}

template <class Value, class F>
Value* CachedConvert(const vesk::TextAsset* text, F&& convert) {
  if (!text) return nullptr;
  auto& cache = Cache();
  if (auto it = cache.find(text->key); it != cache.end()) {
    // The key does not say which type was stored, so the cast checks it. A key asked for as
    // another type is converted again and its entry replaced; read each key as one type only.
    if (auto* cached = dynamic_cast<DataAsset<Value>*>(it->second.get())) return &cached->value;
  }
  DataAsset<Value>* made = Convert<Value>(text, std::forward<F>(convert));
  // Failures are not cached: the next request parses the text and logs the error again.
  if (!made) return nullptr;
  cache[text->key] = vesk::Ref<vesk::Object>(made);
  return &made->value;
}

std::optional<vesk::Color> ColorOf(const nlohmann::ordered_json& v) {
  // A value that is not a string, or does not parse as a colour, gives no colour; the caller then
  // falls back to white or leaves the property unset.
  return v.is_string() ? vesk::Color::ParseHtmlString(v.get<std::string>()) : std::nullopt;
}

// Index of `name` in `names`, or -1: the renderer reads shapes and patterns as numbered properties.
float IndexOf(const nlohmann::ordered_json& v, std::initializer_list<const char*> names) {
  // The position in the list is the number the renderer gets, so the lists below must keep their
  // order and grow only at the end. For patterns, "plain" is 0 and "dots" is 2; an unknown or
  // missing name is -1.
  if (!v.is_string()) return -1;
  float i = 0;
  for (const char* n : names) {
    if (v.get<std::string>() == n) return i;
    ++i;
  }
  return -1;
}

vesk::Material* MakeMaterial(const nlohmann::ordered_json& mate, const std::string& key) {
  // A "face" object selects the Face shader and the extra properties further down; without one the
  // material is a Pattern with colours and a pattern number.
  const bool face = mate.contains("face") && mate["face"].is_object();
  auto* m = vesk::Material::Create(face ? "Face" : "Pattern", ColorOf(mate.value("color", nlohmann::ordered_json()))
                                                                  .value_or(vesk::Color::white()),
                                   mate.value("name", key));
  // Optional colours are set only when they can be read; otherwise the material keeps the value it
  // was created with.
  if (auto c2 = ColorOf(mate.value("color2", nlohmann::ordered_json()))) m->SetColor("_Color2", *c2);
  m->SetFloat("_Pattern", IndexOf(mate.value("pattern", nlohmann::ordered_json()),
                                  {"plain", "stripes", "dots", "check", "stars", "floral", "gradient", "zigzag", "face"}));
  if (!face) return m;
  const auto& f = mate["face"];
  // A missing part becomes an empty object, so the lookups below need no checks: its shape comes
  // out as -1, the eye size as 1 and its colour stays unset.
  const auto part = [&](const char* k) { return f.contains(k) && f[k].is_object() ? f[k] : nlohmann::ordered_json::object(); };
  m->SetFloat("_Eyes", IndexOf(part("eyes").value("shape", nlohmann::ordered_json()),
                               {"open", "happy", "wink", "heart", "star", "half", "narrow", "closed", "wide", "sleepy", "spiral"}));
  m->SetFloat("_EyeSize", part("eyes").value("size", 1.0f));
  m->SetFloat("_Mouth", IndexOf(part("mouth").value("shape", nlohmann::ordered_json()),
                                {"smile", "grin", "open", "smirk", "flat", "small", "o", "tongue", "laugh", "kiss", "wavy"}));
  m->SetFloat("_Brows", IndexOf(part("brows").value("shape", nlohmann::ordered_json()), {"soft", "angry", "low", "raised", "sad"}));
  m->SetFloat("_Extra", IndexOf(f.value("extra", nlohmann::ordered_json()), {"freckles", "sparkle", "tear", "sweat"}));
  if (auto c = ColorOf(part("eyes").value("color", nlohmann::ordered_json()))) m->SetColor("_EyeColor", *c);
  if (auto c = ColorOf(part("mouth").value("color", nlohmann::ordered_json()))) m->SetColor("_MouthColor", *c);
  if (auto c = ColorOf(part("brows").value("color", nlohmann::ordered_json()))) m->SetColor("_BrowColor", *c);
  // Blush, like "extra", sits directly on the face object, not inside a part.
  if (auto c = ColorOf(f.value("blush", nlohmann::ordered_json()))) m->SetColor("_Blush", *c);
  return m;
}

// Garments play the body's states so they stay in step with it.
std::shared_ptr<const vesk::AnimatorController> GarmentController() {
  // Built once, on first use, and shared by every garment's animator.
  static const auto controller = vesk::AnimatorController::Build("Garment")
                                     .State("Move")
                                     .State("Dance")
                                     .State("Cheer")
                                     .State("Jump")
                                     .State("Excited")
                                     .State("Cute")
                                     .Default("Move")
                                     .Float("Speed")
                                     .Done();
  return controller;
}

template <class E>
E EnumField(const nlohmann::ordered_json& c, const char* key) {
  const auto it = c.find(key);
  // Absent fields, non-integers (2.0 counts as one) and numbers that FromInt gives no enum value
  // for all fall back to E{}, the enumerator with value 0.
  if (it == c.end() || !it->is_number_integer()) return E{};
  return FromInt<E>(it->get<std::int64_t>()).value_or(E{});
}

}  // namespace

void CatalogueAssets::Install() {
  vesk::Application* app = vesk::Application::Current();
  if (!app) return;
  vesk::AssetDatabase& db = vesk::AssetDatabase::Get();
  // A second call for the same database must not add the decorator again, or each prefab would get
  // two Items.
  if (installedOn == &db) return;
  installedOn = &db;
  // Both must be reset: a later database at the same address would otherwise look already
  // installed, and the cache would serve the previous run's data.
  app->OnTeardown([] {
    installedOn = nullptr;
    Cache().clear();
  });
  db.AddPrefabDecorator([](const vesk::AssetEntry& entry, const nlohmann::ordered_json* model, vesk::GameObject& root) {
    if (model) AddComponents(*model, root, entry.key);
  });
}

void CatalogueAssets::AddComponents(const nlohmann::ordered_json& model, vesk::GameObject& root, const std::string& key) {
  if (!model.is_object() || !model.contains("components") || !model["components"].is_object()) return;
  const auto& components = model["components"];
  if (!components.contains("Item")) return;
  const auto& c = components["Item"];
  if (!c.is_object()) {
    Debug::LogError("CatalogueAssets: the Item of " + key + " must be an object; regenerate the model file.");
    return;
  }
  Item* item = root.AddComponent<Item>();
  item->itemType = EnumField<ItemType>(c, "itemType");
  item->wearType = EnumField<WearType>(c, "wearType");
  item->itemId = c.value("itemId", 0);
  item->hatType = EnumField<HatType>(c, "hatType");
  item->skirtType = EnumField<SkirtType>(c, "skirtType");
  item->shirtType = EnumField<ShirtType>(c, "shirtType");
  item->shoeType = EnumField<ShoeType>(c, "shoeType");
  item->emotionType = EnumField<EmotionType>(c, "emotionType");
  item->hairType = EnumField<HairType>(c, "hairType");
  item->dressType = EnumField<FullDressType>(c, "dressType");
  item->glassType = EnumField<GlassType>(c, "glassType");
  item->neckType = EnumField<NeckType>(c, "neckType");
  item->bagType = EnumField<BagType>(c, "bagType");
  item->wingType = EnumField<WingType>(c, "wingType");
  if (c.contains("anim") && c["anim"].is_object()) item->anim = root.AddComponent<vesk::Animator>(GarmentController());
  if (c.contains("mate") && c["mate"].is_object()) item->mate = MakeMaterial(c["mate"], key);
  if (c.contains("hairTex") && c["hairTex"].is_object()) {
    // Strands in shades of white: the hair-colour screen multiplies the chosen colour by it, so the dye
    // shows as picked (a texture in the hair's own colour would darken every dye towards it).
    item->hairTex = vesk::Texture2D::Create(16, 4, vesk::Color::white(), key + " hair");
    constexpr float kStrand[] = {1.0f, 0.94f, 0.86f, 0.94f};
    for (int x = 0; x < 16; ++x)
      for (int y = 0; y < 4; ++y) {
        const float v = kStrand[x % 4];
        item->hairTex->SetPixel(x, y, vesk::Color(v, v, v, 1.0f));
      }
  }
  item->typeGroup = c.value("typeGroup", 0);
  item->speed = c.value("speed", 0.0f);
}

template <ItemRecord R>
typename ItemCategory<R>::Container* CatalogueAssets::ToContainer(const vesk::TextAsset* text) {
  using Container = typename ItemCategory<R>::Container;
  // The container is shared and not const: a change made through the pointer is seen by later
  // callers with the same key.
  return CachedConvert<Container>(text, [](const nlohmann::ordered_json& j, const std::string& file) {
    return CatalogueJson::ContainerFromJson<R>(j, file);
  });
}

template <ItemRecord R>
typename ItemCategory<R>::IconContainer* CatalogueAssets::ToIconTable(const vesk::TextAsset* text) {
  using Icons = typename ItemCategory<R>::IconContainer;
  return CachedConvert<Icons>(text, [](const nlohmann::ordered_json& j, const std::string& file) {
    return CatalogueJson::IconTableFromJson<R>(j, file);
  });
}

const std::vector<StyleData>* CatalogueAssets::ToStyleList(const vesk::TextAsset* text) {
  // Callers share the one cached list, so it is handed out read-only; null means no text or a
  // refused one.
  return CachedConvert<std::vector<StyleData>>(text, [](const nlohmann::ordered_json& j, const std::string& file) {
    return CatalogueJson::StyleListFromJson(j, file);
  });
}

const ThemeList* CatalogueAssets::ToThemeList(const vesk::TextAsset* text) {
  return CachedConvert<ThemeList>(text, [](const nlohmann::ordered_json& j, const std::string& file) {
    return CatalogueJson::ThemeListFromJson(j, file);
  });
}

// The template bodies live in this source file, so each record type must be instantiated here; one
// left out of the list would compile elsewhere but fail to link.
#define VESK_INSTANTIATE(R)                                                                               \
  template ItemCategory<R>::Container* CatalogueAssets::ToContainer<R>(const vesk::TextAsset*);          \
  template ItemCategory<R>::IconContainer* CatalogueAssets::ToIconTable<R>(const vesk::TextAsset*);
VESK_FOR_EACH_ITEM_RECORD(VESK_INSTANTIATE)
#undef VESK_INSTANTIATE
