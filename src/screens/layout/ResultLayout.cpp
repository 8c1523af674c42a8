// The leaderboard (a card of ranked rows over the stage) and the end screen (side drapes framing the
// podium, the coins, and the reward card with the multiplier bar at the bottom).

#include <string>

#include "screens/CanvasEnd.h"
#include "screens/CanvasLeaderBoard.h"
#include "screens/layout/LevelLoopScreens.h"
#include "screens/layout/Palette.h"

namespace layout {

CanvasLeaderBoard* BuildLeaderBoard(const Kit& kit, vesk::Transform* uiRoot) {
  auto* s = ScreenRoot<CanvasLeaderBoard>("CanvasLeaderBoard", uiRoot);
  vesk::Transform* t = s->transform();
  vesk::Ref<CanvasLeaderBoard> ref(s);
  Shade(t, {0.20f, 0.08f, 0.24f, 0.55f});
  vesk::Image* card = Card(kit, "Board", t, {960, 1420}, {0, 90}, palette::kCream);
  vesk::Image* head = Card(kit, "Header", card->transform(), {700, 130}, {0, 640}, palette::kRose);
  head->raycastTarget = false;
  Caption("Title", head->transform(), "RESULTS", {660, 110}, {}, 70, palette::kWhite, true);
  Caption("ColStars", card->transform(), glyph::kStar, {120, 50}, {150, 545}, 40, palette::kPlum, true);
  Caption("ColCoins", card->transform(), "$", {160, 50}, {330, 545}, 40, palette::kPlum, true);
  const float rowH = 132;
  for (int i = 0; i < kLeaderBoardRows; ++i) {
    const float y = 450.0f - rowH * static_cast<float>(i);
    vesk::Image* row = Card(kit, "Row" + std::to_string(i + 1), card->transform(), {880, 116}, {0, y},
                            i % 2 ? palette::kWhite : palette::kBlush);
    row->raycastTarget = false;
    vesk::Image* badge = Dot(kit, "PlaceBadge", row->transform(), 88, {-370, 0},
                             i == 0 ? palette::kGold : (i < 3 ? palette::kLilac : vesk::Color{0.92f, 0.90f, 0.94f, 1}));
    (void)badge;
    s->placeList.push_back(Caption("placeTxt", row->transform(), std::to_string(i + 1), {80, 80}, {-370, 0}, 44,
                                   palette::kInk, true));
    vesk::Text* name = Caption("nameTxt", row->transform(), "", {400, 80}, {-90, 0}, 44, palette::kInk, true);
    name->alignment = vesk::TextAnchor::MiddleLeft;
    s->nameList.push_back(name);
    s->startList.push_back(Caption("starTxt", row->transform(), "0", {120, 80}, {150, 0}, 44, palette::kPlum, true));
    s->coinList.push_back(Caption("coinTxt", row->transform(), "0", {160, 80}, {330, 0}, 44, {0.72f, 0.50f, 0.05f, 1}, true));
  }
  Pill(kit, "NextButton", t, "NEXT", {460, 140}, {0, -800}, palette::kRose, [ref] {
    if (ref) ref->OnClickNext();
  });
  return s;
}

CanvasEnd* BuildEnd(const Kit& kit, vesk::Transform* uiRoot) {
  auto* s = ScreenRoot<CanvasEnd>("CanvasEnd", uiRoot);
  vesk::Transform* t = s->transform();
  vesk::Ref<CanvasEnd> ref(s);

  // Side drapes hinged at the screen edges: they swing open and frame the podium.
  auto drape = [&](const char* name, vesk::Vector2 a, float x) {
    vesk::Image* d = vesk::ui::CreateImage(name, t, {200, 1920}, {}, palette::kCurtain);
    vesk::RectTransform* rt = vesk::ui::RectOf(d->gameObject());
    rt->SetAnchorMin({a.x, 0});
    rt->SetAnchorMax({a.x, 1});
    rt->SetPivot({a.x, 0.5f});
    rt->SetSizeDelta({200, 0});
    rt->SetAnchoredPosition({x, 0});
    d->raycastTarget = false;
    return d->transform();
  };
  s->curtainLeft = drape("CurtainLeft", {0, 0.5f}, 0);
  s->curtainRight = drape("CurtainRight", {1, 0.5f}, 0);
  vesk::Image* valance = vesk::ui::CreateImage("Valance", t, {1080, 90}, {}, {0.50f, 0.05f, 0.13f, 1});
  valance->raycastTarget = false;
  Hang(valance->gameObject(), anchor::kTop, {0, 0});

  s->goldTxt = CoinPill(kit, t, {});
  Hang(s->goldTxt->transform()->parent()->gameObject(), anchor::kTopLeft, {40, -110});

  // The reward card.
  vesk::Image* panel = Card(kit, "RewardPanel", t, {940, 780}, {0, -500}, palette::kCream);
  s->main_ = panel->gameObject();
  vesk::Transform* p = panel->transform();
  Caption("Title", p, "YOUR REWARD", {800, 90}, {0, 320}, 58, palette::kPlum, true);
  Dot(kit, "Coin", p, 70, {-90, 225}, palette::kGold);
  s->rwTxt = Caption("rwTxt", p, "0", {220, 90}, {40, 225}, 64, {0.72f, 0.50f, 0.05f, 1}, true);

  // Multiplier bar: five fifths of the arrow's travel, x3 in the middle.
  vesk::GameObject* bar = Node("MultiplierBar", p, {2 * s->range, 90}, {0, 40});
  const char* labels[] = {"x1.5", "x2", "x3", "x2", "x1.5"};
  const vesk::Color fills[] = {palette::kLilac, palette::kMint, palette::kRose, palette::kMint, palette::kLilac};
  const float seg = 2 * s->range / 5;
  for (int i = 0; i < 5; ++i) {
    vesk::Image* cell = vesk::ui::CreateImage(std::string("Zone") + labels[i], bar->transform(), {seg - 6, 90},
                                              {-2 * seg + seg * static_cast<float>(i), 0}, fills[i]);
    cell->sprite = kit.round;
    cell->raycastTarget = false;
    Caption("Text", cell->transform(), labels[i], {seg - 16, 70}, {}, 40, palette::kWhite, true);
  }
  vesk::Image* arrow = vesk::ui::CreateImage("Arrow", bar->transform(), {64, 70}, {0, 80}, palette::kPlum);
  arrow->sprite = kit.arrow;
  arrow->raycastTarget = false;
  arrow->transform()->SetLocalRotation(vesk::Quaternion::Euler(0, 0, -90));  // pointing down at the bar
  s->arrow = vesk::ui::RectOf(arrow->gameObject());

  s->bonusBtn = Pill(kit, "BonusButton", p, "", {600, 150}, {0, -120}, palette::kRose, [ref] {
    if (ref) ref->OnClickBonus();
  });
  Caption("AdMark", s->bonusBtn->transform(), std::string(glyph::kPlay) + " CLAIM", {300, 80}, {-120, 0}, 52,
          palette::kWhite, true);
  s->bonusRwTxt = Caption("bonusRwTxt", s->bonusBtn->transform(), "0", {220, 90}, {150, 0}, 60, palette::kGold, true);
  s->noTksBtn = Pill(kit, "NoThanksButton", p, "No, thanks", {380, 100}, {0, -290}, palette::kLilac, [ref] {
    if (ref) ref->OnClickNoTks();
  }, palette::kPlum);
  s->main_->SetActive(false);
  return s;
}

}  // namespace layout
