#include "scenes/GameSceneBuilder.h"
#include "scenes/StyleListWiring.h"
#include "scenes/EngagementScene.h"

// BuildFrom runs its steps in order over one BuildContext: validate, navigation, managers, shop, stage and
// ceremony, screens, player, rivals, camera. Objects come into being in that order and the headless runs
// depend on it (the same scene, step for step), so a new object goes into the step it belongs to.

#include <fmt/format.h>

#include "catalogue/CatalogueAssets.h"
#include "catalogue/GameLiveData.h"
#include "engine/assets/MeshFilter.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "gameplay/CameraController.h"
#include "gameplay/EnemyManager.h"
#include "gameplay/FeelingManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/HairSalon.h"
#include "gameplay/MapManager.h"
#include "gameplay/PlayerController.h"
#include "gameplay/PlayerEffect.h"
#include "gameplay/SkinSalon.h"
#include "gameplay/Wall.h"
#include "screens/CanvasCabin.h"
#include "screens/CanvasEnd.h"
#include "screens/CanvasGameplay.h"
#include "screens/CanvasHairSalon.h"
#include "screens/CanvasLeaderBoard.h"
#include "screens/CanvasRatePerformance.h"
#include "screens/CanvasSetting.h"
#include "screens/CanvasSkinSalon.h"
#include "screens/CanvasStart.h"
#include "screens/CanvasTutorial.h"
#include "screens/UIManager.h"
#include "screens/layout/CommonScreens.h"
#include "screens/layout/LevelLoopScreens.h"
#include "screens/layout/Widgets.h"
#include "services/GameSettings.h"

using namespace vesk;

namespace {

constexpr int kWallLayer = 6;

Color Hex(const std::string& s) { return Color::ParseHtmlString(s).value_or(Color::white()); }

// ---- materials and meshes ----

GameObject* Solid(const std::string& name, Transform* parent, MeshDesc mesh, Material* mat, Vector3 localPos,
                  Vector3 euler = {}) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(localPos);
  go->transform()->SetLocalEulerAngles(euler);
  go->AddComponent<MeshFilter>(mesh);
  go->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
  return go;
}

Material* Mat(const std::string& name, Color c) { return Material::Create("Standard", c, name); }

Sprite* RingSprite(Color c, const std::string& name) { return Sprite::Solid(c, 128, 128, SpriteShape::Ring, name); }

// ---- shared animator set-up ----

std::shared_ptr<const AnimatorController> BodyController() {
  static std::weak_ptr<const AnimatorController> cached;
  if (auto c = cached.lock()) return c;
  auto c = AnimatorController::Build("Body")
               .State("Move", 1.0f)
               .State("Dance", 2.67f, false)
               .Then("Move")
               .State("Cheer", 2.67f, false)
               .Then("Move")
               .State("Jump", 2.67f, false)
               .Then("Move")
               .State("Excited", 2.67f, false)
               .Then("Move")
               .State("Cute", 2.67f, false)
               .Then("Move")
               .State("Sit", 1.0f)
               .Default("Move")
               .Float("Speed")
               .Trigger("StandTrigger", "Move", 0.25f)
               .Done();
  cached = c;
  return c;
}

// ---- characters ----

struct BodyParts {
  Transform* model = nullptr;
  SkinnedMeshRenderer *skinHead, *skinTop, *skinRightArm, *skinLeftArm, *skinRightLeg, *skinLeftLeg;
};

SkinnedMeshRenderer* BodyMesh(const std::string& name, Transform* parent, MeshDesc mesh, Vector3 pos, Material* mat) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(pos);
  auto* r = go->AddComponent<SkinnedMeshRenderer>(mesh);
  r->SetSharedMaterial(mat);
  return r;
}

Transform* Holder(const std::string& name, Transform* parent, Vector3 pos) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(pos);
  return go->transform();
}

// A stylised figure 1.7 m tall: a skin layer, a clothing layer over it, and the holders items attach to.
BodyParts BuildBody(Character* c, Transform* root, Material* skin, GameConfig* config) {
  BodyParts b;
  GameObject* model = GameObject::Create("Model", root);
  b.model = model->transform();
  c->anim = model->AddComponent<Animator>(BodyController());
  Transform* m = b.model;
  // Skin layer.
  b.skinHead = BodyMesh("SkinHead", m, MeshDesc::Sphere(0.11f), {0, 1.55f, 0}, skin);
  b.skinTop = BodyMesh("SkinTorso", m, MeshDesc::Box(0.28f, 0.42f, 0.16f), {0, 1.18f, 0}, skin);
  b.skinRightArm = BodyMesh("SkinRightArm", m, MeshDesc::Capsule(0.045f, 0.55f), {0.19f, 1.15f, 0}, skin);
  b.skinLeftArm = BodyMesh("SkinLeftArm", m, MeshDesc::Capsule(0.045f, 0.55f), {-0.19f, 1.15f, 0}, skin);
  b.skinRightLeg = BodyMesh("SkinRightLeg", m, MeshDesc::Capsule(0.06f, 0.86f), {0.08f, 0.5f, 0}, skin);
  b.skinLeftLeg = BodyMesh("SkinLeftLeg", m, MeshDesc::Capsule(0.06f, 0.86f), {-0.08f, 0.5f, 0}, skin);
  // Clothing layer: materials of the worn shirt, skirt and face.
  c->headMesh = BodyMesh("Face", m, MeshDesc::Sphere(0.112f), {0, 1.55f, 0.002f}, config->baseHead.get());
  c->bodyTopMesh = BodyMesh("Torso", m, MeshDesc::Box(0.3f, 0.44f, 0.18f), {0, 1.18f, 0}, config->baseTop.get());
  c->rightArmMesh = BodyMesh("RightArm", m, MeshDesc::Capsule(0.05f, 0.5f), {0.19f, 1.18f, 0}, config->baseTop.get());
  c->leftArmMesh = BodyMesh("LeftArm", m, MeshDesc::Capsule(0.05f, 0.5f), {-0.19f, 1.18f, 0}, config->baseTop.get());
  c->rightLegMesh = BodyMesh("RightLeg", m, MeshDesc::Capsule(0.065f, 0.8f), {0.08f, 0.52f, 0}, config->baseBot.get());
  c->leftLegMesh = BodyMesh("LeftLeg", m, MeshDesc::Capsule(0.065f, 0.8f), {-0.08f, 0.52f, 0}, config->baseBot.get());
  // Holders, placed as the item models expect (see data/README.md).
  c->hatHolder = Holder("HatHolder", m, {0, 1.66f, 0});
  c->hairHolder = Holder("HairHolder", m, {0, 1.55f, 0});
  c->glassHolder = Holder("GlassHolder", m, {0, 1.57f, 0.1f});
  c->neckHolder = Holder("NeckHolder", m, {0, 1.42f, 0});
  c->shirtHolder = Holder("ShirtHolder", m, {0, 1.18f, 0});
  c->advancedShirt = Holder("AdvancedShirt", m, {0, 1.18f, 0});
  c->skirtHolder = Holder("SkirtHolder", m, {0, 0.96f, 0});
  c->advancedSkirt = Holder("AdvancedSkirt", m, {0, 0.96f, 0});
  c->advancedDress = Holder("AdvancedDress", m, {0, 0.96f, 0});
  c->leftFoot = Holder("LeftFoot", m, {-0.08f, 0.07f, 0});
  c->rightFoot = Holder("RightFoot", m, {0.08f, 0.07f, 0});
  c->bagHolder = Holder("BagHolder", m, {0.2f, 0.95f, 0});
  c->wingHolder = Holder("WingHolder", m, {0, 1.3f, -0.1f});
  return b;
}

Text* WorldLabel(const std::string& name, Transform* parent, const std::string& text, Vector2 pos, int size, Color c) {
  Text* t = ui::CreateText(name, parent, text, {300, 60}, pos);
  t->fontSize = size;
  t->color = c;
  return t;
}

// ---- the build, step by step ----

// What the steps hand on to the ones after them.
struct BuildContext {
  std::filesystem::path file;
  GameSceneLayout L;
  // Loaded by Validate.
  Item* hair2Item = nullptr;
  const ThemeList* themes = nullptr;
  // Made by the managers, the shop, the stage and the screens.
  GameConfig* config = nullptr;
  GameManager* game = nullptr;
  FeelingManager* feel = nullptr;
  GameObject* mapObject = nullptr;
  MapManager* map = nullptr;
  GameObject *shop = nullptr, *stage = nullptr, *ceremony = nullptr;
  Sprite* whiteRing = nullptr;
  std::vector<Ref<Transform>> standTops;  // where the end screen puts the top three
  UIManager* uiManager = nullptr;
  Transform* uiRoot = nullptr;
  Joystick* stick = nullptr;
};

[[noreturn]] void Refuse(const std::string& msg) {
  Debug::LogError(msg);
  throw SceneBuildError(msg);
}

// Nothing is made before the whole file, its asset index, templates and lists have been checked.
void Validate(BuildContext& ctx) {
  const std::filesystem::path& file = ctx.file;
  try {
    ctx.L = GameSceneLayout::Load(file);
    AssetDatabase& db = AssetDatabase::Get();
    db.HasKey("");  // reads the main index first; the scene's own index adds to it
    Application* app = Application::Current();
    const auto index = app ? app->ResourcePath(ctx.L.assetIndex) : std::filesystem::path(ctx.L.assetIndex);
    if (!db.LoadCatalogue(index))
      throw SceneBuildError(file.string() + ": field \"assetIndex\" names " + ctx.L.assetIndex +
                            ", which cannot be read as an asset index.");
    ctx.L.CheckAssetKeys();
  } catch (const SceneBuildError& e) {
    Debug::LogError(e.what());
    throw;
  }
  AssetDatabase& db = AssetDatabase::Get();
  CatalogueAssets::Install();
  PlayerEffect::InstallTemplateComponent();
  LayerMask::SetLayerName(kWallLayer, "Wall");

  // Templates and lists loaded now, so a bad one stops the build before any object exists.
  auto* hair2 = dynamic_cast<GameObject*>(db.LoadNow(ctx.L.hair2Sample));
  ctx.hair2Item = hair2 ? hair2->GetComponent<Item>() : nullptr;
  auto* themeText = dynamic_cast<TextAsset*>(db.LoadNow(ctx.L.themeList));
  ctx.themes = themeText ? CatalogueAssets::ToThemeList(themeText) : nullptr;
  if (!ctx.hair2Item || !ctx.themes)
    Refuse(file.string() + ": field \"" + (ctx.hair2Item ? "themeList" : "hair2Sample") +
           "\" names an asset that does not load as " + (ctx.hair2Item ? "a theme list" : "an item template") +
           "; check data/assets.json.");
}

// Floors with shelves and walls cut out.
void BuildNavigation(BuildContext& ctx) {
  const GameSceneLayout& L = ctx.L;
  NavMeshBuilder nav;
  nav.AddFloorRect(L.shopFloor.center, L.shopFloor.size);
  nav.AddFloorRect(L.startArea.center, L.startArea.size);
  nav.AddFloorRect(L.stageFloor.center, L.stageFloor.size);
  nav.AddFloorRect(L.ceremonyFloor.center, L.ceremonyFloor.size);
  for (const auto& w : L.walls) nav.AddObstacleBox(w.center, w.size);
  for (const auto& [kind, spots] : L.shelves)
    for (Vector2 s : spots) nav.AddObstacleBox({s.x, L.shelfSize.y * 0.5f, s.y}, L.shelfSize);
  // The only query, the camera's wall ray, looks at walls and shelves, which never move: it may see them as
  // the last physics step left them instead of looking at every pose again each frame.
  PhysicsWorld::Get().autoSyncTransforms = false;

  NavMeshBuildSettings navSettings;
  navSettings.agentRadius = L.agentRadius;
  navSettings.agentHeight = L.agentHeight;
  navSettings.cellSize = L.cellSize;
  // Aisles are long and straight: an edge-length limit would only cut them into more polygons for every path to
  // walk through.
  navSettings.maxEdgeLength = 0;
  std::string navError;
  if (!NavSystem::Get().Build(nav, navSettings, &navError))
    Refuse(ctx.file.string() + ": the navigation mesh of fields \"shop\", \"stage\" and \"ceremony\" "
           "cannot be built (" + navError + "); check the floors and obstacles.");
}

// The game's configuration, data and flow, the live data, and the sounds.
void BuildManagers(BuildContext& ctx) {
  const GameSceneLayout& L = ctx.L;
  GameObject* managers = GameObject::Create("GameManager");
  auto* config = managers->AddComponent<GameConfig>();
  ctx.config = config;
  config->rmtConfig = Tolvar::GameSettings::Instance();
  config->baseTop = Mat("BaseTop", Hex("#F4F1EC"));
  config->baseBot = Mat("BaseBot", Hex("#3E4A61"));
  config->baseHead = Mat("BaseHead", Hex("#FFFFFF"));
  config->baseHead->SetColor(Color(1, 1, 1, 0));  // a neutral face: only the skin shows
  const std::pair<Ref<Sprite> GameConfig::*, const char*> icons[] = {
      {&GameConfig::hatIcon, "Hat"},       {&GameConfig::hairIcon, "Hair"},   {&GameConfig::dressIcon, "Dress"},
      {&GameConfig::shirtIcon, "Shirt"},   {&GameConfig::neckIcon, "Neck"},   {&GameConfig::skirtIcon, "Skirt"},
      {&GameConfig::glassIcon, "Glass"},   {&GameConfig::wingIcon, "Wing"},   {&GameConfig::bagIcon, "Bag"},
      {&GameConfig::shoeIcon, "Shoe"},     {&GameConfig::emoIcon, "Emotion"}};
  for (const auto& [field, label] : icons) {
    Sprite* s = Sprite::Solid(Hex("#FFFFFF"), 96, 96, SpriteShape::Circle, std::string(label) + "Icon");
    s->label = label;
    config->*field = s;
  }
  config->perBg = Sprite::Solid(Hex("#FA38D1"), 320, 110, SpriteShape::RoundedRectangle, "PerfectBadge");
  config->nbBg = Sprite::Solid(Hex("#4FA3FF"), 320, 110, SpriteShape::RoundedRectangle, "GoodBadge");
  config->hair2Sample = ctx.hair2Item;
  for (StageBackdrop which : kAllBackdrops)
    config->*BackdropInfo(which).key = L.backdropRefs[static_cast<int>(which)];
  auto* data = managers->AddComponent<DataManager>();
  auto* game = managers->AddComponent<GameManager>();
  ctx.game = game;
  game->config = config;
  game->data = data;
  scenes::AddEngagement(managers, data);
  GameObject::Create("GameLiveData")->AddComponent<GameLiveData>();

  // Sounds: clips synthesised by the audio backend from their recipe names.
  GameObject* soundObject = GameObject::Create("FeelingManager");
  auto* feel = soundObject->AddComponent<FeelingManager>();
  ctx.feel = feel;
  const std::pair<SoundInfor FeelingManager::*, const char*> sounds[] = {
      {&FeelingManager::clickSound, "clickSound"},         {&FeelingManager::bgSound, "bgSound"},
      {&FeelingManager::circleSound, "circleSound"},       {&FeelingManager::timeUpSound, "timeUpSound"},
      {&FeelingManager::photoSound, "photoSound"},         {&FeelingManager::clapSoundPerform, "clapSoundPerform"},
      {&FeelingManager::voteSound, "voteSound"},           {&FeelingManager::drumSound, "drumSound"},
      {&FeelingManager::clapSoundWin, "clapSoundWin"},     {&FeelingManager::addGoldSound, "addGoldSound"},
      {&FeelingManager::wearFailSound, "wearFailSound"}};
  for (const auto& [field, name] : sounds) {
    const auto& s = L.sounds.at(name);
    (feel->*field).clip = AudioClip::Create(name, s.length, s.recipe);
    (feel->*field).volume = s.volume;
  }
}

// The rings on a stepping stone: the radial one that empties while the player stands there, and the backup ring
// under it.
struct StoneRings {
  Material* radial;
  GameObject* backup;
};

StoneRings AddStoneRings(Transform* stone, const std::string& radialName, Color radialColour, float outer, float inner,
                         Sprite* ringSprite) {
  Material* radial = Material::Create("RadialRing", radialColour, radialName);
  radial->SetFloat("_Arc2", 360);
  Solid("Radial", stone, MeshDesc::Ring(outer, inner), radial, {0, 0.02f, 0});
  GameObject* ring = GameObject::Create("BackupCircle", stone);
  ring->transform()->SetLocalPosition({0, 0.005f, 0});
  ring->transform()->SetLocalEulerAngles({90, 0, 0});
  ring->AddComponent<SpriteRenderer>()->sprite = ringSprite;
  return {radial, ring};
}

constexpr float kStandHeight = 0.08f;
constexpr float kItemScale = 1.6f;
constexpr float kItemTilt = 12.0f;  // degrees tipped back, top away from the camera

// The shapes the shelves' marks are drawn with, made once for all shelves.
struct MarkSprites {
  Sprite* circle = Sprite::Solid(Color::white(), 100, 100, SpriteShape::Circle, "MarkCircle");
  Sprite* ring = Sprite::Solid(Color::white(), 100, 100, SpriteShape::Ring, "MarkRing");
  Sprite* pill = Sprite::Solid(Color::white(), 100, 60, SpriteShape::RoundedRectangle, "MarkPill");
  Sprite* play = Sprite::Solid(Color::white(), 100, 100, SpriteShape::Triangle, "MarkPlay");
};

// A gold coin with its "$": the price mark.
GameObject* CoinMark(const MarkSprites& sprites, Transform* parent, float diameter, Vector2 pos) {
  Image* coin = ui::CreateImage("GoldIcon", parent, {diameter, diameter}, pos, Hex("#FFC83D"));
  coin->sprite = sprites.circle;
  coin->raycastTarget = false;
  Image* rim = ui::CreateImage("Rim", coin->transform(), {diameter, diameter}, {}, Hex("#D99A12"));
  rim->sprite = sprites.ring;
  rim->raycastTarget = false;
  Text* mark = ui::CreateText("Mark", coin->transform(), "$", {diameter, diameter}, {});
  mark->fontSize = static_cast<int>(diameter * 0.7f);
  mark->color = Hex("#8A5A00");
  mark->fontStyle = FontStyle::Bold;
  return coin->gameObject();
}

// A play button, the mark of an item paid for by watching an advert.
GameObject* AdMark(const MarkSprites& sprites, Transform* parent, Vector2 size, Vector2 pos) {
  Image* pill = ui::CreateImage("AdIcon", parent, size, pos, Hex("#E8345A"));
  pill->sprite = sprites.pill;
  pill->raycastTarget = false;
  const float side = size.y * 0.62f;
  Image* play = ui::CreateImage("Play", pill->transform(), {side, side}, {side * 0.08f, 0}, Color::white());
  play->sprite = sprites.play;
  play->transform()->SetLocalEulerAngles({0, 0, -90});  // pointing right
  play->raycastTarget = false;
  return pill->gameObject();
}

// What every shelf shares.
struct ShelfLook {
  Material* shelfMat = nullptr;
  Material* cubeMat = nullptr;
  Sprite* pinkRing = nullptr;
  Material* stoneMat = nullptr;
  Material* standMat = nullptr;
  MarkSprites marks;
};

// One shelf: body, price label, stepping stone with its rings.
Shelf* BuildShelf(BuildContext& ctx, const char* kind, size_t i, const ShelfLook& look) {
  const GameSceneLayout& L = ctx.L;
  const Vector2 spot = L.shelves.at(kind)[i];
  GameObject* go = GameObject::Create(fmt::format("Shelf_{}_{}", kind, i), ctx.shop->transform());
  go->tag = "Shelf";
  go->SetLayer(kWallLayer);
  go->transform()->SetLocalPosition({spot.x, 0, spot.y});
  auto* shelf = go->AddComponent<Shelf>();
  Solid("Body", go->transform(), MeshDesc::Box(L.shelfSize.x, L.shelfSize.y, L.shelfSize.z), look.shelfMat,
        {0, L.shelfSize.y * 0.5f, 0});
  GameObject* cube = Solid("CubeDeco", go->transform(), MeshDesc::Box(L.shelfSize.x * 0.9f, 0.12f, L.shelfSize.z),
                           look.cubeMat, {0, L.shelfSize.y + 0.06f, 0});
  shelf->cubeDeco = cube->GetComponent<MeshRenderer>();
  go->AddComponent<BoxCollider>(Vector3{0, L.shelfSize.y * 0.5f, 0}, L.shelfSize);
  auto* trigger = go->AddComponent<BoxCollider>(L.shelfTrigger.center, L.shelfTrigger.size);
  trigger->isTrigger = true;
  // The item stands on a round stand, larger than life and tipped back toward the camera above the
  // aisle, so it reads at phone size.
  const float standTop = L.shelfSize.y + 0.12f + kStandHeight;
  Solid("Stand", go->transform(), MeshDesc::Cylinder(0.34f, kStandHeight), look.standMat,
        {0, standTop - 0.5f * kStandHeight, -0.05f});
  shelf->itemHold = Holder("ItemHold", go->transform(), {0, standTop, -0.05f});
  shelf->itemHold->SetLocalEulerAngles({kItemTilt, 0, 0});
  shelf->itemHold->SetLocalScale(Vector3::one() * kItemScale);
  GameObject* stone = GameObject::Create("SteppingStone", go->transform());
  stone->transform()->SetLocalPosition(L.steppingStone);
  shelf->steppingStone = stone->transform();
  Solid("Stone", stone->transform(), MeshDesc::Cylinder(0.3f, 0.02f), look.stoneMat, {});
  const StoneRings rings = AddStoneRings(stone->transform(), fmt::format("Radial_{}_{}", kind, i), Hex("#FFFFFF"),
                                         0.42f, 0.34f, ctx.whiteRing);
  shelf->radialMat = rings.radial;
  shelf->backupCircle = rings.backup->GetComponent<SpriteRenderer>();
  GameObject* active = GameObject::Create("ActiveCircle", stone->transform());
  active->transform()->SetLocalEulerAngles({90, 0, 0});
  shelf->activeCircle = active->AddComponent<SpriteRenderer>();
  shelf->activeCircle->sprite = ctx.whiteRing;
  shelf->whiteCircle = ctx.whiteRing;
  shelf->pinkCircle = look.pinkRing;
  // The price tag hangs on the shelf's front, under the item and well below the top of the screen.
  Canvas* label = ui::CreateWorldCanvas("PriceCanvas", {110, 44}, 100, go->transform());
  label->transform()->SetLocalPosition({0, L.shelfSize.y * 0.72f, -0.5f * L.shelfSize.z - 0.02f});
  label->transform()->SetLocalEulerAngles({0, 180, 0});
  ui::CreateImage("Tag", label->transform(), {110, 44}, {}, Hex("#FFFFFFE6"))->raycastTarget = false;
  shelf->priceTxt = WorldLabel("Price", label->transform(), "", {16, 0}, 30, Hex("#7A4B00"));
  ui::RectOf(shelf->priceTxt->gameObject())->SetSizeDelta({70, 40});
  shelf->goldIcon = CoinMark(look.marks, label->transform(), 32, {-34, 0});
  shelf->adIcon = AdMark(look.marks, label->transform(), {64, 38}, {});
  shelf->goldIcon->SetActive(false);
  shelf->adIcon->SetActive(false);
  shelf->markerRoot = label->gameObject();
  label->gameObject()->SetActive(false);
  return shelf;
}

// Shelves, kind by kind in filling order.
void BuildShelves(BuildContext& ctx) {
  ShelfLook look;
  look.shelfMat = Mat("Shelf", Hex("#FFFFFF"));
  look.cubeMat = Mat("ShelfCube", Hex("#F3B6CF"));
  ctx.whiteRing = RingSprite(Hex("#FFFFFF"), "WhiteCircle");
  look.pinkRing = RingSprite(Hex("#FA38D1"), "PinkCircle");
  look.stoneMat = Mat("SteppingStone", Hex("#FFE08A"));
  look.standMat = Mat("ItemStand", Hex("#FFF7FB"));
  const std::pair<const char*, MapManager::ShelfList MapManager::*> kinds[] = {
      {"skirt", &MapManager::skirtShelfList},   {"shoe", &MapManager::shoeShelkList},
      {"shirt", &MapManager::shirtShelfList},   {"headphone", &MapManager::headphoneShelfList},
      {"mu", &MapManager::muShelfList},         {"no", &MapManager::noShelfList},
      {"hair", &MapManager::hairShelfList},     {"emotion", &MapManager::emotionShelfList},
      {"dress", &MapManager::dressShelfList},   {"bag", &MapManager::bagShelfList},
      {"wing", &MapManager::wingShelfList},     {"glass", &MapManager::glassShelfList},
      {"necklace", &MapManager::necklaceShelfList}, {"scarf", &MapManager::scarfShelfList}};
  for (const auto& [kind, list] : kinds)
    for (size_t i = 0; i < ctx.L.shelves.at(kind).size(); ++i)
      (ctx.map->*list).push_back(BuildShelf(ctx, kind, i, look));
}

// A salon: seat, trigger and stepping stone.
void BuildSalon(BuildContext& ctx, const char* name, const GameSceneLayout::Placement& p, Color color, Salon* salon) {
  GameObject* go = salon->gameObject();
  go->transform()->SetLocalPosition(p.pos);
  go->transform()->SetLocalEulerAngles({0, p.yaw, 0});
  auto* trigger = go->AddComponent<BoxCollider>(Vector3{0, p.trigger.y * 0.5f, 0}, p.trigger);
  trigger->isTrigger = true;
  Solid(std::string(name) + "Seat", go->transform(), MeshDesc::Cylinder(0.45f, 0.5f), Mat(name, color),
        {0, 0.25f, 0.6f});
  GameObject* stone = GameObject::Create("SteppingStone", go->transform());
  salon->steppingStone = stone->transform();
  const StoneRings rings =
      AddStoneRings(stone->transform(), std::string(name) + "Radial", Hex("#4FFF00"), 0.6f, 0.5f, ctx.whiteRing);
  salon->radialMat = rings.radial;
  salon->backupCircle = rings.backup;
}

// Door, gates and the spawn point.
void BuildDoorAndSpawn(BuildContext& ctx) {
  const GameSceneLayout& L = ctx.L;
  MapManager* map = ctx.map;
  GameObject* frame = GameObject::Create("DoorFrame", ctx.shop->transform());
  frame->transform()->SetLocalPosition(L.doorFrame);
  frame->transform()->SetLocalScale(L.doorFrameScale);
  // See-through: once raised it still hangs between the following camera and the player.
  GameObject* door = Solid("Door", frame->transform(), MeshDesc::Box(1.0f, 0.6f, 0.05f), Mat("Door", Hex("#D98BB08C")),
                           L.doorClosed);
  map->door = door->transform();
  Material* gateMat = Mat("Gate", Hex("#F7DC6F"));
  for (size_t i = 0; i < L.gates.size(); ++i) {
    GameObject* gate = Solid(fmt::format("Gate{}", i + 1), ctx.shop->transform(), MeshDesc::Box(0.4f, 2.2f, 0.4f),
                             gateMat, L.gates[i] + Vector3{0, 1.1f, 0});
    (i == 0 ? map->gate1Render : map->gate2Render) = gate->transform();
  }
  map->doorCheckPos = L.doorCheckPos;
  GameObject* spawn = GameObject::Create("InitPos", ctx.mapObject->transform());
  spawn->transform()->SetLocalPosition(L.spawn.pos);
  spawn->transform()->SetLocalEulerAngles({0, L.spawn.yaw, 0});
  map->initPos = spawn->transform();
}

// One floor from wall to wall and out past the door, in one colour, laid in large tiles: the camera behind the
// player looks over the front wall, and the bottom of the screen showed bare ground beside a lighter start area.
void BuildFloorLines(Transform* shop, const GameSceneLayout& L, Material* floorMat) {
  const Vector3 c = L.shopFloor.center;
  const float halfW = 0.5f * L.shopFloor.size.x, front = L.startArea.center.z - 0.5f * L.startArea.size.y - 2.0f;
  const float back = c.z + 0.5f * L.shopFloor.size.y;
  Solid("Forecourt", shop, MeshDesc::Box(2.0f * halfW + 0.3f, 0.02f, -front), floorMat, {c.x, -0.012f, 0.5f * front});
  Material* line = Mat("FloorLine", Hex("#EDCFDD"));
  constexpr float kTile = 2.0f, kLine = 0.05f;
  for (float x = c.x - halfW + kTile; x < c.x + halfW - 0.1f; x += kTile)
    Solid("FloorLineX", shop, MeshDesc::Box(kLine, 0.01f, back - front), line, {x, 0.003f, 0.5f * (front + back)});
  for (float z = front + kTile; z < back - 0.1f; z += kTile)
    Solid("FloorLineZ", shop, MeshDesc::Box(2.0f * halfW, 0.01f, kLine), line, {c.x, 0.003f, z});
  // The threshold under the front wall and the door: a line a little wider than the tiles'.
  Solid("Threshold", shop, MeshDesc::Box(2.0f * halfW + 0.3f, 0.012f, 0.16f), line, {c.x, 0.004f, 0.0f});
}

// The map and its shop: floors, walls, shelves, salons, door and spawn point.
void BuildShop(BuildContext& ctx) {
  const GameSceneLayout& L = ctx.L;
  ctx.mapObject = GameObject::Create("Map");
  auto* map = ctx.mapObject->AddComponent<MapManager>();
  ctx.map = map;
  for (const auto& t : ctx.themes->listTheme) map->listTheme.push_back(t);
  if (!map->listTheme.empty()) map->currentTheme = map->listTheme.front();
  map->randomThemeImg = L.randomThemeImg;

  ctx.shop = GameObject::Create("ShopZone", ctx.mapObject->transform());
  ctx.stage = GameObject::Create("StageZone", ctx.mapObject->transform());
  ctx.ceremony = GameObject::Create("CeremonyZone", ctx.mapObject->transform());
  map->shopZone = ctx.shop;
  map->stageZone = ctx.stage;
  map->ceremonyZone = ctx.ceremony;

  Transform* shop = ctx.shop->transform();
  Material* floorMat = Mat("ShopFloor", Hex("#F6E3EA"));
  Solid("Floor", shop, MeshDesc::Box(L.shopFloor.size.x, 0.02f, L.shopFloor.size.y), floorMat,
        L.shopFloor.center - Vector3{0, 0.01f, 0});
  Solid("StartArea", shop, MeshDesc::Box(L.startArea.size.x, 0.02f, L.startArea.size.y), floorMat,
        L.startArea.center - Vector3{0, 0.01f, 0});
  BuildFloorLines(shop, L, floorMat);
  Material* wallMat = Mat("Wall", Hex("#FFF4F8"));
  for (const auto& w : L.walls) {
    GameObject* go = Solid("Wall" + w.name, shop, MeshDesc::Box(w.size.x, w.size.y, w.size.z), wallMat, w.center);
    go->SetLayer(kWallLayer);
    go->AddComponent<BoxCollider>(Vector3::zero(), w.size);
    go->AddComponent<Wall>()->render = go->GetComponent<MeshRenderer>();
  }

  BuildShelves(ctx);
  BuildSalon(ctx, "HairSalon", L.hairSalon, Hex("#C39BD3"),
             GameObject::Create("HairSalon", shop)->AddComponent<HairSalon>());
  BuildSalon(ctx, "SkinSalon", L.skinSalon, Hex("#76D7C4"),
             GameObject::Create("SkinSalon", shop)->AddComponent<SkinSalon>());
  BuildDoorAndSpawn(ctx);
}

// Stage: floor, catwalk and the three points (backdrops arrive later by key); the zone sits at the stage origin,
// the backdrops are placed relative to it. Ceremony: the podium's three stands, first place in the middle.
void BuildStageAndCeremony(BuildContext& ctx) {
  const GameSceneLayout& L = ctx.L;
  Transform* stage = ctx.stage->transform();
  stage->SetLocalPosition(L.stageOrigin);
  Solid("StageFloor", stage, MeshDesc::Box(L.stageFloor.size.x, 0.02f, L.stageFloor.size.y),
        Mat("StageFloor", Hex("#2C2340")), L.stageFloor.center - L.stageOrigin - Vector3{0, 0.01f, 0});
  Solid("Catwalk", stage, MeshDesc::Box(1.6f, 0.01f, Vector3::Distance(L.startCatwalkPos, L.performPos) + 2.0f),
        Mat("Catwalk", Hex("#E8DAEF")),
        Vector3{L.performPos.x, 0.005f, (L.startCatwalkPos.z + L.performPos.z) * 0.5f} - L.stageOrigin);
  ctx.map->startCatwalkPos = L.startCatwalkPos;
  ctx.map->performPos = L.performPos;
  ctx.map->endCatwalkPos = L.endCatwalkPos;
  ctx.stage->SetActive(false);

  Transform* ceremony = ctx.ceremony->transform();
  Solid("CeremonyFloor", ceremony, MeshDesc::Box(L.ceremonyFloor.size.x, 0.02f, L.ceremonyFloor.size.y),
        Mat("CeremonyFloor", Hex("#F5CBA7")), L.ceremonyFloor.center - Vector3{0, 0.01f, 0});
  const Color standColours[] = {Hex("#F8D04F"), Hex("#D5D8DC"), Hex("#E59866")};
  for (size_t i = 0; i < L.stands.size(); ++i) {
    const Vector3 top = L.ceremonyOrigin + L.stands[i];
    Solid(fmt::format("Stand{}", i + 1), ceremony, MeshDesc::Box(1.2f, top.y, 1.2f),
          Mat(fmt::format("Stand{}", i + 1), standColours[i]), {top.x, top.y * 0.5f, top.z});
    GameObject* spot = GameObject::Create(fmt::format("Stand{}Top", i + 1), ceremony);
    spot->transform()->SetPosition(top);
    ctx.standTops.push_back(spot->transform());
  }
  ctx.ceremony->SetActive(false);
}

// The rating screen's own widgets, for a layout that leaves them out.
CanvasRatePerformance* BareRateScreen(Transform* uiRoot) {
  auto* rate = layout::ScreenRoot<CanvasRatePerformance>("CanvasRatePerformance", uiRoot);
  rate->rateTable = ui::CreateElement("RateTable", rate->transform(), {900, 200}, {0, -600});
  for (int i = 0; i < 5; ++i)
    rate->starOns.push_back(ui::CreateImage(fmt::format("Star{}", i + 1), rate->rateTable->transform(), {120, 120},
                                            {-300.0f + 150 * i, 0}, Hex("#F8D04F"))
                                ->gameObject());
  rate->rateTable->SetActive(false);
  const float flash = CanvasRatePerformance::kFlashDiameter;
  rate->whitePanel = ui::CreateImage("WhitePanel", rate->transform(), {flash, flash}, {0, 520},
                                     {1, 1, 1, CanvasRatePerformance::kFlashAlpha})
                         ->gameObject();
  rate->whitePanel->SetActive(false);
  rate->skipBtn = ui::CreateButton("SkipButton", rate->transform(), {220, 90}, {400, 850})->gameObject();
  GameObject* table = ui::CreateElement("AnimTable", rate->transform(), {900, 300}, {0, -350});
  for (const char* pose : {"Dance", "Cheer", "Jump", "Excited", "Cute"}) {
    GameObject* b = ui::CreateElement(std::string("Pose") + pose, table->transform(), {160, 160});
    auto* item = b->AddComponent<AnimItem>();
    item->bg = ui::CreateImage("Bg", b->transform(), {160, 160}, {}, Hex("#FA38D1"))->gameObject();
    item->bg->SetActive(false);
    rate->listAnim.push_back(item);
  }
  return rate;
}

// Level-loop screens whose own layouts come with the screens: the widgets the level reads.
void FillMissingScreens(UIManager* ui, Transform* uiRoot) {
  if (!ui->canvasStart) ui->canvasStart = layout::ScreenRoot<CanvasStart>("CanvasStart", uiRoot);
  if (!ui->canvasGameplay) {
    auto* hud = layout::ScreenRoot<CanvasGameplay>("CanvasGameplay", uiRoot);
    hud->timerText = WorldLabel("Timer", hud->transform(), "", {0, 860}, 64, Hex("#FFFFFF"));
    hud->goldTxt = WorldLabel("Gold", hud->transform(), "", {380, 860}, 48, Hex("#FFCC33"));
    hud->themeTxt = WorldLabel("Theme", hud->transform(), "", {-380, 860}, 48, Hex("#FFFFFF"));
    ui->canvasGameplay = hud;
  }
  if (!ui->canvasCabin) ui->canvasCabin = layout::ScreenRoot<CanvasCabin>("CanvasCabin", uiRoot);
  if (!ui->canvasRatePerformance) ui->canvasRatePerformance = BareRateScreen(uiRoot);
  if (!ui->canvasSetting) ui->canvasSetting = layout::ScreenRoot<CanvasSetting>("CanvasSetting", uiRoot);
  if (!ui->canvasHairSalon) ui->canvasHairSalon = layout::ScreenRoot<CanvasHairSalon>("CanvasHairSalon", uiRoot);
  if (!ui->canvasSkinSalon) ui->canvasSkinSalon = layout::ScreenRoot<CanvasSkinSalon>("CanvasSkinSalon", uiRoot);
  if (!ui->canvasTutorial) ui->canvasTutorial = layout::ScreenRoot<CanvasTutorial>("CanvasTutorial", uiRoot);
  if (!ui->canvasLeaderBoard)
    ui->canvasLeaderBoard = layout::ScreenRoot<CanvasLeaderBoard>("CanvasLeaderBoard", uiRoot);
  if (!ui->canvasEnd) ui->canvasEnd = layout::ScreenRoot<CanvasEnd>("CanvasEnd", uiRoot);
}

// The flying coins, stars and faces, and the moods they show.
void BuildEffects(BuildContext& ctx) {
  FeelingManager* feel = ctx.feel;
  GameObject* efx = ui::CreateElement("EfxHolder", ctx.uiRoot, {1080, 1920});
  feel->efxHolder = efx->transform();
  auto effectTemplate = [](const char* name, Color c) {
    auto tmpl = GameObject::CreateTemplate(name);
    tmpl->AddComponent<RectTransform>()->SetSizeDelta({72, 72});
    tmpl->AddComponent<Image>()->color = c;
    return AssetDatabase::Get().AdoptTemplate(std::move(tmpl));
  };
  feel->gold = effectTemplate("FlyingCoin", Hex("#FFCC33"));
  feel->star = effectTemplate("FlyingStar", Hex("#F8D04F"));
  feel->emo = effectTemplate("Face", Hex("#FFFFFF"));
  feel->fun1 = Sprite::Solid(Hex("#F9E79F"), 96, 96, SpriteShape::Circle, "Fun1");
  feel->fun2 = Sprite::Solid(Hex("#F7DC6F"), 96, 96, SpriteShape::Circle, "Fun2");
  feel->fun3 = Sprite::Solid(Hex("#F4D03F"), 96, 96, SpriteShape::Circle, "Fun3");
  feel->sad1 = Sprite::Solid(Hex("#AED6F1"), 96, 96, SpriteShape::Circle, "Sad1");
  feel->sad2 = Sprite::Solid(Hex("#85C1E9"), 96, 96, SpriteShape::Circle, "Sad2");
  feel->sad3 = Sprite::Solid(Hex("#5DADE2"), 96, 96, SpriteShape::Circle, "Sad3");
}

// Screens and joystick (the player and the camera read them).
void BuildScreens(BuildContext& ctx) {
  const GameSceneLayout& L = ctx.L;
  Canvas* uiCanvas = ui::CreateCanvas("UI", 10);
  ctx.uiManager = uiCanvas->gameObject()->AddComponent<UIManager>();
  ctx.uiRoot = uiCanvas->transform();
  UIManager* uiManager = ctx.uiManager;
  Transform* uiRoot = ctx.uiRoot;
  layout::BuildCommonScreens(uiManager, uiRoot);
  layout::BuildLevelLoopScreens(uiManager, uiRoot);
  if (uiManager->canvasEnd) uiManager->canvasEnd->standList = ctx.standTops;
  FillMissingScreens(uiManager, uiRoot);
  GameObject* stickObject = ui::CreateElement("MoveJoystick", uiRoot, L.joystickSize, L.joystickPos);
  ctx.stick = stickObject->AddComponent<Joystick>();
  ctx.stick->background = ui::RectOf(
      ui::CreateImage("Ring", stickObject->transform(), L.joystickSize, {}, Color(1, 1, 1, 0.35f))->gameObject());
  ctx.stick->handle = ui::RectOf(
      ui::CreateImage("Knob", stickObject->transform(), L.joystickSize * 0.4f, {}, Color(1, 1, 1, 0.8f))->gameObject());
  uiManager->moveJoystick = stickObject;
  BuildEffects(ctx);
  layout::BuildOverlays(uiManager, uiRoot);
}

// The player's overhead canvas: the wear circles, the rating badge and the title.
void BuildPlayerOverhead(PlayerController* player) {
  Canvas* overhead = ui::CreateWorldCanvas("PlayerCanvas", {300, 300}, 100, player->transform());
  overhead->transform()->SetLocalPosition({0, 2.2f, 0});
  // The taking progress: a round dial beside the player at chest height, clear of the item on the shelf
  // ahead (above the head it covered the item from the camera behind).
  const Vector2 dial{135, -95};
  player->backupCircle = ui::CreateImage("BackupCircle", overhead->transform(), {84, 84}, dial, Color(1, 1, 1, 0.55f));
  player->backupCircle->sprite = Sprite::Solid(Color::white(), 100, 100, SpriteShape::Circle, "DialBack");
  player->mainCircle = ui::CreateImage("MainCircle", overhead->transform(), {72, 72}, dial, Hex("#4FFF00"));
  player->mainCircle->sprite = Sprite::Solid(Color::white(), 100, 100, SpriteShape::Circle, "DialFill");
  player->mainCircle->type = Image::Type::Filled;
  player->mainCircle->SetFillAmount(0);
  player->backupCircle->gameObject()->SetActive(false);
  player->mainCircle->gameObject()->SetActive(false);
  GameObject* rateRot = ui::CreateElement("RateRot", overhead->transform(), {300, 120});
  player->rateRot = rateRot->transform();
  GameObject* rateGroup = ui::CreateElement("RateGroup", rateRot->transform(), {300, 120});
  player->rateGroup = rateGroup->AddComponent<CanvasGroup>();
  player->rateGroup->alpha = 0;
  player->rateBg = ui::CreateImage("RateBg", rateGroup->transform(), {300, 110}, {}, Hex("#FFFFFF"));
  player->rateicon = ui::CreateImage("RateIcon", rateGroup->transform(), {80, 80}, {-110, 0}, Hex("#FFFFFF"));
  player->rateTxt = WorldLabel("RateTxt", rateGroup->transform(), "", {30, 0}, 44, Hex("#FFFFFF"));
  GameObject* textHolder = ui::CreateElement("TextHolder", overhead->transform(), {300, 60}, {0, 90});
  player->textHolder = textHolder->transform();
  player->titTxt = WorldLabel("Title", textHolder->transform(), "", {}, 40, Hex("#FFFFFF"));
}

void BuildPlayer(BuildContext& ctx) {
  const GameSceneLayout& L = ctx.L;
  GameObject* playerObject = GameObject::Create("Player");
  playerObject->tag = "Player";
  auto* player = playerObject->AddComponent<PlayerController>();
  playerObject->transform()->SetPosition(L.spawn.pos);
  playerObject->AddComponent<SphereCollider>(Vector3{0, 0.5f, 0}, 0.3f);
  auto* skin = Mat("PlayerSkin", Hex(L.playerSkin));
  player->skinMaterial = skin;
  player->originSkinMat = Mat("OriginSkin", Hex(L.playerSkin));
  player->hairMaterial = Mat("HairColour", Hex("#5A3A2A"));
  BodyParts body = BuildBody(player, playerObject->transform(), player->originSkinMat.get(), ctx.config);
  player->model = body.model;
  player->skinHeadMesh = body.skinHead;
  player->skinBodyTopMesh = body.skinTop;
  player->skinRightArmMesh = body.skinRightArm;
  player->skinLeftArmMesh = body.skinLeftArm;
  player->skinRightLegMesh = body.skinRightLeg;
  player->skinLeftLegMesh = body.skinLeftLeg;
  player->effectTopHold = Holder("EffectTop", body.model, {0, 1.75f, 0});
  player->effectBackHold = Holder("EffectBack", body.model, {0, 1.25f, -0.15f});
  BuildPlayerOverhead(player);
  player->joystick = ctx.stick;
  auto* agent = playerObject->AddComponent<NavMeshAgent>();
  agent->speed = L.playerSpeed;
  agent->radius = L.agentRadius;
  agent->updateRotation = false;
  player->agent = agent;
}

void BuildRivals(BuildContext& ctx) {
  const GameSceneLayout& L = ctx.L;
  GameObject* enemyObject = GameObject::Create("EnemyManager");
  auto* enemies = enemyObject->AddComponent<EnemyManager>();
  for (size_t i = 0; i < L.rivals.size(); ++i) {
    GameObject* go = GameObject::Create(L.rivals[i].name);
    go->transform()->SetPosition(L.spawn.pos + Vector3{1.0f + 0.6f * static_cast<float>(i), 0, 1.0f});
    auto* e = go->AddComponent<Enemy>();
    BodyParts b = BuildBody(e, go->transform(), Mat(L.rivals[i].name + "Skin", Hex(L.rivals[i].skin)), ctx.config);
    e->model = b.model;
    Canvas* plate = ui::CreateWorldCanvas("NamePlate", {300, 120}, 100, go->transform());
    plate->transform()->SetLocalPosition({0, 2.1f, 0});
    e->textHolder = plate->transform();
    e->nameTxt = WorldLabel("Name", plate->transform(), "", {0, 20}, 40, Hex("#FFFFFF"));
    e->titTxt = WorldLabel("Title", plate->transform(), "", {0, -25}, 32, Hex("#FFFFFF"));
    auto* a = go->AddComponent<NavMeshAgent>();
    a->speed = L.rivalSpeed;
    a->radius = L.agentRadius;
    a->stoppingDistance = 0.1f;
    e->agent = a;
    enemies->enemyList.push_back(e);
  }
}

void BuildCamera(BuildContext& ctx) {
  const GameSceneLayout& L = ctx.L;
  GameObject* camManager = GameObject::Create("CameraController");
  auto* camera = camManager->AddComponent<CameraController>();
  GameObject* holder = GameObject::Create("CamHolder");
  GameObject* camObject = GameObject::Create("Main Camera", holder->transform());
  camObject->tag = "MainCamera";
  camera->cam = camObject->AddComponent<Camera>();
  camera->camHolder = holder->transform();
  camera->moveJoystick = ctx.stick;
  camera->wallLayer = L.wallLayer;
  const std::pair<CameraPos CameraController::*, const char*> poses[] = {
      {&CameraController::mainCamStat, "mainCamStat"},
      {&CameraController::mainCamCabinStat, "mainCamCabinStat"},
      {&CameraController::stageCamHolderStat, "stageCamHolderStat"},
      {&CameraController::preStageCamHolderStat, "preStageCamHolderStat"},
      {&CameraController::ceremonyCamHolderStat, "ceremonyCamHolderStat"},
      {&CameraController::preCeremonyCamHolderStat, "preCeremonyCamHolderStat"},
      {&CameraController::preCeremonyMainCamStat, "preCeremonyMainCamStat"},
      {&CameraController::ceremonyMainCamStat, "ceremonyMainCamStat"},
      {&CameraController::mainCamSalonStat, "mainCamSalonStat"},
      {&CameraController::mainCamSkinSalonStat, "mainCamSkinSalonStat"}};
  for (const auto& [field, name] : poses) {
    const auto& p = L.poses.at(name);
    camera->*field = CameraPos{p.pos, p.rot};
  }
  camera->SetCamMainPos();
}

}  // namespace

void GameSceneBuilder::Register() {
  SceneManager::RegisterScene(kBuildIndex, "Game", [](Scene& scene) { Build(scene); });
}

void GameSceneBuilder::Build(Scene&) {
  Application* app = Application::Current();
  BuildFrom(app ? app->ResourcePath(kSceneFile) : std::filesystem::path(kSceneFile));
}

void GameSceneBuilder::BuildFrom(const std::filesystem::path& file) {
  BuildContext ctx;
  ctx.file = file;
  Validate(ctx);
  BuildNavigation(ctx);
  BuildManagers(ctx);
  BuildShop(ctx);
  BuildStageAndCeremony(ctx);
  BuildScreens(ctx);
  BuildPlayer(ctx);
  BuildRivals(ctx);
  BuildCamera(ctx);
  scenes::WireStyleList(ctx.game, ctx.uiManager);
}
