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
#include "foundation/InternetCheck.h"
#include "gameplay/AchieModel.h"
#include "gameplay/CameraController.h"
#include "gameplay/EnemyManager.h"
#include "gameplay/FeelingManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/FigureBody.h"
#include "gameplay/HairSalon.h"
#include "gameplay/MapManager.h"
#include "gameplay/PlayerController.h"
#include "gameplay/PlayerEffect.h"
#include "gameplay/SkinSalon.h"
#include "gameplay/Wall.h"
#include "screens/CanvasAchievement.h"
#include "screens/CanvasCabin.h"
#include "screens/CanvasEnd.h"
#include "screens/CanvasGameplay.h"
#include "screens/CanvasHairSalon.h"
#include "screens/CanvasInternet.h"
#include "screens/CanvasLeaderBoard.h"
#include "screens/CanvasRatePerformance.h"
#include "screens/CanvasSetting.h"
#include "screens/CanvasSkinSalon.h"
#include "screens/CanvasStart.h"
#include "screens/CanvasTutorial.h"
#include "screens/CanvasXMas.h"
#include "screens/UIManager.h"
#include "screens/layout/CommonScreens.h"
#include "screens/layout/LevelLoopScreens.h"
#include "screens/layout/Widgets.h"
#include "services/GameSettings.h"

using namespace vesk;

namespace {

// Walls and shelves are put on this layer. The camera takes its own wallLayer from the layout
// file, so a change here must be matched there or its ray will miss them.
constexpr int kWallLayer = 6;

// Text that does not parse as a colour gives white and raises no error, so a mistyped colour shows
// up only on screen.
Color Hex(const std::string& s) { return Color::ParseHtmlString(s).value_or(Color::white()); }

// ---- materials and meshes ----

GameObject* Solid(const std::string& name, Transform* parent, MeshDesc mesh, Material* mat, Vector3 localPos,
                  Vector3 euler = {}) {
  // Position and angles are relative to `parent`, so a caller with layout coordinates must
  // subtract the parent's origin when that parent has been moved, as the stage section does.
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(localPos);
  go->transform()->SetLocalEulerAngles(euler);
  go->AddComponent<MeshFilter>(mesh);
  // The material is shared, not copied: all shelf bodies use one shelfMat, so changing that
  // material recolours every one of them. Parts that must change alone need a material of their
  // own.
  go->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
  return go;
}

Material* Mat(const std::string& name, Color c) { return Material::Create("Standard", c, name); }

Sprite* RingSprite(Color c, const std::string& name) { return Sprite::Solid(c, 128, 128, SpriteShape::Ring, name); }

// ---- shared animator set-up ----

std::shared_ptr<const AnimatorController> BodyController() {
  // Holds no ownership. While somebody keeps the controller, each call returns that same one;
  // after the last owner lets go, lock() gives null and the next call builds it again.
  static std::weak_ptr<const AnimatorController> cached;
  if (auto c = cached.lock()) return c;
  // The five poses from Dance to Cute are each followed by Then("Move"), their way back to
  // walking. Sit has no such step and is left through StandTrigger. The pose names appear again in
  // the AnimTable of the rating screen, so rename them in both places.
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
  // BuildBody fills all six before it returns. The player copies them into its own fields; for a
  // rival only `model` is read. Clothing renderers are not listed because they go straight into
  // the Character.
  SkinnedMeshRenderer *skinHead, *skinTop, *skinRightArm, *skinLeftArm, *skinRightLeg, *skinLeftLeg;
};

SkinnedMeshRenderer* BodyMesh(const figure::Piece& piece, Transform* parent, Material* mat) {
  GameObject* go = GameObject::Create(piece.name, parent);
  go->transform()->SetLocalPosition(piece.at);
  go->transform()->SetLocalScale(piece.scale);
  auto* r = go->AddComponent<SkinnedMeshRenderer>(piece.mesh);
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
  // Skin layer, and the clothing layer over it: materials of the worn shirt, skirt and face.
  const auto skinPieces = figure::SkinPieces();
  b.skinHead = BodyMesh(skinPieces[0], m, skin);
  b.skinTop = BodyMesh(skinPieces[1], m, skin);
  b.skinRightArm = BodyMesh(skinPieces[2], m, skin);
  b.skinLeftArm = BodyMesh(skinPieces[3], m, skin);
  b.skinRightLeg = BodyMesh(skinPieces[4], m, skin);
  b.skinLeftLeg = BodyMesh(skinPieces[5], m, skin);
  const auto cloth = figure::ClothPieces();
  c->headMesh = BodyMesh(cloth[0], m, config->baseHead.get());
  c->bodyTopMesh = BodyMesh(cloth[1], m, config->baseTop.get());
  c->rightArmMesh = BodyMesh(cloth[2], m, config->baseTop.get());
  c->leftArmMesh = BodyMesh(cloth[3], m, config->baseTop.get());
  c->rightLegMesh = BodyMesh(cloth[4], m, config->baseBot.get());
  c->leftLegMesh = BodyMesh(cloth[5], m, config->baseBot.get());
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
  // Serves the flat HUD texts as well as world labels. The position is in the parent canvas's
  // units, and the box stays 300 by 60 whatever the text or font size.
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
  Camera* mainCam = nullptr;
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

// The furniture of the salons, in the salon's own frame: the seated player faces -Z, the shop wall is about
// 1.85 m behind along +Z. Visual only: the stay is the trigger's, and nothing here blocks the walk in.
struct Furniture {
  const char* name;
  MeshDesc mesh;
  Vector3 at;
  Material* mat;
  Vector3 euler{};
};

void Furnish(Transform* salon, const std::string& prefix, std::initializer_list<Furniture> pieces) {
  for (const Furniture& f : pieces) Solid(prefix + f.name, salon, f.mesh, f.mat, f.at, f.euler);
}

Material* Lamp(const std::string& name, Color c) { return Material::Create("Unlit", c, name); }

// Hair salon: a reclining chair before a dressing mirror with bulbs, a counter and a wash basin.
void FurnishHairSalon(Transform* t, Color accent) {
  Material* leather = Mat("SalonLeather", accent);
  Material* chrome = Mat("SalonChrome", Hex("#C9CED6"));
  Material* counter = Mat("SalonCounter", Hex("#FBF3F6"));
  Material* top = Mat("SalonCounterTop", Hex("#E8B4B8"));
  Material* frame = Mat("SalonMirrorFrame", Hex("#E8C872"));
  Material* glass = Lamp("SalonMirror", Hex("#CFE8F3"));
  Material* glint = Lamp("SalonMirrorGlint", Hex("#F4FBFF"));
  Material* bulb = Lamp("SalonBulb", Hex("#FFF1B8"));
  Material* white = Mat("SalonBasin", Hex("#FFFFFF"));
  Material* water = Lamp("SalonWater", Hex("#9FD8EE"));
  Furnish(t, "Chair", {
      {"Foot", MeshDesc::Cylinder(0.28f, 0.04f), {0, 0.02f, 0.05f}, chrome},
      {"Post", MeshDesc::Cylinder(0.05f, 0.2f), {0, 0.12f, 0.05f}, chrome},
      {"Seat", MeshDesc::Box(0.56f, 0.1f, 0.5f), {0, 0.24f, 0.02f}, leather},
      {"Back", MeshDesc::Box(0.54f, 0.66f, 0.1f), {0, 0.6f, 0.24f}, leather},
      {"HeadRest", MeshDesc::Capsule(0.07f, 0.36f, 16, 4), {0, 1.02f, 0.26f}, leather, {0, 0, 90}},
      {"ArmL", MeshDesc::Box(0.08f, 0.06f, 0.44f), {-0.31f, 0.5f, 0.02f}, leather},
      {"ArmR", MeshDesc::Box(0.08f, 0.06f, 0.44f), {0.31f, 0.5f, 0.02f}, leather},
      {"ArmPostL", MeshDesc::Box(0.05f, 0.22f, 0.05f), {-0.31f, 0.37f, 0.08f}, chrome},
      {"ArmPostR", MeshDesc::Box(0.05f, 0.22f, 0.05f), {0.31f, 0.37f, 0.08f}, chrome},
  });
  Furnish(t, "Station", {
      {"Counter", MeshDesc::Box(1.5f, 0.8f, 0.45f), {0, 0.4f, 1.6f}, counter},
      {"Top", MeshDesc::Box(1.56f, 0.04f, 0.5f), {0, 0.82f, 1.6f}, top},
      {"MirrorFrame", MeshDesc::Box(1.0f, 1.1f, 0.04f), {0, 1.45f, 1.81f}, frame},
      {"Mirror", MeshDesc::Box(0.88f, 0.98f, 0.02f), {0, 1.45f, 1.79f}, glass},
      {"Glint", MeshDesc::Box(0.07f, 0.8f, 0.01f), {0.22f, 1.5f, 1.775f}, glint, {0, 0, -25}},
      {"Glint2", MeshDesc::Box(0.03f, 0.6f, 0.01f), {0.33f, 1.45f, 1.775f}, glint, {0, 0, -25}},
      {"BottleLilac", MeshDesc::Cylinder(0.035f, 0.16f, 10), {-0.6f, 0.92f, 1.58f}, Mat("SalonBottleLilac", Hex("#B9A3E3"))},
      {"BottleTeal", MeshDesc::Cylinder(0.03f, 0.12f, 10), {-0.5f, 0.9f, 1.62f}, Mat("SalonBottleTeal", Hex("#4CC3B5"))},
      {"BottleGold", MeshDesc::Cylinder(0.025f, 0.2f, 10), {-0.41f, 0.94f, 1.56f}, frame},
      {"BasinCabinet", MeshDesc::Box(0.56f, 0.78f, 0.5f), {1.05f, 0.39f, 1.58f}, counter},
      {"Basin", MeshDesc::Cylinder(0.24f, 0.12f, 20), {1.05f, 0.84f, 1.52f}, white},
      {"Water", MeshDesc::Cylinder(0.2f, 0.01f, 20), {1.05f, 0.9f, 1.52f}, water},
      {"TapPost", MeshDesc::Box(0.04f, 0.18f, 0.04f), {1.05f, 0.99f, 1.76f}, chrome},
      {"TapSpout", MeshDesc::Box(0.04f, 0.04f, 0.16f), {1.05f, 1.07f, 1.69f}, chrome},
  });
  // Dressing-room bulbs round the mirror.
  for (int i = 0; i < 5; ++i)
    Solid(fmt::format("StationBulbTop{}", i), t, MeshDesc::Sphere(0.035f, 10, 6), bulb,
          {-0.4f + 0.2f * static_cast<float>(i), 2.03f, 1.77f});
  for (int i = 0; i < 4; ++i)
    for (float side : {-1.0f, 1.0f})
      Solid(fmt::format("StationBulb{}{}", side < 0 ? "L" : "R", i), t, MeshDesc::Sphere(0.035f, 10, 6), bulb,
            {0.53f * side, 1.05f + 0.25f * static_cast<float>(i), 1.77f});
}

// Skin capsule: a round booth open to the front, lined with glowing tubes, on a low plinth under a roof.
void FurnishSkinCapsule(Transform* t, Color accent) {
  Material* shell = Mat("CapsuleShell", accent);
  Material* trim = Mat("CapsuleTrim", Hex("#F4F1F8"));
  Material* tube = Lamp("CapsuleTube", Hex("#E9D7FF"));
  Furnish(t, "Capsule", {
      {"Plinth", MeshDesc::Cylinder(0.66f, 0.03f, 32), {0, 0.015f, 0}, trim},
      {"Roof", MeshDesc::Cylinder(0.7f, 0.1f, 32), {0, 2.15f, 0}, shell},
      {"RoofRim", MeshDesc::Torus(0.66f, 0.03f, 32, 6), {0, 2.09f, 0}, tube},
  });
  // Shell panels from one side round the back to the other, each turned to the centre, tubes between them.
  constexpr int kPanels = 7;
  for (int i = 0; i < kPanels; ++i) {
    const float deg = -90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(kPanels - 1);
    const float a = deg * 3.14159265f / 180.0f;
    Solid(fmt::format("CapsulePanel{}", i), t, MeshDesc::Box(0.34f, 2.1f, 0.05f), shell,
          {0.68f * std::sin(a), 1.05f, 0.68f * std::cos(a)}, {0, deg, 0});
    if (i + 1 < kPanels) {
      const float b = a + 0.5f * 3.14159265f / static_cast<float>(kPanels - 1);
      Solid(fmt::format("CapsuleTube{}", i), t, MeshDesc::Cylinder(0.025f, 1.9f, 8), tube,
            {0.62f * std::sin(b), 1.05f, 0.62f * std::cos(b)});
    }
  }
}

// A salon: trigger, stepping stone and its furniture.
void BuildSalon(BuildContext& ctx, const char* name, const GameSceneLayout::Placement& p, Color color, Salon* salon,
                void (*furnish)(Transform*, Color)) {
  GameObject* go = salon->gameObject();
  go->transform()->SetLocalPosition(p.pos);
  go->transform()->SetLocalEulerAngles({0, p.yaw, 0});
  auto* trigger = go->AddComponent<BoxCollider>(Vector3{0, p.trigger.y * 0.5f, 0}, p.trigger);
  trigger->isTrigger = true;
  furnish(go->transform(), color);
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
  BuildSalon(ctx, "HairSalon", L.hairSalon, Hex("#9B4F86"),
             GameObject::Create("HairSalon", shop)->AddComponent<HairSalon>(), FurnishHairSalon);
  BuildSalon(ctx, "SkinSalon", L.skinSalon, Hex("#76D7C4"),
             GameObject::Create("SkinSalon", shop)->AddComponent<SkinSalon>(), FurnishSkinCapsule);
  BuildDoorAndSpawn(ctx);
}

// The show around the catwalk, in stage-local units: light strips along the runway, a dark wall far behind
// the backdrops, a lighting truss above, and the audience seated along both sides. Few pieces in four
// materials (the batcher merges them); no transparent layer, since software GL pays for every covered pixel.
// How far the runway reaches beyond the performing spot.
constexpr float kRunwayPastPerformSpot = 6.0f;

void BuildStageSet(Transform* stage, const GameSceneLayout& L, Vector3 walkMid, float walkLength) {
  Material* glow = Material::Create("Unlit/Color", Hex("#FFE9A8"), "StageLamp");
  Material* strip = Material::Create("Unlit/Color", Hex("#F06BC2"), "RunwayStrip");
  Material* dark = Mat("StageDark", Hex("#1B1528"));
  Material* crowd = Mat("Audience", Hex("#3A2D52"));
  for (float side : {-1.0f, 1.0f})
    Solid(side < 0 ? "RunwayStripLeft" : "RunwayStripRight", stage, MeshDesc::Box(0.08f, 0.03f, walkLength), strip,
          walkMid + Vector3{side * 0.84f, 0.01f, 0});
  const Vector3 start = L.startCatwalkPos - L.stageOrigin;
  Solid("BackWall", stage, MeshDesc::Box(60.0f, 24.0f, 0.2f), dark, {start.x, 12.0f, start.z - 10.0f});
  Solid("Truss", stage, MeshDesc::Box(14.0f, 0.25f, 0.25f), dark, {start.x, 5.6f, start.z + 3.0f});
  for (int i = 0; i < 7; ++i)
    Solid(fmt::format("Lamp{}", i + 1), stage, MeshDesc::Sphere(0.22f, 12, 6), glow,
          {start.x - 6.0f + 2.0f * static_cast<float>(i), 5.35f, start.z + 3.0f});
  // Rows of seated spectators: shoulders and a head each, in a dark shade so they read as silhouettes.
  // The right side stops short of the catwalk's end, where the walkers step off.
  const Vector3 perform = L.performPos - L.stageOrigin;
  const Vector3 end = L.endCatwalkPos - L.stageOrigin;
  int n = 0;
  for (float side : {-1.0f, 1.0f})
    for (int row = 0; row < 2; ++row) {
      const float x = perform.x + side * (2.0f + 1.1f * static_cast<float>(row));
      const float zMax = side > 0 ? end.z - 2.0f : perform.z + 5.0f;
      for (float z = start.z + 0.5f + 0.45f * static_cast<float>(row); z <= zMax; z += 0.9f, ++n) {
        const float rise = 0.25f * static_cast<float>(row);
        Solid(fmt::format("Spectator{}", n), stage, MeshDesc::Box(0.48f, 0.55f, 0.36f), crowd, {x, 0.85f + rise, z});
        Solid(fmt::format("SpectatorHead{}", n), stage, MeshDesc::Sphere(0.16f, 14, 8), crowd, {x, 1.3f + rise, z});
      }
    }
}

// Stage: floor, catwalk and the three points (backdrops arrive later by key); the zone sits at the stage origin,
// the backdrops are placed relative to it. Ceremony: the podium's three stands, first place in the middle.
void BuildStageAndCeremony(BuildContext& ctx) {
  const GameSceneLayout& L = ctx.L;
  Transform* stage = ctx.stage->transform();
  stage->SetLocalPosition(L.stageOrigin);
  Solid("StageFloor", stage, MeshDesc::Box(L.stageFloor.size.x, 0.02f, L.stageFloor.size.y),
        Mat("StageFloor", Hex("#2C2340")), L.stageFloor.center - L.stageOrigin - Vector3{0, 0.01f, 0});
  // The runway runs on past the performing spot towards the audience, under the camera that follows the walker.
  const float walkFrom = L.startCatwalkPos.z - 1.0f, walkTo = L.performPos.z + kRunwayPastPerformSpot;
  const float walkLength = walkTo - walkFrom;
  const Vector3 walkMid = Vector3{L.performPos.x, 0.005f, (walkFrom + walkTo) * 0.5f} - L.stageOrigin;
  Solid("Catwalk", stage, MeshDesc::Box(1.6f, 0.01f, walkLength), Mat("Catwalk", Hex("#B98BCB")), walkMid);
  BuildStageSet(stage, L, walkMid, walkLength);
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
  // A curtain wall behind the podium (the camera films from -Z, the side the winners face) with a row of
  // lamps, so the winners stand in a hall, not in the void.
  const Vector3 wallAt = L.ceremonyFloor.center + Vector3{0, 0, L.ceremonyFloor.size.y * 0.25f};
  Solid("CeremonyWall", ceremony, MeshDesc::Box(L.ceremonyFloor.size.x + 8.0f, 9.0f, 0.2f), Mat("CeremonyWall", Hex("#6C2B5E")),
        wallAt + Vector3{0, 4.5f, 0});
  Material* lamp = Material::Create("Unlit/Color", Hex("#FFE9A8"), "CeremonyLamp");
  for (int i = 0; i < 9; ++i)
    Solid(fmt::format("CeremonyLamp{}", i + 1), ceremony, MeshDesc::Sphere(0.14f, 12, 6), lamp,
          wallAt + Vector3{-4.0f + static_cast<float>(i), 3.6f, -0.15f});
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
  GameObject* ring = ui::CreateImage("Ring", stickObject->transform(), L.joystickSize, {}, Color(1, 1, 1, 0.35f))->gameObject();
  ctx.stick->background = ui::RectOf(ring);
  // The knob rides on the ring: where the ring floats to a press it follows, and a hidden ring (the start
  // screen) leaves no knob behind.
  ctx.stick->handle =
      ui::RectOf(ui::CreateImage("Knob", ring->transform(), L.joystickSize * 0.4f, {}, Color(1, 1, 1, 0.8f))->gameObject());
  uiManager->moveJoystick = stickObject;
  BuildEffects(ctx);
  layout::BuildOverlays(uiManager, uiRoot);
  // The connectivity check lives as long as the screens it blocks the game with.
  auto* check = GameObject::Create("InternetCheck")->AddComponent<InternetCheck>();
  if (uiManager->canvasInternet) uiManager->canvasInternet->interCheck = check;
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
  enemies->start = L.rivalStart;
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
  ctx.mainCam = camera->cam.get();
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

// ---- preview characters ----

// A bare figure that only wears styles and poses.
AchieModel* PreviewModel(BuildContext& ctx, const std::string& name, Transform* parent,
                         const GameSceneLayout::Preview& p) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetPosition(p.pos);
  auto* model = go->AddComponent<AchieModel>();
  BuildBody(model, go->transform(), Mat(name + "Skin", Hex(p.skin)), ctx.config);
  return model;
}

// The camera that faces `model` and is drawn over `window` (a screen's picture area) on the preview layer.
GameObject* PreviewCamera(BuildContext& ctx, const std::string& name, Transform* parent, const AchieModel* model,
                          const RectTransform* window) {
  const GameSceneLayout& L = ctx.L;
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetPosition(model->transform()->position() + L.previewCamOffset);
  go->transform()->SetEulerAngles({L.previewCamPitch, 180, 0});
  auto* cam = go->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::Depth;
  cam->cullingMask = 1 << L.previewLayer;
  cam->fieldOfView = L.previewFieldOfView;
  cam->nearClipPlane = 0.3f;
  cam->farClipPlane = 12.0f;
  // Over the game's screens, under whatever sorts above them (a full-screen ad, a dialog).
  if (const Canvas* screens = ctx.uiRoot->gameObject()->GetComponent<Canvas>())
    cam->depth = static_cast<float>(screens->sortingOrder);
  const Vector2 canvas = ui::RectOf(ctx.uiRoot->gameObject())->sizeDelta();
  const Rect r = window->CanvasRect();
  cam->rect = Rect(r.x / canvas.x, r.y / canvas.y, r.width / canvas.x, r.height / canvas.y);
  if (r.height > 0) cam->SetAspect(r.width / r.height);
  return go;
}

// The achievement screen's preview character and the holiday event's four, each with its camera, far from the
// shop on their own layer; hidden until their screen opens.
void BuildPreviews(BuildContext& ctx) {
  const GameSceneLayout& L = ctx.L;
  if (ctx.mainCam) ctx.mainCam->cullingMask &= ~(1 << L.previewLayer);
  if (CanvasAchievement* ach = ctx.uiManager->canvasAchievement.get(); ach && ach->rewardIcon) {
    GameObject* root = GameObject::Create("AchievementPreview");
    root->SetLayer(L.previewLayer);
    AchieModel* model = PreviewModel(ctx, "AchieModel", root->transform(), L.achievementPreview);
    GameObject* cam = PreviewCamera(ctx, "AchiCam", root->transform(), model,
                                    ui::RectOf(ach->rewardIcon->gameObject()));
    model->gameObject()->SetActive(false);
    cam->SetActive(false);
    ach->achiMo = model;
    ach->achiCam = cam;
  }
  if (CanvasXMas* xmas = ctx.uiManager->canvasEvent.get()) {
    GameObject* group = GameObject::Create("XmasGroup");
    group->SetLayer(L.previewLayer);
    for (size_t i = 0; i < L.holidayPreviews.size() && i < xmas->listXmasItem.size(); ++i) {
      XMasItem* tile = xmas->listXmasItem[i].get();
      if (!tile || !tile->icon) continue;
      AchieModel* model = PreviewModel(ctx, fmt::format("XmasModel{}", i), group->transform(), L.holidayPreviews[i]);
      PreviewCamera(ctx, fmt::format("XmasCam{}", i), group->transform(), model, ui::RectOf(tile->icon->gameObject()));
      xmas->listModel.push_back(model);
    }
    group->SetActive(false);
    xmas->XmasGroup = group;
  }
}

}  // namespace

void GameSceneBuilder::Register() {
  SceneManager::RegisterScene(kBuildIndex, "Game", [](Scene& scene) { Build(scene); });
}

void GameSceneBuilder::Build(Scene&) {
  // Without a running Application the scene file is looked up relative to the working directory;
  // BuildFrom treats the asset index the same way.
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
  BuildPreviews(ctx);
  scenes::WireStyleList(ctx.game, ctx.uiManager);
}
