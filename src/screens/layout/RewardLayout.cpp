// The reward screens: the seven-day calendar with its congratulation panel, and the online gift with its
// picture, the ten-step track and the count-down.

#include <string>

#include "screens/CanvasDailyReward.h"
#include "screens/CanvasOnlineRw.h"
#include "screens/layout/LevelLoopScreens.h"
#include "screens/layout/Palette.h"
#include "screens/layout/RewardLayout.h"

namespace layout {

namespace {

constexpr vesk::Color kTileColour{1.00f, 0.93f, 0.96f, 1};
constexpr vesk::Color kBigTile{0.99f, 0.88f, 0.70f, 1};
constexpr vesk::Color kGiftColours[] = {{0.93f, 0.36f, 0.56f, 1}, {0.36f, 0.60f, 0.92f, 1}, {0.22f, 0.68f, 0.62f, 1},
                                       {0.58f, 0.44f, 0.88f, 1}, {0.98f, 0.52f, 0.45f, 1}, {0.95f, 0.64f, 0.22f, 1},
                                       {0.30f, 0.72f, 0.38f, 1}, {0.80f, 0.30f, 0.72f, 1}, {0.20f, 0.50f, 0.70f, 1},
                                       {0.85f, 0.25f, 0.30f, 1}};

std::string RowText(const RewardRow& row) {
  const size_t n = row.items.size();
  return "+" + std::to_string(row.coins) + " coins, " + std::to_string(n) + (n == 1 ? " item" : " items");
}

vesk::Image* CheckMark(const Kit& kit, const std::string& name, vesk::Transform* parent, float d, vesk::Vector2 pos) {
  vesk::Image* dot = Dot(kit, name, parent, d, pos, palette::kMint);
  dot->raycastTarget = false;
  Caption("Tick", dot->transform(), glyph::kTick, {d, d}, {}, static_cast<int>(d * 0.7f), palette::kPlum, true);
  return dot;
}

void DayTile(const Kit& kit, CanvasDailyReward* s, vesk::Transform* parent, int i, vesk::Vector2 size, vesk::Vector2 pos) {
  vesk::Image* tile = Card(kit, "Day" + std::to_string(i + 1), parent, size, pos, i == 6 ? kBigTile : kTileColour);
  tile->raycastTarget = false;
  vesk::Transform* t = tile->transform();
  auto* item = tile->gameObject()->AddComponent<DayItem>();
  const float top = size.y / 2;
  Caption("DayLabel", t, "DAY " + std::to_string(i + 1), {size.x - 20, 56}, {0, top - 40}, 40, palette::kPlum, true);
  vesk::Image* gift = Dot(kit, "Gift", t, 90, {0, top - 120}, palette::kGold);
  gift->raycastTarget = false;
  Caption("Coins", t, RowText(CanvasDailyReward::GetDayRw(i)), {size.x - 20, 44}, {0, top - 196}, 30, palette::kInk);
  const vesk::Vector2 lower{0, -top + 48};
  vesk::Ref<CanvasDailyReward> ref(s);
  vesk::Button* claim = Pill(kit, "ClaimButton", t, "CLAIM", {size.x - 40, 76}, lower, palette::kRose, [ref, i] {
    if (ref) ref->OnClickClaim(i);
  });
  item->rwBtn = claim->gameObject();
  vesk::Image* received = Card(kit, "Received", t, {size.x - 40, 76}, lower, palette::kMint);
  received->raycastTarget = false;
  Caption("Caption", received->transform(), "RECEIVED", {size.x - 60, 60}, {}, 34, palette::kPlum, true);
  item->received = received->gameObject();
  vesk::GameObject* claimIn = Node("ClaimIn", t, {size.x - 40, 40}, {0, -top + 70});
  Caption("Caption", claimIn->transform(), "CLAIM IN", {size.x - 40, 36}, {}, 26, palette::kInk);
  item->claimin = claimIn;
  item->countDownTxt = Caption("countDownTxt", t, "00:00:00", {size.x - 40, 44}, {0, -top + 32}, 34, palette::kPlum, true);
  s->checkList[i] = CheckMark(kit, "Check", t, 64, {size.x / 2 - 30, top - 30})->gameObject();
  s->listDayItem[i] = item;
  item->DisableAll();
}

}  // namespace

CanvasDailyReward* BuildDailyReward(const Kit& kit, vesk::Transform* uiRoot) {
  auto* s = ScreenRoot<CanvasDailyReward>("CanvasDailyReward", uiRoot);
  vesk::Transform* t = s->transform();
  vesk::Ref<CanvasDailyReward> ref(s);
  auto close = [ref] {
    if (ref) ref->OnClickClose();
  };
  Shade(t, palette::kShade);

  // The calendar keeps clear of the lower third, where the movement joystick stays over the start screen.
  vesk::Image* main = Card(kit, "Main", t, {1000, 1280}, {0, 170}, palette::kCream);
  s->main_ = main->gameObject();
  vesk::Transform* m = main->transform();
  Caption("Title", m, "DAILY REWARD", {760, 110}, {0, 560}, 72, palette::kPlum, true);
  Caption("Subtitle", m, "Come back every day for a new gift", {900, 60}, {0, 480}, 38, palette::kInk);
  Pill(kit, "CloseButton", m, glyph::kCross, {110, 110}, {420, 560}, palette::kPlum, close);
  const vesk::Vector2 tile{290, 330};
  for (int i = 0; i < 6; ++i) {
    const int col = i % 3, row = i / 3;
    DayTile(kit, s, m, i, tile, {-305.0f + 305.0f * col, 270.0f - 345.0f * row});
  }
  DayTile(kit, s, m, 6, {900, 330}, {0, -425});

  vesk::Image* congrat = Card(kit, "Congrat", t, {940, 1000}, {0, 200}, palette::kCream);
  s->congrat = congrat->gameObject();
  vesk::Transform* c = congrat->transform();
  Caption("Title", c, "CONGRATULATIONS!", {880, 110}, {0, 400}, 68, palette::kRose, true);
  for (int i = 0; i < CanvasDailyReward::kDays; ++i) {
    vesk::GameObject* hold = Node("Congrat" + std::to_string(i + 1), c, {880, 560}, {0, 40});
    vesk::Image* burst = Dot(kit, "Burst", hold->transform(), 300, {0, 90}, palette::kGold);
    burst->raycastTarget = false;
    Caption("Day", burst->transform(), "DAY " + std::to_string(i + 1), {280, 90}, {}, 56, palette::kPlum, true);
    Caption("Reward", hold->transform(), RowText(CanvasDailyReward::GetDayRw(i)), {860, 70}, {0, -150}, 46,
            palette::kInk, true);
    s->listCongratHold[i] = hold;
    hold->SetActive(false);
  }
  Pill(kit, "CloseButton", c, "GREAT!", {380, 110}, {0, -390}, palette::kRose, close);
  congrat->gameObject()->SetActive(false);
  return s;
}

CanvasOnlineRw* BuildOnlineReward(const Kit& kit, vesk::Transform* uiRoot) {
  auto* s = ScreenRoot<CanvasOnlineRw>("CanvasOnlineRw", uiRoot);
  vesk::Transform* t = s->transform();
  vesk::Ref<CanvasOnlineRw> ref(s);
  Shade(t, palette::kShade);
  vesk::Image* card = Card(kit, "Card", t, {960, 1240}, {0, 60}, palette::kCream);
  vesk::Transform* c = card->transform();
  Caption("Title", c, "ONLINE GIFT", {880, 110}, {0, 540}, 72, palette::kPlum, true);
  Caption("Subtitle", c, "Stay in the show to unlock the next gift", {880, 60}, {0, 460}, 36, palette::kInk);
  for (int i = 0; i < CanvasOnlineRw::kSteps; ++i) {
    vesk::GameObject* pic = Node("Gift" + std::to_string(i + 1), c, {800, 520}, {0, 150});
    vesk::Image* box = Card(kit, "Box", pic->transform(), {340, 340}, {0, 60}, kGiftColours[i]);
    box->raycastTarget = false;
    Caption("Step", box->transform(), "GIFT " + std::to_string(i + 1), {320, 90}, {}, 58, palette::kWhite, true);
    Caption("Reward", pic->transform(), RowText(CanvasOnlineRw::RowFor(2 * (i + 1))), {780, 64}, {0, -170}, 42,
            palette::kInk, true);
    s->rwList[i] = pic;
    pic->SetActive(false);
  }
  // The ten steps as a track of dots; a check mark covers each claimed one.
  for (int i = 0; i < CanvasOnlineRw::kSteps; ++i) {
    const vesk::Vector2 pos{-378.0f + 84.0f * i, -170};
    vesk::Image* dot = Dot(kit, "Step" + std::to_string(i + 1), c, 64, pos, palette::kLilac);
    dot->raycastTarget = false;
    Caption("Number", dot->transform(), std::to_string(i + 1), {60, 60}, {}, 30, palette::kPlum, true);
    s->checkList[i] = CheckMark(kit, "Check" + std::to_string(i + 1), c, 64, pos)->gameObject();
  }
  vesk::GameObject* claimIn = Node("ClaimIn", c, {800, 160}, {0, -310});
  Caption("Caption", claimIn->transform(), "NEXT GIFT IN", {700, 56}, {0, 40}, 38, palette::kInk);
  s->countDownTxt = Caption("countDownTxt", claimIn->transform(), "00:00", {500, 90}, {0, -30}, 72, palette::kRose, true);
  s->claimIn = claimIn;
  vesk::Button* claim = Pill(kit, "ClaimButton", c, "CLAIM", {440, 130}, {0, -310}, palette::kRose, [ref] {
    if (ref) ref->OnClickReward();
  });
  s->rewardBtn = claim->gameObject();
  vesk::Image* receive = Card(kit, "Receive", c, {440, 130}, {0, -310}, palette::kMint);
  receive->raycastTarget = false;
  Caption("Caption", receive->transform(), "RECEIVED!", {420, 100}, {}, 52, palette::kPlum, true);
  s->receive = receive->gameObject();
  Pill(kit, "CloseButton", c, "CLOSE", {380, 110}, {0, -510}, palette::kPlum, [ref] {
    if (ref) ref->OnClickClose();
  });
  s->DisableAll();
  return s;
}

}  // namespace layout
