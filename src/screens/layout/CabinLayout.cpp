// The cabin and the two salons. All three keep the count-down on top; the cabin lists the eleven
// categories with their verdict, the salons offer two rows of colour swatches above a done button.

#include <string>

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "screens/CanvasCabin.h"
#include "screens/CanvasHairSalon.h"
#include "screens/CanvasSkinSalon.h"
#include "screens/layout/LevelLoopScreens.h"
#include "screens/layout/Palette.h"

namespace layout {

namespace {

// Marker fills for the three verdicts: green, amber and grey, dark enough to carry the white
// caption.
constexpr vesk::Color kPerfect{0.22f, 0.70f, 0.45f, 1};
constexpr vesk::Color kNotBad{0.96f, 0.66f, 0.22f, 1};
constexpr vesk::Color kEmpty{0.70f, 0.66f, 0.72f, 1};

// Timer pill and theme badge shared by the three screens.
// The count-down and the theme on top of the screens that cover the HUD (cabin, salons).
template <class Screen>
void TopBar(const Kit& kit, Screen* s) {
  vesk::Transform* t = s->transform();
  vesk::Image* pill = Card(kit, "TimerPill", t, {260, 120}, {}, palette::kPlum);
  pill->raycastTarget = false;
  Hang(pill->gameObject(), anchor::kTop, {0, -34});
  s->timerText = Caption("timerText", pill->transform(), "0", {230, 104}, {}, 76, palette::kWhite, true);
  vesk::Image* icon = nullptr;
  vesk::Text* title = nullptr;
  TopThemeBadge(kit, t, &icon, &title);
  s->iconTheme = icon;
  s->titleTxt = title;
}

vesk::GameObject* Marker(const Kit& kit, vesk::Transform* row, const char* name, const char* text, vesk::Color c) {
  vesk::Image* m = Card(kit, name, row, {160, 56}, {95, 0}, c);
  m->raycastTarget = false;
  Caption("Text", m->transform(), text, {150, 48}, {}, 27, palette::kWhite, true);
  m->gameObject()->SetActive(false);
  return m->gameObject();
}

// Ties a category's row to the four CanvasCabin fields it fills. Pointers to members let one loop
// build and wire all the rows.
struct CabinRow {
  const char* object;
  const char* label;
  vesk::Ref<vesk::GameObject> CanvasCabin::*group;
  vesk::Ref<vesk::GameObject> CanvasCabin::*perfect;
  vesk::Ref<vesk::GameObject> CanvasCabin::*notBad;
  vesk::Ref<vesk::GameObject> CanvasCabin::*empty;
};

// The array order is the order on screen, from top to bottom. The first string names the scene
// object and the second is what the player reads; they can differ, as with groupEmotion and
// "Face".
const CabinRow kRows[] = {
    {"groupHat", "Hat", &CanvasCabin::groupHat, &CanvasCabin::hatPerfect, &CanvasCabin::hatNotBad, &CanvasCabin::hatEmpty},
    {"groupHair", "Hair", &CanvasCabin::groupHair, &CanvasCabin::hairPerfect, &CanvasCabin::hairNotBad, &CanvasCabin::hairEmpty},
    {"groupEmotion", "Face", &CanvasCabin::groupEmotion, &CanvasCabin::emotionPerfect, &CanvasCabin::emotionNotBad,
     &CanvasCabin::emotionEmpty},
    {"groupGlass", "Glasses", &CanvasCabin::groupGlass, &CanvasCabin::glassPerfect, &CanvasCabin::glassNotBad,
     &CanvasCabin::glassEmpty},
    {"groupNeck", "Necklace", &CanvasCabin::groupNeck, &CanvasCabin::neckPerfect, &CanvasCabin::neckNotBad, &CanvasCabin::neckEmpty},
    {"groupDress", "Dress", &CanvasCabin::groupDress, &CanvasCabin::dressPerfect, &CanvasCabin::dressNotBad,
     &CanvasCabin::dressEmpty},
    {"groupShirt", "Top", &CanvasCabin::groupShirt, &CanvasCabin::shirtPerfect, &CanvasCabin::shirtNotBad,
     &CanvasCabin::shirtEmpty},
    {"groupSkirt", "Bottom", &CanvasCabin::groupSkirt, &CanvasCabin::skirtPerfect, &CanvasCabin::skirtNotBad,
     &CanvasCabin::skirtEmpty},
    {"groupShoe", "Shoes", &CanvasCabin::groupShoe, &CanvasCabin::shoePerfect, &CanvasCabin::shoeNotBad, &CanvasCabin::shoeEmpty},
    {"groupBag", "Bag", &CanvasCabin::groupBag, &CanvasCabin::bagPerfect, &CanvasCabin::bagNotBad, &CanvasCabin::bagEmpty},
    {"groupWing", "Wings", &CanvasCabin::groupWing, &CanvasCabin::wingPerfect, &CanvasCabin::wingNotBad, &CanvasCabin::wingEmpty},
};

// Two rows of five round swatches; each calls `pick` with its colour.
template <class Pick>
void Swatches(const Kit& kit, vesk::Transform* t, const char* const (&colours)[10], Pick pick) {
  vesk::Image* tray = Card(kit, "Palette", t, {1000, 420}, {0, -560}, {1, 1, 1, 0.92f});
  for (int i = 0; i < 10; ++i) {
    const std::string hex = colours[i];
    // The column is i % 5 and the first five go on the upper row: i = 0 lands at (-360, 95) and i
    // = 7 at (0, -95).
    const vesk::Vector2 pos{-360.0f + 180.0f * static_cast<float>(i % 5), i < 5 ? 95.0f : -95.0f};
    // The object's name is the colour without its first character. An entry with no characters
    // would make substr throw std::out_of_range.
    vesk::Button* b = vesk::ui::CreateButton("Colour" + hex.substr(1), tray->transform(), {150, 150}, pos);
    auto* img = b->GetComponent<vesk::Image>();
    img->sprite = kit.circle;
    // A string that does not parse gives a white swatch, but its click still passes the original
    // text on.
    img->color = vesk::Color::ParseHtmlString(hex).value_or(palette::kWhite);
    // Both captures are copies, because the handler runs long after this function has returned.
    b->onClick.AddListener([pick, hex] { pick(hex); });
  }
}

}  // namespace

CanvasCabin* BuildCabin(const Kit& kit, vesk::Transform* uiRoot) {
  auto* s = ScreenRoot<CanvasCabin>("CanvasCabin", uiRoot);
  vesk::Transform* t = s->transform();
  vesk::Ref<CanvasCabin> ref(s);
  s->goldTxt = CornerCoins(kit, t);
  TopBar(kit, s);
  SettingTile(kit, t, [ref] {
    if (ref) ref->OnClickSetting();
  });

  // The verdict list, narrow on the right: the player stands in the middle of the view.
  // Ten rows show at a time (a dress or a top and a bottom): the card is cut to them, and a column lays out only
  // the shown rows, so the hidden ones leave no gap.
  constexpr float kRowPitch = 88.0f, kShownRows = 10;
  const float cardHeight = 150.0f + kRowPitch * kShownRows;
  vesk::Image* list = Card(kit, "OutfitList", t, {400, cardHeight}, {0, 0}, {1, 1, 1, 0.92f});
  list->raycastTarget = false;
  Hang(list->gameObject(), anchor::kRight, {-24, -40});
  Caption("Heading", list->transform(), "Outfit check", {370, 70}, {0, cardHeight / 2 - 50}, 42, palette::kPlum, true);
  vesk::GameObject* column = Node("Rows", list->transform(), {370, kRowPitch * kShownRows}, {0, -40});
  auto* stack = column->AddComponent<vesk::VerticalLayoutGroup>();
  stack->spacing = kRowPitch - 84.0f;
  stack->childAlignment = vesk::TextAnchor::UpperCenter;
  for (size_t i = 0; i < std::size(kRows); ++i) {
    const CabinRow& r = kRows[i];
    vesk::GameObject* row = Node(r.object, column->transform(), {370, 84}, {});
    Caption("Label", row->transform(), r.label, {190, 60}, {-85, 0}, 34, palette::kInk, true)->alignment =
        vesk::TextAnchor::MiddleLeft;
    s->*r.group = row;
    s->*r.perfect = Marker(kit, row->transform(), "Perfect", "PERFECT", kPerfect);
    s->*r.notBad = Marker(kit, row->transform(), "NotBad", "NOT BAD", kNotBad);
    s->*r.empty = Marker(kit, row->transform(), "Empty", "EMPTY", kEmpty);
    row->SetActive(false);
  }

  Pill(kit, "ExitButton", t, "BACK TO SHOP", {560, 140}, {0, -820}, palette::kRose, [ref] {
    if (ref) ref->OnExitClick();
  });
  return s;
}

template <class SalonScreen>
static SalonScreen* BuildSalon(const Kit& kit, vesk::Transform* uiRoot, const char* name, const char* heading,
                               const char* const (&colours)[10], void (SalonScreen::*pick)(const std::string&)) {
  auto* s = ScreenRoot<SalonScreen>(name, uiRoot);
  vesk::Transform* t = s->transform();
  vesk::Ref<SalonScreen> ref(s);
  TopBar(kit, s);
  vesk::Image* banner = Card(kit, "Heading", t, {560, 100}, {0, -280}, palette::kRose);
  banner->raycastTarget = false;
  Caption("Text", banner->transform(), heading, {520, 84}, {}, 50, palette::kWhite, true);
  Swatches(kit, t, colours, [ref, pick](const std::string& hex) {
    if (SalonScreen* sl = ref.get()) (sl->*pick)(hex);
  });
  Pill(kit, "CloseButton", t, "DONE", {420, 130}, {0, -860}, palette::kPlum, [ref] {
    if (ref) ref->OnClickClose();
  });
  return s;
}

CanvasHairSalon* BuildHairSalon(const Kit& kit, vesk::Transform* uiRoot) {
  // The colour table binds to a reference to an array of ten, so a table of another length is a
  // compile error.
  return BuildSalon<CanvasHairSalon>(kit, uiRoot, "CanvasHairSalon", "Hair colour", kHairColours,
                                     &CanvasHairSalon::OnClickHairColor);
}

CanvasSkinSalon* BuildSkinSalon(const Kit& kit, vesk::Transform* uiRoot) {
  return BuildSalon<CanvasSkinSalon>(kit, uiRoot, "CanvasSkinSalon", "Skin tone", kSkinColours,
                                     &CanvasSkinSalon::OnClickSkinColor);
}

}  // namespace layout
