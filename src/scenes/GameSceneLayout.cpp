#include "scenes/GameSceneLayout.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "catalogue/EnumDefine.h"
#include "engine/assets/AssetDatabase.h"

using Json = nlohmann::ordered_json;
using vesk::Vector2;
using vesk::Vector3;

namespace {

// Walks the document keeping the path of the field being read, so every error can name it.
class Reader {
 public:
  // Holds references to the JSON value and the file name, so both must outlive the Reader; in Load
  // they are the locals doc and name. Only the path is an own copy.
  Reader(const Json& j, std::string path, const std::string& file) : j_(j), path_(std::move(path)), file_(file) {}

  [[noreturn]] void Fail(const std::string& what) const {
    throw SceneBuildError(file_ + ": field \"" + path_ + "\" " + what + "; fix the scene file.");
  }
  Reader At(const std::string& key) const {
    if (!j_.is_object()) Fail("must be an object");
    auto it = j_.find(key);
    if (it == j_.end()) Reader(j_, Join(key), file_).Fail("is missing");
    return Reader(*it, Join(key), file_);
  }
  bool Has(const std::string& key) const { return j_.is_object() && j_.contains(key); }
  std::vector<std::string> Keys() const {
    if (!j_.is_object()) Fail("must be an object");
    std::vector<std::string> keys;
    for (auto it = j_.begin(); it != j_.end(); ++it) keys.push_back(it.key());
    return keys;
  }
  Reader At(size_t i) const { return Reader(j_.at(i), path_ + "[" + std::to_string(i) + "]", file_); }
  size_t Size() const {
    if (!j_.is_array()) Fail("must be an array");
    return j_.size();
  }
  float Number() const {
    if (!j_.is_number()) Fail("must be a number");
    return j_.get<float>();
  }
  int Integer() const {
    if (!j_.is_number_integer()) Fail("must be a whole number");
    return j_.get<int>();
  }
  std::string Text(bool allowEmpty = false) const {
    if (!j_.is_string()) Fail("must be a text");
    std::string s = j_.get<std::string>();
    if (s.empty() && !allowEmpty) Fail("must not be empty");
    return s;
  }
  Vector3 Vec3() const {
    if (!j_.is_array() || j_.size() != 3) Fail("must be an array of three numbers");
    for (const auto& v : j_)
      if (!v.is_number()) Fail("must be an array of three numbers");
    return {j_[0].get<float>(), j_[1].get<float>(), j_[2].get<float>()};
  }
  Vector2 Vec2() const {
    if (!j_.is_array() || j_.size() != 2) Fail("must be an array of two numbers");
    for (const auto& v : j_)
      if (!v.is_number()) Fail("must be an array of two numbers");
    return {j_[0].get<float>(), j_[1].get<float>()};
  }
  Vector3 Size3() const {
    Vector3 v = Vec3();
    if (v.x <= 0 || v.y <= 0 || v.z <= 0) Fail("must have three sizes above 0");
    return v;
  }
  const std::string& path() const { return path_; }

 private:
  // The root has an empty path, so its keys get no leading dot: "shop", then "shop.floor", then
  // "shop.floor.size".
  std::string Join(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
  const Json& j_;
  std::string path_;
  const std::string& file_;
};

GameSceneLayout::Rect ReadRect(const Reader& r) {
  GameSceneLayout::Rect rect{r.At("center").Vec3(), r.At("size").Vec2()};
  // Looks the field up again so that the error names "size" and not the whole rectangle.
  if (rect.size.x <= 0 || rect.size.y <= 0) r.At("size").Fail("must have two sizes above 0");
  return rect;
}

GameSceneLayout::Placement ReadPlacement(const Reader& r) {
  GameSceneLayout::Placement p;
  p.pos = r.At("pos").Vec3();
  p.yaw = r.At("yaw").Number();
  // The trigger is optional; without it p.trigger keeps its default.
  if (r.Has("trigger")) p.trigger = r.At("trigger").Size3();
  return p;
}

}  // namespace

// The number is the least count of spots the file must list for that kind. List each kind once,
// since a repeat would append its spots a second time in Load.
const std::vector<std::pair<std::string, int>>& GameSceneLayout::ShelfKinds() {
  static const std::vector<std::pair<std::string, int>> kinds = {
      {"skirt", 10}, {"shoe", 10}, {"shirt", 10}, {"headphone", 5}, {"mu", 5},     {"no", 5},       {"hair", 19},
      {"emotion", 19}, {"dress", 20}, {"bag", 10}, {"wing", 8},    {"glass", 5}, {"necklace", 5}, {"scarf", 5}};
  return kinds;
}

// Each name is both the key under camera.poses and the key in L.poses, so adding one makes it
// mandatory in the file.
const std::vector<std::string>& GameSceneLayout::PoseNames() {
  static const std::vector<std::string> names = {
      "mainCamStat",           "mainCamCabinStat",         "stageCamHolderStat",     "preStageCamHolderStat",
      "ceremonyCamHolderStat", "preCeremonyCamHolderStat", "preCeremonyMainCamStat", "ceremonyMainCamStat",
      "mainCamSalonStat",      "mainCamSkinSalonStat"};
  return names;
}

const std::vector<std::string>& GameSceneLayout::SoundNames() {
  static const std::vector<std::string> names = {"clickSound",       "bgSound",   "circleSound", "timeUpSound",
                                                 "photoSound",       "clapSoundPerform", "voteSound", "drumSound",
                                                 "clapSoundWin",     "addGoldSound",     "wearFailSound"};
  return names;
}

namespace {

// The file as JSON; a missing file or bad JSON is a SceneBuildError naming the file.
Json ReadDocument(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SceneBuildError(name + ": cannot read the scene file; is the resource folder right?");
  std::stringstream text;
  text << in.rdbuf();
  Json doc;
  try {
    doc = Json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    throw SceneBuildError(name + ": not valid JSON (" + e.what() + "); fix the scene file.");
  }
  return doc;
}

// Floors, walls, shelves, salons, the spawn point, the door and its gates.
void ReadShop(GameSceneLayout& L, const Reader& root) {
  const Reader shop = root.At("shop");
  L.shopFloor = ReadRect(shop.At("floor"));
  L.startArea = ReadRect(shop.At("startArea"));
  const Reader walls = shop.At("walls");
  for (size_t i = 0; i < walls.Size(); ++i) {
    const Reader w = walls.At(i);
    L.walls.push_back({w.At("center").Vec3(), w.At("size").Size3(), w.At("name").Text()});
  }
  L.shelfSize = shop.At("shelfSize").Size3();
  L.shelfTrigger = {shop.At("shelfTrigger").At("center").Vec3(), shop.At("shelfTrigger").At("size").Size3(), "trigger"};
  L.steppingStone = shop.At("steppingStone").Vec3();
  const Reader shelves = shop.At("shelves");
  for (const auto& [kind, count] : GameSceneLayout::ShelfKinds()) {
    const Reader list = shelves.At(kind);
    if (static_cast<int>(list.Size()) < count)
      list.Fail("must list at least " + std::to_string(count) + " shelves (the kind's count)");
    auto& spots = L.shelves[kind];
    for (size_t i = 0; i < list.Size(); ++i) spots.push_back(list.At(i).Vec2());
  }
  L.hairSalon = ReadPlacement(shop.At("hairSalon"));
  L.skinSalon = ReadPlacement(shop.At("skinSalon"));
  L.spawn = ReadPlacement(shop.At("spawn"));
  const Reader door = shop.At("door");
  L.doorFrame = door.At("frame").Vec3();
  L.doorFrameScale = door.At("frameScale").Size3();
  L.doorClosed = door.At("closed").Vec3();
  const Reader gates = shop.At("gates");
  if (gates.Size() != 2) gates.Fail("must list exactly two gates");
  for (size_t i = 0; i < 2; ++i) L.gates.push_back(gates.At(i).Vec3());
  L.doorCheckPos = shop.At("doorCheckPos").Vec3();
}

// The stage's floor, its catwalk points and the backdrops' keys.
void ReadStage(GameSceneLayout& L, const Reader& root) {
  const Reader stage = root.At("stage");
  L.stageOrigin = stage.At("origin").Vec3();
  L.stageFloor = ReadRect(stage.At("floor"));
  L.startCatwalkPos = stage.At("startCatwalkPos").Vec3();
  L.performPos = stage.At("performPos").Vec3();
  L.endCatwalkPos = stage.At("endCatwalkPos").Vec3();
  const Reader backdrops = stage.At("backdrops");
  for (StageBackdrop which : kAllBackdrops)
    L.backdropRefs[static_cast<int>(which)] = backdrops.At(BackdropInfo(which).keyField).Text();
}

void ReadCeremony(GameSceneLayout& L, const Reader& root) {
  const Reader ceremony = root.At("ceremony");
  L.ceremonyOrigin = ceremony.At("origin").Vec3();
  L.ceremonyFloor = ReadRect(ceremony.At("floor"));
  const Reader stands = ceremony.At("stands");
  if (stands.Size() != 3) stands.Fail("must list exactly three podium stands");
  for (size_t i = 0; i < 3; ++i) L.stands.push_back(stands.At(i).Vec3());
}

void ReadCamera(GameSceneLayout& L, const Reader& root) {
  const Reader camera = root.At("camera");
  L.wallLayer = camera.At("wallLayer").Integer();
  const Reader poses = camera.At("poses");
  for (const auto& pose : GameSceneLayout::PoseNames())
    L.poses[pose] = {poses.At(pose).At("pos").Vec3(), poses.At(pose).At("rot").Vec3()};
}

void ReadNavigation(GameSceneLayout& L, const Reader& root) {
  const Reader nav = root.At("navigation");
  L.agentRadius = nav.At("agentRadius").Number();
  L.agentHeight = nav.At("agentHeight").Number();
  L.cellSize = nav.At("cellSize").Number();
  L.playerSpeed = nav.At("playerSpeed").Number();
  L.rivalSpeed = nav.At("rivalSpeed").Number();
  if (L.agentRadius <= 0 || L.agentHeight <= 0 || L.cellSize <= 0 || L.rivalSpeed <= 0)
    nav.Fail("must have sizes and speeds above 0");
}

template <NamedEnum E>
void ReadPool(const Reader& slots, const char* key, std::vector<E>& pool) {
  if (!slots.Has(key)) return;
  const Reader list = slots.At(key);
  pool.clear();
  for (size_t i = 0; i < list.Size(); ++i) {
    const std::string name = list.At(i).Text();
    const auto value = TryParse<E>(name);
    if (!value || ToInt(*value) == 0) list.At(i).Fail("names no " + std::string(key) + " item (\"" + name + "\")");
    pool.push_back(*value);
  }
}

// A rival's starting pools: each slot named replaces `base`'s; the others keep it.
RivalStartPools ReadRivalPools(const Reader& r, RivalStartPools base) {
  // A misspelt slot would otherwise be ignored without a word.
  for (const std::string& key : r.Keys())
    if (key != "emotion" && key != "shirt" && key != "skirt" && key != "shoe" && key != "hair")
      r.At(key).Fail("is not a starting slot (emotion, shirt, skirt, shoe, hair)");
  ReadPool(r, "emotion", base.emotion);
  ReadPool(r, "shirt", base.shirt);
  ReadPool(r, "skirt", base.skirt);
  ReadPool(r, "shoe", base.shoe);
  ReadPool(r, "hair", base.hair);
  return base;
}

// The player's and the rivals' looks, and the joystick.
void ReadContestants(GameSceneLayout& L, const Reader& root) {
  L.playerSkin = root.At("player").At("skin").Text();
  const Reader rivals = root.At("rivals");
  for (size_t i = 0; i < rivals.Size(); ++i)
    L.rivals.push_back({rivals.At(i).At("name").Text(), rivals.At(i).At("skin").Text()});
  if (L.rivals.empty()) rivals.Fail("must list at least one rival");
  if (L.rivals.size() > 24) rivals.Fail("must list at most 24 rivals (one display name each)");
  for (size_t i = 0; i < L.rivals.size(); ++i)
    if (!vesk::Color::ParseHtmlString(L.rivals[i].skin)) rivals.At(i).At("skin").Fail("must be a #RRGGBB colour");
  if (!vesk::Color::ParseHtmlString(L.playerSkin)) root.At("player").At("skin").Fail("must be a #RRGGBB colour");

  if (root.Has("rivalStart")) L.rivalStart.everyLevel = ReadRivalPools(root.At("rivalStart"), L.rivalStart.everyLevel);
  if (root.Has("rivalStartFirstLevel"))
    L.rivalStart.firstLevel = ReadRivalPools(root.At("rivalStartFirstLevel"), L.rivalStart.everyLevel);

  L.joystickSize = root.At("joystick").At("size").Vec2();
  L.joystickPos = root.At("joystick").At("pos").Vec2();
}

void ReadSounds(GameSceneLayout& L, const Reader& root) {
  const Reader sounds = root.At("sounds");
  for (const auto& s : GameSceneLayout::SoundNames()) {
    const Reader e = sounds.At(s);
    GameSceneLayout::Sound snd{e.At("recipe").Text(), e.At("length").Number(), e.At("volume").Number()};
    if (snd.length <= 0) e.At("length").Fail("must be above 0");
    if (snd.volume < 0 || snd.volume > 1) e.At("volume").Fail("must be between 0 and 1");
    L.sounds[s] = snd;
  }
}

// The preview characters and the camera that looks at each of them.
void ReadPreviews(GameSceneLayout& L, const Reader& root) {
  const Reader previews = root.At("previews");
  L.previewLayer = previews.At("layer").Integer();
  if (L.previewLayer < 1 || L.previewLayer > 31 || ((1 << L.previewLayer) & L.wallLayer) != 0)
    previews.At("layer").Fail("must be a layer from 1 to 31 that the walls do not use");
  const Reader cam = previews.At("camera");
  L.previewCamOffset = cam.At("offset").Vec3();
  L.previewCamPitch = cam.At("pitch").Number();
  L.previewFieldOfView = cam.At("fieldOfView").Number();
  if (L.previewFieldOfView <= 1 || L.previewFieldOfView >= 120) cam.At("fieldOfView").Fail("must be between 1 and 120");
  auto one = [](const Reader& r) {
    GameSceneLayout::Preview p{r.At("pos").Vec3(), r.At("skin").Text()};
    if (!vesk::Color::ParseHtmlString(p.skin)) r.At("skin").Fail("must be a #RRGGBB colour");
    return p;
  };
  L.achievementPreview = one(previews.At("achievement"));
  const Reader holiday = previews.At("holiday");
  if (holiday.Size() != 4) holiday.Fail("must list exactly four characters (one per holiday pack)");
  for (size_t i = 0; i < 4; ++i) L.holidayPreviews.push_back(one(holiday.At(i)));
}

}  // namespace

GameSceneLayout GameSceneLayout::Load(const std::filesystem::path& file) {
  const std::string name = file.string();  // the readers keep a reference to it
  const Json doc = ReadDocument(file);
  const Reader root(doc, "", name);
  if (root.At("format").Integer() != 1) root.At("format").Fail("must be 1");

  GameSceneLayout L;
  L.file = file;
  L.assetIndex = root.At("assetIndex").Text();
  L.themeList = root.At("themeList").Text();
  L.randomThemeImg = root.At("randomThemeImg").Text(true);
  L.hair2Sample = root.At("hair2Sample").Text();
  ReadShop(L, root);
  ReadStage(L, root);
  ReadCeremony(L, root);
  ReadCamera(L, root);
  ReadNavigation(L, root);
  ReadContestants(L, root);
  ReadSounds(L, root);
  ReadPreviews(L, root);
  return L;
}

void GameSceneLayout::CheckAssetKeys() const {
  const vesk::AssetDatabase& db = vesk::AssetDatabase::Get();
  std::vector<std::pair<std::string, const std::string*>> keys = {{"themeList", &themeList},
                                                                    {"hair2Sample", &hair2Sample}};
  for (StageBackdrop which : kAllBackdrops)
    keys.emplace_back(std::string("stage.backdrops.") + BackdropInfo(which).keyField,
                      &backdropRefs[static_cast<int>(which)]);
  keys.emplace_back("randomThemeImg", &randomThemeImg);
  for (const auto& [field, key] : keys) {
    if (key->empty()) continue;
    if (!db.HasKey(*key))
      throw SceneBuildError(file.string() + ": field \"" + field + "\" names the asset key \"" + *key +
                            "\", which is not in the asset index; add it to data/assets.json or " + assetIndex + ".");
  }
}
