// The shopping HUD: coins, the count-down and settings on top, the theme under the count-down, the cabin
// and podium buttons at the sides (clear of the joystick at the bottom), and the podium's yes/no panel.

#include "screens/CanvasGameplay.h"
#include "screens/layout/LevelLoopScreens.h"
#include "screens/layout/Palette.h"

namespace layout {

CanvasGameplay* BuildGameplay(const Kit& kit, vesk::Transform* uiRoot) {
  auto* s = ScreenRoot<CanvasGameplay>("CanvasGameplay", uiRoot);
  vesk::Transform* t = s->transform();
  s->cvGroup = s->gameObject()->AddComponent<vesk::CanvasGroup>();
  vesk::Ref<CanvasGameplay> ref(s);

  s->goldTxt = CornerCoins(kit, t);
  vesk::Image* timer = Card(kit, "TimerPill", t, {260, 120}, {}, palette::kPlum);
  timer->raycastTarget = false;
  Hang(timer->gameObject(), anchor::kTop, {0, -34});
  s->timerText = Caption("timerText", timer->transform(), "0", {230, 104}, {}, 76, palette::kWhite, true);
  SettingTile(kit, t, [ref] {
    if (ref) ref->OnClickSetting();
  });
  vesk::Image* icon = nullptr;
  vesk::Text* name = nullptr;
  TopThemeBadge(kit, t, &icon, &name);
  s->iconTheme = icon;
  s->themeTxt = name;

  vesk::Button* cabin = Tile(kit, "CabinButton", t, glyph::kSmile, "CABIN", 170, {}, {0.36f, 0.60f, 0.92f, 1}, [ref] {
    if (ref) ref->OnCabinClick();
  });
  Hang(cabin->gameObject(), anchor::kLeft, {40, 80});
  s->cabinBtn = cabin->gameObject();
  vesk::Button* podium = Tile(kit, "ShowcaseButton", t, glyph::kFlag, "PODIUM", 170, {}, palette::kRose, [ref] {
    if (ref) ref->OnClickShowcase();
  });
  Hang(podium->gameObject(), anchor::kRight, {-40, 80});
  s->showcaseBtn = podium->gameObject();
  s->showcaseBtn->SetActive(false);

  // The podium's confirmation: a shade that swallows presses, a card, two answers side by side.
  vesk::GameObject* popup = Node("ShowcasePopup", t, {1080, 1920});
  vesk::ui::RectOf(popup)->Stretch();
  Shade(popup->transform(), palette::kShade);
  vesk::Image* card = Card(kit, "Card", popup->transform(), {860, 640}, {0, 40}, palette::kCream);
  Caption("Title", card->transform(), "Ready for the show?", {780, 110}, {0, 210}, 64, palette::kPlum, true);
  vesk::Text* body = Caption("Body", card->transform(), "End shopping now and walk the runway with your outfit.",
                             {760, 170}, {0, 50}, 42, palette::kInk);
  body->wrap = true;
  Pill(kit, "YesButton", card->transform(), "YES", {340, 140}, {-190, -200}, palette::kRose, [ref] {
    if (ref) ref->OnClickYesNo(true);
  });
  Pill(kit, "NoButton", card->transform(), "NO", {340, 140}, {190, -200}, palette::kLilac, [ref] {
    if (ref) ref->OnClickYesNo(false);
  }, palette::kPlum);
  s->showcasePopup = popup;
  popup->SetActive(false);
  return s;
}

}  // namespace layout
