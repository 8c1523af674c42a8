// The rating screen over the catwalk: coins, theme and settings on top, skip under settings, the pose
// tab and its list in the lower middle, the five stars at the bottom, and the flash overlay.

#include <string>

#include "screens/CanvasRatePerformance.h"
#include "screens/layout/LevelLoopScreens.h"
#include "screens/layout/Palette.h"

namespace layout {

CanvasRatePerformance* BuildRatePerformance(const Kit& kit, vesk::Transform* uiRoot) {
  auto* s = ScreenRoot<CanvasRatePerformance>("CanvasRatePerformance", uiRoot);
  vesk::Transform* t = s->transform();
  vesk::Ref<CanvasRatePerformance> ref(s);

  s->goldTxt = CornerCoins(kit, t);
  vesk::Image* icon = nullptr;
  vesk::Text* name = nullptr;
  TopThemeBadge(kit, t, &icon, &name);
  s->iconTheme = icon;
  s->themeTxt = name;
  SettingTile(kit, t, [ref] {
    if (ref) ref->OnClickSetting();
  });
  auto onSkip = [ref] {
    if (ref) ref->OnClickSkip();
  };
  vesk::Button* skip = Pill(kit, "SkipButton", t, "SKIP " + std::string(glyph::kPlay), {240, 110}, {}, palette::kLilac,
                            onSkip, palette::kPlum);
  Hang(skip->gameObject(), anchor::kTopRight, {-40, -320});
  s->skipBtn = skip->gameObject();
  s->spawnEmoPos = Node("SpawnEmoPos", t, {10, 10}, {0, 120})->transform();

  // Poses: a tab and the list it opens.
  vesk::Button* tab = Pill(kit, "AnimTabButton", t, "POSE", {260, 110}, {}, {0.58f, 0.44f, 0.88f, 1}, [ref] {
    if (ref) ref->OnClickAnimTab();
  });
  Hang(tab->gameObject(), anchor::kLeft, {40, -160});
  s->animTabBtn = tab->gameObject();
  s->selectedImg = Dot(kit, "selectedImg", tab->transform(), 34, {105, 30}, palette::kGold)->gameObject();
  s->selectedImg->SetActive(false);
  vesk::Image* table = Card(kit, "AnimTable", t, {1000, 250}, {0, -350}, palette::kCream);
  s->animTable = table->gameObject();
  const float poseStep = 168;
  for (size_t i = 0; i < std::size(kPoses); ++i) {
    const std::string pose = kPoses[i];
    vesk::Button* b = vesk::ui::CreateButton("Pose" + pose, table->transform(), {156, 156},
                                             {-380.0f + poseStep * static_cast<float>(i), 0});
    auto* img = b->GetComponent<vesk::Image>();
    img->sprite = kit.round;
    img->color = palette::kLilac;
    auto* item = b->gameObject()->AddComponent<AnimItem>();
    vesk::Image* bg = vesk::ui::CreateImage("bg", b->transform(), {156, 156}, {}, palette::kRose);
    bg->sprite = kit.round;
    bg->raycastTarget = false;
    bg->gameObject()->SetActive(false);
    item->bg = bg->gameObject();
    Caption("Caption", b->transform(), pose, {144, 60}, {}, 32, palette::kPlum, true);
    vesk::Ref<AnimItem> itemRef(item);
    b->onClick.AddListener([itemRef, pose] {
      if (itemRef) itemRef->OnClickAnim(pose);
    });
    s->listAnim.push_back(item);
  }
  Pill(kit, "CancelButton", table->transform(), glyph::kCross, {110, 110}, {440, 0}, palette::kPlum, [ref] {
    if (ref) ref->OnClickCancel();
  });
  s->animTable->SetActive(false);

  // Stars: grey buttons, each with its gold "on" star (the catwalk code shows this table per rival).
  vesk::Image* rate = Card(kit, "RateTable", t, {960, 240}, {0, -600}, {1, 1, 1, 0.94f});
  Caption("Prompt", rate->transform(), "Rate the look!", {600, 50}, {0, 90}, 36, palette::kPlum, true);
  for (int i = 0; i < 5; ++i) {
    vesk::Button* star = vesk::ui::CreateButton("Star" + std::to_string(i + 1), rate->transform(), {150, 150},
                                                {-340.0f + 170.0f * static_cast<float>(i), -20});
    auto* img = star->GetComponent<vesk::Image>();
    img->sprite = kit.star;
    img->color = {0.85f, 0.82f, 0.88f, 1};
    vesk::Image* on = vesk::ui::CreateImage("On", star->transform(), {150, 150}, {}, palette::kGold);
    on->sprite = kit.star;
    on->raycastTarget = false;
    on->gameObject()->SetActive(false);
    s->starOns.push_back(on->gameObject());
    star->onClick.AddListener([ref, i] {
      if (ref) ref->OnBtnClickStar(i);
    });
  }
  s->rateTable = rate->gameObject();
  s->rateTable->SetActive(false);

  // The camera flash: a soft round glow high over the stage, never in the way of a press. It stays well under
  // a quarter of the screen and below full white, so the quick photo rhythm is no photosensitivity hazard.
  vesk::Image* flash = Dot(kit, "WhitePanel", t, CanvasRatePerformance::kFlashDiameter, {0, 520},
                           {1, 1, 1, CanvasRatePerformance::kFlashAlpha});
  flash->raycastTarget = false;
  s->whitePanel = flash->gameObject();
  s->whitePanel->SetActive(false);
  return s;
}

}  // namespace layout
