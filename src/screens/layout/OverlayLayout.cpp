// The tutorial overlay (dark tappable panel, highlighted button pictures where the real buttons are,
// hands, speech bubble, the wear hint) and the settings card with its four switches.

#include <string>

#include "screens/CanvasSetting.h"
#include "screens/CanvasTutorial.h"
#include "screens/layout/LevelLoopScreens.h"
#include "screens/layout/Palette.h"

namespace layout {

namespace {

// A copy of a real button's look at the same place, drawn over the dark panel; presses fall to the panel.
vesk::GameObject* Highlight(const Kit& kit, vesk::Transform* t, const char* name, const char* glyph, const char* label,
                            vesk::Vector2 a, vesk::Vector2 pos, vesk::Color c) {
  vesk::Button* b = Tile(kit, name, t, glyph, label, 170, {}, c, nullptr);
  vesk::GameObject* pic = b->gameObject();
  Hang(pic, a, pos);
  pic->GetComponent<vesk::Image>()->raycastTarget = false;
  // Only the look is wanted: a button that cannot be pressed would be drawn greyed, the opposite of a highlight.
  vesk::DestroyImmediate(b);
  vesk::Image* ring = vesk::ui::CreateImage("Glow", pic->transform(), {210, 210}, {}, palette::kGold);
  ring->sprite = kit.ring;
  ring->raycastTarget = false;
  pic->SetActive(false);
  return pic;
}

// Builds a hidden pointer from the arrow sprite and returns its animator, not its object, so
// showing it means activating the animator's game object. The angle is in degrees about z: 0
// points right and 180 points left. The first of the states is the default one.
vesk::Animator* Hand(const Kit& kit, vesk::Transform* t, const char* name, vesk::Vector2 pos, float angle,
                     std::initializer_list<const char*> states) {
  vesk::Image* hand = vesk::ui::CreateImage(name, t, {120, 120}, pos, palette::kWhite);
  hand->sprite = kit.arrow;
  hand->raycastTarget = false;
  hand->transform()->SetLocalRotation(vesk::Quaternion::Euler(0, 0, angle));
  vesk::Animator* a = Animate(hand->gameObject(), name, states);
  hand->gameObject()->SetActive(false);
  return a;
}

}  // namespace

CanvasTutorial* BuildTutorial(const Kit& kit, vesk::Transform* uiRoot) {
  auto* s = ScreenRoot<CanvasTutorial>("CanvasTutorial", uiRoot);
  vesk::Transform* t = s->transform();
  vesk::Ref<CanvasTutorial> ref(s);

  vesk::Image* panel = Shade(t, {0.08f, 0.04f, 0.10f, 0.72f}, "blackPanel");
  auto* tap = panel->gameObject()->AddComponent<vesk::Button>();
  tap->targetGraphic = panel;
  tap->transition = vesk::Selectable::Transition::None;
  tap->onClick.AddListener([ref] {
    if (ref) ref->OnClickPanel();
  });
  s->blackPanel = panel->gameObject();
  s->blackPanel->SetActive(false);

  // Pictures of the buttons a step points at, where the start screen and the HUD draw them.
  s->stylishImg = Highlight(kit, t, "stylishImg", glyph::kStar, "STYLISH", anchor::kRight, {-40, 460}, palette::kRose);
  s->customImg = Highlight(kit, t, "customImg", glyph::kPencil, "CUSTOM", anchor::kRight, {-40, 230},
                           {0.58f, 0.44f, 0.88f, 1});
  s->cabinImg =
      Highlight(kit, t, "cabinImg", glyph::kSmile, "CABIN", anchor::kLeft, {40, 80}, {0.36f, 0.60f, 0.92f, 1});
  s->showcaseImg = Highlight(kit, t, "showcaseImg", glyph::kFlag, "PODIUM", anchor::kRight, {-40, 80}, palette::kRose);

  vesk::Image* emphasis = vesk::ui::CreateImage("emphasizeAnim", t, {440, 440}, {0, -640}, palette::kGold);
  emphasis->sprite = kit.ring;
  emphasis->raycastTarget = false;
  s->emphasizeAnim = Animate(emphasis->gameObject(), "Emphasize", {"Emphasize1"});
  emphasis->gameObject()->SetActive(false);
  vesk::GameObject* camHint = Node("camZone", t, {300, 300}, {0, 200});
  s->camZone = Animate(camHint, "CamZone", {"Idle"});
  camHint->SetActive(false);
  // The start button's hand, the left hand at the side buttons, the right hand at the customize tile.
  s->handAnim = Hand(kit, t, "handAnim", {190, -440}, 135, {"Hand0", "Hand1"});
  s->handLeftAnim = Hand(kit, t, "handLeftAnim", {0, 80}, 180, {"HandLeftCabin", "HandLeftPodium", "HandLeftStylish"});
  s->handRightAnim = Hand(kit, t, "handRightAnim", {170, 230}, 0, {"HandRightCustom"});

  vesk::Image* bubble = Card(kit, "chatZone", t, {900, 230}, {0, 420}, palette::kWhite);
  bubble->raycastTarget = false;
  s->contentTxt = Caption("contentTxt", bubble->transform(), "", {840, 200}, {}, 48, palette::kPlum, true);
  s->contentTxt->wrap = true;
  s->chatZone = bubble->gameObject();
  s->chatZone->SetActive(false);

  vesk::Image* wear = Card(kit, "wearTutoObject", t, {900, 300}, {0, 380}, palette::kCream);
  wear->raycastTarget = false;
  Dot(kit, "Ring", wear->transform(), 140, {-340, 0}, palette::kMint);
  vesk::Text* wearText = Caption("Text", wear->transform(), "Stand still at a shelf to put its item on. Tap to go on!",
                                 {620, 260}, {90, 0}, 44, palette::kPlum, true);
  wearText->wrap = true;
  s->wearTutoObject = wear->gameObject();
  s->wearTutoObject->SetActive(false);

  // The arrow trail's template: a flat arrow on the floor, walking towards the shelf marker.
  auto tmpl = vesk::GameObject::CreateTemplate("TutorialArrow");
  auto* arrow = tmpl->AddComponent<Arrow>();
  vesk::GameObject* pic = tmpl->CreateChild("Sprite");
  pic->transform()->SetLocalRotation(vesk::Quaternion::Euler(90, 0, 0));
  pic->transform()->SetLocalPosition({0, 0.03f, 0});
  auto* spr = pic->AddComponent<vesk::SpriteRenderer>();
  spr->sprite = kit.arrow;
  spr->color = palette::kGold;
  arrow->spr = spr;
  s->arrow = vesk::AssetDatabase::Get().AdoptTemplate(std::move(tmpl));
  return s;
}

CanvasSetting* BuildSetting(const Kit& kit, vesk::Transform* uiRoot) {
  auto* s = ScreenRoot<CanvasSetting>("CanvasSetting", uiRoot);
  vesk::Transform* t = s->transform();
  vesk::Ref<CanvasSetting> ref(s);
  Shade(t, palette::kShade);
  vesk::Image* card = Card(kit, "Card", t, {860, 1120}, {0, 60}, palette::kCream);
  vesk::Transform* c = card->transform();
  Caption("Title", c, "SETTINGS", {600, 100}, {0, 460}, 66, palette::kPlum, true);
  Pill(kit, "CloseButton", c, glyph::kCross, {110, 110}, {350, 470}, palette::kRose, [ref] {
    if (ref) ref->OnClickClose();
  });

  struct Row {
    const char* label;
    vesk::Ref<vesk::GameObject> CanvasSetting::*offBg;
    vesk::Ref<vesk::RectTransform> CanvasSetting::*knob;
    void (CanvasSetting::*click)();
  };
  const Row rows[] = {
      {"Vibration", &CanvasSetting::hapticOffBg, &CanvasSetting::hapticCircle, &CanvasSetting::OnClickHaptic},
      {"Music", &CanvasSetting::musicOffBg, &CanvasSetting::musicCircle, &CanvasSetting::OnClickMusic},
      {"Sound", &CanvasSetting::soundOffBg, &CanvasSetting::soundCircle, &CanvasSetting::OnClickSound},
      {"Flash light", &CanvasSetting::lightOffBg, &CanvasSetting::lightCircle, &CanvasSetting::OnClickFlashLigh},
  };
  for (int i = 0; i < 4; ++i) {
    const Row& r = rows[i];
    const float y = 290.0f - 170.0f * static_cast<float>(i);
    vesk::Image* back = Card(kit, std::string("Row") + r.label, c, {760, 140}, {0, y}, palette::kWhite);
    back->raycastTarget = false;
    vesk::Text* label = Caption("Label", back->transform(), r.label, {420, 90}, {-140, 0}, 48, palette::kInk, true);
    label->alignment = vesk::TextAnchor::MiddleLeft;
    // The whole switch is the press target; the off look and the knob sit on it.
    vesk::Button* sw = vesk::ui::CreateButton("Switch", back->transform(), {170, 84}, {250, 0});
    auto* track = sw->GetComponent<vesk::Image>();
    track->sprite = kit.round;
    track->color = palette::kMint;
    vesk::Image* off = vesk::ui::CreateImage("OffBg", sw->transform(), {170, 84}, {}, {0.80f, 0.77f, 0.82f, 1});
    off->sprite = kit.round;
    off->raycastTarget = false;
    off->gameObject()->SetActive(false);
    s->*r.offBg = off->gameObject();
    vesk::Image* knob = Dot(kit, "Knob", sw->transform(), 66, {CanvasSetting::kKnobX, 0}, palette::kWhite);
    s->*r.knob = vesk::ui::RectOf(knob->gameObject());
    auto click = r.click;
    sw->onClick.AddListener([ref, click] {
      if (CanvasSetting* st = ref.get()) (st->*click)();
    });
  }
  // Export and import go through a fixed file in the data folder (save-export.json).
  s->exportSaveButton = Pill(kit, "ExportSaveButton", c, "EXPORT SAVE", {360, 100}, {-190, -345}, palette::kMint,
                             [ref] {
                               if (ref) ref->OnClickExportSave();
                             },
                             palette::kPlum);
  s->importSaveButton = Pill(kit, "ImportSaveButton", c, "IMPORT SAVE", {360, 100}, {190, -345}, palette::kMint,
                             [ref] {
                               if (ref) ref->OnClickImportSave();
                             },
                             palette::kPlum);
  s->privacyButton = Pill(kit, "PrivacyButton", c, "PRIVACY OPTIONS", {560, 120}, {0, -470}, palette::kLilac, [ref] {
    if (ref) ref->ShowPrivacyOptionsForm();
  }, palette::kPlum);
  s->privacyButton->gameObject()->SetActive(false);
  return s;
}

}  // namespace layout
