// The start screen: coins and settings on top, meta-game tiles in two side columns, the theme card and
// the count-down in the middle, the start / switch-theme button above the joystick area.

#include "screens/CanvasStart.h"
#include "screens/layout/LevelLoopScreens.h"
#include "screens/layout/Palette.h"

namespace layout {

namespace {
constexpr float kTile = 170;
constexpr vesk::Color kSky{0.36f, 0.60f, 0.92f, 1};
constexpr vesk::Color kTeal{0.22f, 0.68f, 0.62f, 1};
constexpr vesk::Color kCoral{0.98f, 0.52f, 0.45f, 1};
constexpr vesk::Color kAmber{0.95f, 0.64f, 0.22f, 1};
}  // namespace

CanvasStart* BuildStart(const Kit& kit, vesk::Transform* uiRoot) {
  auto* s = ScreenRoot<CanvasStart>("CanvasStart", uiRoot);
  vesk::Transform* t = s->transform();
  vesk::Ref<CanvasStart> ref(s);
  auto on = [ref](void (CanvasStart::*fn)()) {
    return [ref, fn] {
      if (CanvasStart* c = ref.get()) (c->*fn)();
    };
  };

  // Top bar.
  s->goldTxt = CornerCoins(kit, t);
  SettingTile(kit, t, on(&CanvasStart::OnClickSetting), 28);

  // Left column: rewards and wardrobe.
  vesk::Button* daily =
      Tile(kit, "DailyButton", t, glyph::kEnvelope, "DAILY", kTile, {}, kCoral, on(&CanvasStart::OnClickDaily));
  Hang(daily->gameObject(), anchor::kLeft, {40, 460});
  s->dailyBtn = daily->gameObject();
  s->dailyDot = RedDot(kit, daily->transform(), kTile);
  vesk::Button* online =
      Tile(kit, "OnlineButton", t, glyph::kSun, "ONLINE", kTile, {}, kAmber, on(&CanvasStart::OnClickOnline));
  Hang(online->gameObject(), anchor::kLeft, {40, 230});
  s->onlineBtn = online->gameObject();
  s->onlineDot = RedDot(kit, online->transform(), kTile);
  vesk::Image* cdBack = Card(kit, "OnlineTimer", online->transform(), {150, 44}, {0, -kTile / 2 - 28}, {1, 1, 1, 0.9f});
  cdBack->raycastTarget = false;
  s->onlineCdTxt = Caption("onlineCdTxt", cdBack->transform(), "00:00", {140, 40}, {}, 30, palette::kPlum, true);
  vesk::Button* inventory = Tile(kit, "InventoryButton", t, glyph::kScissors, "WARDROBE", kTile, {}, kSky,
                                 on(&CanvasStart::OnClickInventory));
  Hang(inventory->gameObject(), anchor::kLeft, {40, 0});
  vesk::Button* achievement = Tile(kit, "AchievementButton", t, glyph::kCrown, "AWARDS", kTile, {}, kTeal,
                                   on(&CanvasStart::OnClickAchievement));
  Hang(achievement->gameObject(), anchor::kLeft, {40, -230});
  s->achievementBtn = achievement->gameObject();

  // Right column: style ladder, customize, holiday event.
  vesk::Button* stylish = Tile(kit, "StylishButton", t, glyph::kStar, "STYLISH", kTile, {}, palette::kRose,
                               on(&CanvasStart::OnClickStylish));
  Hang(stylish->gameObject(), anchor::kRight, {-40, 460});
  s->stylishBtn = stylish->gameObject();
  s->stylishDot = RedDot(kit, stylish->transform(), kTile);
  vesk::Button* custom =
      Tile(kit, "CustomButton", t, glyph::kPencil, "CUSTOM", kTile, {}, palette::kViolet, on(&CanvasStart::OnClickCustom));
  Hang(custom->gameObject(), anchor::kRight, {-40, 230});
  s->customBtn = custom->gameObject();
  vesk::Button* event =
      Tile(kit, "EventButton", t, glyph::kSnowflake, "HOLIDAY", kTile, {}, kSky, on(&CanvasStart::OnClickEvent));
  Hang(event->gameObject(), anchor::kRight, {-40, 0});
  s->eventBtn = event->gameObject();

  // Theme card and count-down.
  vesk::Image* themeIcon = nullptr;
  vesk::Text* themeTxt = nullptr;
  ThemeBadge(kit, t, {0, 640}, {600, 170}, &themeIcon, &themeTxt, 60);
  s->themeIcon = themeIcon;
  s->themeTxt = themeTxt;
  vesk::Text* count = Caption("countDownTxt", t, "", {420, 360}, {0, 180}, 280, palette::kRose, true);
  s->countDownTxt = count;
  s->anim = Animate(count->gameObject(), "CountDown", {"Idle", "CountDown"});
  s->anim->SetEnabled(false);
  count->gameObject()->SetActive(false);

  // The start and switch-theme buttons share one place; only one shows at a time.
  s->startBtn = Pill(kit, "StartButton", t, "START", {560, 150}, {0, -330}, palette::kRose, on(&CanvasStart::OnClickStart));
  s->switchThemeBtn = Pill(kit, "SwitchThemeButton", t, std::string(glyph::kPlay) + " NEW THEME", {560, 150}, {0, -330},
                           palette::kViolet, on(&CanvasStart::OnClickSwitchTheme));
  s->switchThemeBtn->gameObject()->SetActive(false);
  return s;
}

}  // namespace layout
