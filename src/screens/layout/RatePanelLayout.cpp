// The rating panel: a sheet at the bottom of the screen over a dimmed backdrop.

#include <string>

#include "engagement/ButtonScale.h"
#include "engagement/RateManager.h"
#include "screens/layout/Palette.h"
#include "screens/layout/RewardLayout.h"

namespace layout {

namespace {
constexpr vesk::Color kStarOff{0.85f, 0.82f, 0.88f, 1};
constexpr vesk::Color kSubmitGreen{0.22f, 0.68f, 0.42f, 1};
constexpr vesk::Color kSubmitGray{0.70f, 0.70f, 0.74f, 1};
}  // namespace

Orri::Rate::RateManager* BuildRatePanel(const Kit& kit, vesk::Transform* uiRoot) {
  vesk::GameObject* root = vesk::ui::CreateElement("RatePanel", uiRoot, {1080, 1920});
  vesk::ui::RectOf(root)->Stretch();
  // Built before the component so its Awake sees the resting positions.
  vesk::GameObject* panel = vesk::ui::CreateElement("Panel", root->transform(), {1080, 1920});
  vesk::ui::RectOf(panel)->Stretch();
  auto* group = panel->AddComponent<vesk::CanvasGroup>();
  vesk::Image* shade = Shade(panel->transform(), palette::kShade, "Backdrop");
  auto* backdrop = shade->gameObject()->AddComponent<vesk::Button>();
  backdrop->transition = vesk::Selectable::Transition::None;

  vesk::Image* sheet = Card(kit, "Container", panel->transform(), {1040, 852}, {0, -960 + 426 + 20}, palette::kCream);
  vesk::Transform* c = sheet->transform();
  vesk::Text* title = Caption("Title", c, "ENJOYING VESK RUNWAY?", {960, 100}, {0, 330}, 60, palette::kPlum, true);
  Caption("Question", title->transform(), "Tap a star to rate the show", {900, 60}, {0, -80}, 38, palette::kInk);

  vesk::GameObject* row = Node("StarRow", c, {900, 170}, {0, 90});
  vesk::GameObject* top = Node("TopPoint", c, {10, 10}, {0, 300});
  std::array<vesk::Ref<vesk::GameObject>, 5> lit;
  std::array<vesk::Button*, 5> stars{};
  for (int i = 0; i < 5; ++i) {
    vesk::Button* b = vesk::ui::CreateButton("Star" + std::to_string(i + 1), row->transform(), {150, 150},
                                             {-340.0f + 170.0f * i, 0});
    auto* img = b->GetComponent<vesk::Image>();
    img->sprite = kit.star;
    img->color = kStarOff;
    vesk::Image* on = vesk::ui::CreateImage("StarOn", b->transform(), {150, 150}, {}, palette::kGold);
    on->sprite = kit.star;
    on->raycastTarget = false;
    on->gameObject()->SetActive(false);
    lit[i] = on->gameObject();
    b->gameObject()->AddComponent<Orri::Rate::ButtonScale>();
    stars[i] = b;
  }

  vesk::Image* feedback = Card(kit, "Feedback", c, {940, 300}, {0, -90}, palette::kBlush);
  feedback->raycastTarget = false;
  Caption("Prompt", feedback->transform(), "What would make the show better?", {880, 70}, {0, 80}, 40, palette::kPlum,
          true);
  Caption("Hint", feedback->transform(), "Thank you! We read every note and keep improving.", {880, 120}, {0, -40}, 34,
          palette::kInk);
  feedback->transform()->SetLocalScale(vesk::Vector3::zero());

  vesk::Button* submit = vesk::ui::CreateButton("SubmitButton", c, {420, 120}, {-230, -320});
  submit->GetComponent<vesk::Image>()->color = {0, 0, 0, 0};
  vesk::Image* gray = Card(kit, "SubmitGray", submit->transform(), {420, 120}, {}, kSubmitGray);
  gray->raycastTarget = false;
  vesk::Image* green = Card(kit, "SubmitGreen", submit->transform(), {420, 120}, {}, kSubmitGreen);
  green->raycastTarget = false;
  green->gameObject()->SetActive(false);
  Caption("Caption", submit->transform(), "SUBMIT", {400, 100}, {}, 48, palette::kWhite, true);
  submit->gameObject()->AddComponent<Orri::Rate::ButtonScale>();
  vesk::Button* later = Pill(kit, "LaterButton", c, "LATER", {420, 120}, {230, -320}, palette::kLilac, nullptr,
                             palette::kPlum);
  later->gameObject()->AddComponent<Orri::Rate::ButtonScale>();
  panel->SetActive(false);

  auto* rate = root->AddComponent<Orri::Rate::RateManager>();
  rate->starsOn = lit;
  rate->starRow = vesk::ui::RectOf(row);
  rate->topPoint = vesk::ui::RectOf(top);
  rate->feedbackObj = feedback->gameObject();
  rate->titleObject = title->gameObject();
  rate->container = vesk::ui::RectOf(sheet->gameObject());
  rate->canvas = panel;
  rate->canvasGroup = group;
  rate->btnBackdrop = backdrop;
  rate->objSubmitGray = gray->gameObject();
  rate->objSubmitGreen = green->gameObject();
  rate->Awake();  // the component was added before its fields: take the resting positions now

  vesk::Ref<Orri::Rate::RateManager> ref(rate);
  for (int i = 0; i < 5; ++i)
    stars[i]->onClick.AddListener([ref, i] {
      if (ref) ref->OnStarClick(i);
    });
  // Submit counts once a star is lit; it then closes the panel (the rating itself is already taken).
  submit->onClick.AddListener([ref] {
    Orri::Rate::RateManager* r = ref.get();
    if (r && r->objSubmitGreen && r->objSubmitGreen->activeSelf()) r->HidePopup();
  });
  later->onClick.AddListener([ref] {
    if (Orri::Rate::RateManager* r = ref.get()) {
      r->OnClickLater();
      r->HidePopup();
    }
  });
  return rate;
}

}  // namespace layout
