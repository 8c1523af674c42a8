#include "desktop/game/TestScene.h"

#include <cmath>

#include "engine/assets/Camera.h"
#include "engine/assets/MeshFilter.h"
#include "engine/assets/MeshRenderer.h"
#include "engine/assets/SpriteRenderer.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UI.h"
#include "gameplay/Character.h"

namespace vesk::desktop {
namespace {

using namespace vesk;

// Text that does not parse gives white instead of an error, so a mistyped colour shows up as a
// white surface.
Color Hex(const char* s) { return Color::ParseHtmlString(s).value_or(Color::white()); }

// Position and angles are local to the parent. A fresh material is made per call, so recolouring
// one solid leaves the others alone, and the returned object lets a caller swap that material, as
// Build does for the radial rings.
GameObject* Solid(const std::string& name, Transform* parent, MeshDesc mesh, Color c, Vector3 pos, Vector3 euler = {}) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(pos);
  go->transform()->SetLocalEulerAngles(euler);
  go->AddComponent<MeshFilter>(mesh);
  go->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Standard", c, name));
  return go;
}

// "Dance" and "Cheer" hand back to "Move" through Then, which is what lets TestScreen::Update
// resume feeding "Speed" after a dance.
std::shared_ptr<const AnimatorController> Body() {
  return AnimatorController::Build("TestBody")
      .State("Move", 1.0f)
      .State("Dance", 2.67f, false)
      .Then("Move")
      .State("Cheer", 2.67f, false)
      .Then("Move")
      .Default("Move")
      .Float("Speed")
      .Done();
}

// The mesh goes straight into the skinned renderer, without the MeshFilter that Solid adds. The
// material belongs to the caller and may be shared: the torso and both arms use one, so a change
// to it shows on all three.
void Part(const char* name, Transform* model, MeshDesc mesh, Vector3 pos, Material* m) {
  GameObject* go = GameObject::Create(name, model);
  go->transform()->SetLocalPosition(pos);
  go->AddComponent<SkinnedMeshRenderer>(mesh)->SetSharedMaterial(m);
}

// A figure as the game builds them: a Character root, a model with the animator, body parts, holders.
Character* Figure(const std::string& name, Vector3 at, Color skin, Color top, Color bottom, bool hat) {
  GameObject* root = GameObject::Create(name);
  root->transform()->SetLocalPosition(at);
  // Half a turn about Y makes the figure face -Z, towards the camera that Build places at z = -6.
  root->transform()->SetLocalEulerAngles({0, 180, 0});
  auto* c = root->AddComponent<Character>();
  GameObject* model = GameObject::Create("Model", root->transform());
  // Storing the animator on the Character is what lets the joystick code, the button listener and
  // Pacer's setup reach it from the root.
  c->anim = model->AddComponent<Animator>(Body());
  Transform* m = model->transform();
  Material* skinMat = Material::Create("Standard", skin, name + "Skin");
  Material* topMat = Material::Create("Pattern", top, name + "Top");
  topMat->SetFloat("_Pattern", 1);
  topMat->SetColor("_Color2", Hex("#FFFFFF"));
  Material* botMat = Material::Create("Standard", bottom, name + "Bottom");
  Part("SkinHead", m, MeshDesc::Sphere(0.11f), {0, 1.55f, 0}, skinMat);
  Part("Torso", m, MeshDesc::Box(0.3f, 0.44f, 0.18f), {0, 1.18f, 0}, topMat);
  Part("RightArm", m, MeshDesc::Capsule(0.05f, 0.5f), {0.19f, 1.18f, 0}, topMat);
  Part("LeftArm", m, MeshDesc::Capsule(0.05f, 0.5f), {-0.19f, 1.18f, 0}, topMat);
  Part("RightLeg", m, MeshDesc::Capsule(0.065f, 0.8f), {0.08f, 0.52f, 0}, botMat);
  Part("LeftLeg", m, MeshDesc::Capsule(0.065f, 0.8f), {-0.08f, 0.52f, 0}, botMat);
  GameObject* hair = GameObject::Create("HairHolder", m);
  hair->transform()->SetLocalPosition({0, 1.55f, 0});
  // Slightly larger than the head but moved up and back, so the face stays uncovered: the hair
  // reaches z = -0.025 + 0.12 = 0.095 at most, short of the head's 0.11.
  Solid("Hair", hair->transform(), MeshDesc::Sphere(0.12f), Hex("#5A3A2A"), {0, 0.03f, -0.025f});
  if (hat) {
    GameObject* h = GameObject::Create("HatHolder", m);
    // The hat sits on the crown of the head: centre 1.55 plus radius 0.11 gives 1.66.
    h->transform()->SetLocalPosition({0, 1.66f, 0});
    Solid("Brim", h->transform(), MeshDesc::Cylinder(0.2f, 0.02f, 32), Hex("#FF5C9D"), {0, 0.0f, 0});
    Solid("Crown", h->transform(), MeshDesc::Cylinder(0.11f, 0.12f, 24), Hex("#FF5C9D"), {0, 0.06f, 0});
  }
  // Runs for -1 and +1 only, which mirrors the feet to x = -0.08 and 0.08 under the legs. The
  // shoe's centre ends up at 0.07 - 0.035 = 0.035, half its height of 0.07, so the sole rests on y
  // = 0.
  for (int side = -1; side <= 1; side += 2) {
    GameObject* foot = GameObject::Create(side < 0 ? "LeftFoot" : "RightFoot", m);
    foot->transform()->SetLocalPosition({0.08f * side, 0.07f, 0});
    Solid("Shoe", foot->transform(), MeshDesc::Box(0.1f, 0.07f, 0.2f), Hex("#3D2940"), {0, -0.035f, 0.04f});
  }
  return c;
}

// Walks the second figure back and forth along the shelves.
class Pacer : public Component {
 public:
  Pacer() = default;
  Pacer(const Pacer&) = default;
  Ref<Animator> anim;
  float t = 0;
  void Update() override {
    t += Time::deltaTime;
    // Swings between x = -2 and 2, one round trip taking 2 * pi / 0.6, about 10.5 seconds. vx is
    // the derivative of x (2 * 0.6 = 1.2), so changing the width or the rate means changing 1.2
    // here and in the "Speed" line too.
    const float x = 2.0f * std::sin(t * 0.6f);
    const float vx = 1.2f * std::cos(t * 0.6f);
    transform()->SetLocalPosition({x, 0, 3.0f});
    // The sign of the velocity picks the heading, so the figure turns at once at either end of its
    // path, where vx passes through zero.
    transform()->SetLocalEulerAngles({0, vx >= 0 ? 90.0f : -90.0f, 0});
    // Dividing by the peak speed maps the pace to 0..1: full in the middle of the path, falling to
    // 0 at the turns.
    if (anim) anim->SetFloat("Speed", std::min(1.0f, std::abs(vx) / 1.2f));
  }
};

}  // namespace

void TestScreen::Update() {
  // Comparing counts instead of watching for a press means that several clicks between two frames
  // still give the right total: going from 2 to 4 writes "x4" once. The dance itself is started by
  // the listener added in Build.
  if (startBtn && startBtn->clickCount() != presses) {
    presses = startBtn->clickCount();
    if (status) status->text = "Dancing! x" + std::to_string(presses);
  }
  // The first figure walks with the joystick.
  if (joystick && player) {
    // Stick x moves along world X and stick y along world Z, so pushing up walks away from the
    // camera.
    const Vector2 d = joystick->Direction();
    Transform* p = player.get();
    p->SetLocalPosition(p->localPosition() + Vector3{d.x, 0, d.y} * (3.0f * Time::deltaTime));
    // With x as the first argument the angle is measured from +Z: (0, 1) gives 0 degrees and (1,
    // 0) gives 90. Below the threshold the last heading is kept; otherwise a released stick,
    // atan2(0, 0) = 0, would snap the figure round to +Z.
    if (d.magnitude() > 0.05f) p->SetLocalEulerAngles({0, std::atan2(d.x, d.y) * 57.29578f, 0});
    // Only the animation input depends on the state. The position above changes even while "Dance"
    // plays.
    if (auto* c = p->gameObject()->GetComponent<Character>(); c && c->anim && c->anim->currentState() == "Move")
      c->anim->SetFloat("Speed", d.magnitude());
  }
}

void TestScene::Register() {
  SceneManager::RegisterScene(kBuildIndex, "DesktopTest", [](Scene&) { Build(); });
}

namespace {

// Camera behind and above the start line, looking into the shop (+Z).
void AddCamera() {
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  camGo->transform()->SetLocalPosition({0, 6.5f, -6.0f});
  camGo->transform()->LookAt(Vector3{0, 0.8f, 3.0f});
  auto* cam = camGo->AddComponent<Camera>();
  cam->fieldOfView = 50;
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Hex("#F7E8EF");
}

// The shop: floor, back wall and three shelves, each with its floor ring.
void AddShop() {
  GameObject* shop = GameObject::Create("Shop");
  Solid("Floor", shop->transform(), MeshDesc::Box(12, 0.02f, 14), Hex("#F6E3EA"), {0, -0.01f, 3});
  Solid("BackWall", shop->transform(), MeshDesc::Box(12, 3, 0.2f), Hex("#FFF4F8"), {0, 1.5f, 10});
  const Color shelfColours[] = {Hex("#B5E6D6"), Hex("#C9B6EC"), Hex("#FFD3B8")};
  for (int i = 0; i < 3; ++i) {
    GameObject* shelf = GameObject::Create("Shelf" + std::to_string(i), shop->transform());
    shelf->transform()->SetLocalPosition({-3.0f + 3.0f * i, 0, 6.5f});
    Solid("Body", shelf->transform(), MeshDesc::Box(1.6f, 1.0f, 0.8f), shelfColours[i], {0, 0.5f, 0});
    Solid("Item", shelf->transform(), MeshDesc::Cone(0.25f, 0.45f, 0.1f, 24), Hex("#FF5C9D"), {0, 1.25f, 0});
    // The floor ring in front, filling as the shelves' rings do.
    Material* radial = Material::Create("RadialRing", Hex("#FFFFFF"), "Radial" + std::to_string(i));
    radial->SetFloat("_Arc2", 120.0f * (i + 1));
    Solid("Radial", shelf->transform(), MeshDesc::Ring(0.42f, 0.34f), Color::white(), {0, 0.02f, -1.0f})
        ->GetComponent<MeshRenderer>()
        ->SetSharedMaterial(radial);
    GameObject* circle = GameObject::Create("BackupCircle", shelf->transform());
    circle->transform()->SetLocalPosition({0, 0.01f, -1.0f});
    circle->transform()->SetLocalEulerAngles({90, 0, 0});
    circle->AddComponent<SpriteRenderer>()->sprite = Sprite::Solid(Hex("#FA38D1"), 128, 128, SpriteShape::Ring, "Ring");
  }
}

// The player and a rival pacing to and fro with a name plate; returns the player.
Character* AddFigures() {
  Character* player = Figure("Player", {0, 0, 1.0f}, Hex("#F6D2BD"), Hex("#FF8FBF"), Hex("#4F6FA8"), true);
  player->gameObject()->tag = "Player";
  Character* rival = Figure("Rival", {2, 0, 3.0f}, Hex("#B9805E"), Hex("#8FD3C1"), Hex("#3D2940"), false);
  rival->gameObject()->AddComponent<Pacer>()->anim = rival->anim;

  // World-space name label over the rival.
  Canvas* plate = ui::CreateWorldCanvas("NamePlate", {300, 80}, 100, rival->transform());
  plate->transform()->SetLocalPosition({0, 2.1f, 0});
  Text* name = ui::CreateText("Name", plate->transform(), "Noor", {300, 80});
  name->fontSize = 48;
  name->SetBold(true);
  name->color = Hex("#FFFFFF");
  return player;
}

// The title panel, the progress bar, the start button and the status line.
void AddPanels(TestScreen* screen, Transform* s) {
  Image* panel = ui::CreateImage("TitlePanel", s, {960, 200}, {0, 780}, Hex("#5B3A63"));
  panel->raycastTarget = false;
  Text* title = ui::CreateText("Title", panel->transform(), "VESK RUNWAY", {900, 120}, {0, 20});
  title->fontSize = 90;
  title->SetBold(true);
  title->color = Hex("#FFFFFF");
  Text* theme = ui::CreateText("Theme", panel->transform(), "Theme: Summer", {900, 60}, {0, -60});
  theme->fontSize = 40;
  theme->color = Hex("#FFC4DC");
  Image* bar = ui::CreateImage("Progress", s, {800, 40}, {0, 620}, Color(1, 1, 1, 0.7f));
  bar->raycastTarget = false;
  Image* fill = ui::CreateImage("Fill", bar->transform(), {780, 28}, {}, Hex("#FF5C9D"));
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->SetFillAmount(0.6f);
  fill->raycastTarget = false;
  Button* start = ui::CreateButton("StartButton", s, {500, 150}, {0, -760});
  start->GetComponent<Image>()->color = Hex("#FF5C9D");
  Text* caption = ui::CreateText("Caption", start->transform(), "START", {460, 130});
  caption->fontSize = 64;
  caption->SetBold(true);
  caption->color = Hex("#FFFFFF");
  Text* status = ui::CreateText("Status", s, "Press START", {900, 70}, {0, -620});
  status->fontSize = 44;
  status->color = Hex("#5B3A63");
  screen->startBtn = start;
  screen->status = status;
}

// Sound as the game makes it: looping music, and a click on the button, which also makes the player dance.
void AddSound(GameObject* screenGo, Button* start, Character* player) {
  auto* music = screenGo->AddComponent<AudioSource>();
  music->clip = AudioClip::Create("bgSound", 32.0f, "music_loop");
  music->music = true;
  music->loop = true;
  music->volume = 0.5f;
  music->Play();
  auto* sfx = screenGo->AddComponent<AudioSource>();
  Ref<AudioSource> sfxRef(sfx);
  Ref<AudioClip> click(AudioClip::Create("clickSound", 0.08f, "click"));
  Ref<Character> dancer(player);
  start->onClick.AddListener([dancer, sfxRef, click] {
    if (dancer && dancer->anim) dancer->anim->Play("Dance");
    if (sfxRef && click) sfxRef->PlayOneShot(click.get());
  });
}

// A scroll strip: cards run past the masked viewport and must not show outside it.
void AddScrollStrip(Transform* s) {
  Image* strip = ui::CreateImage("Strip", s, {400, 160}, {200, -430}, Color(1, 1, 1, 0.6f));
  strip->gameObject()->AddComponent<Mask>();
  auto* scroll = strip->gameObject()->AddComponent<ScrollRect>();
  scroll->horizontal = true;
  scroll->vertical = false;
  GameObject* content = ui::CreateElement("Content", strip->transform(), {1400, 140}, {500, 0});
  scroll->content = ui::RectOf(content);
  const Color cards[] = {Hex("#B5E6D6"), Hex("#FFD3B8"), Hex("#C9B6EC"), Hex("#FFF0A8"), Hex("#2E86C1"), Hex("#2E86C1"), Hex("#2E86C1")};
  for (int i = 0; i < 7; ++i)
    ui::CreateImage("Card" + std::to_string(i), content->transform(), {180, 120}, {-600.0f + 200.0f * i, 0}, cards[i])
        ->raycastTarget = false;
}

Joystick* AddJoystick(Transform* s) {
  GameObject* stickGo = ui::CreateElement("MoveJoystick", s, {360, 360}, {-300, -420});
  auto* stick = stickGo->AddComponent<Joystick>();
  stick->background = ui::RectOf(ui::CreateImage("Ring", stickGo->transform(), {360, 360}, {}, Color(1, 1, 1, 0.35f))->gameObject());
  stick->handle = ui::RectOf(ui::CreateImage("Knob", stickGo->transform(), {144, 144}, {}, Color(1, 1, 1, 0.8f))->gameObject());
  return stick;
}

}  // namespace

TestScreen* TestScene::Build() {
  AddCamera();
  AddShop();
  Character* player = AddFigures();
  // Screen-space canvas.
  Canvas* canvas = ui::CreateCanvas("TestCanvas", 5);
  GameObject* screenGo = ui::CreateElement("TestScreen", canvas->transform(), {1080, 1920});
  ui::RectOf(screenGo)->Stretch();
  auto* screen = screenGo->AddComponent<TestScreen>();
  Transform* s = screenGo->transform();
  AddPanels(screen, s);
  AddSound(screenGo, screen->startBtn.get(), player);
  AddScrollStrip(s);
  screen->joystick = AddJoystick(s);
  screen->player = player->transform();
  return screen;
}

}  // namespace vesk::desktop
