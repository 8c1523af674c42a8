#include "screens/layout/Widgets.h"

#include <algorithm>

#include "screens/layout/Palette.h"

namespace layout {

using vesk::Vector2;

Kit Kit::Make() {
  const vesk::Color w = vesk::Color::white();
  Kit k;
  k.round = vesk::Sprite::Solid(w, 128, 128, vesk::SpriteShape::RoundedRectangle, "LoopRound");
  k.circle = vesk::Sprite::Solid(w, 128, 128, vesk::SpriteShape::Circle, "LoopCircle");
  k.star = vesk::Sprite::Solid(w, 128, 128, vesk::SpriteShape::Star, "LoopStar");
  k.arrow = vesk::Sprite::Solid(w, 128, 128, vesk::SpriteShape::Arrow, "LoopArrow");
  k.ring = vesk::Sprite::Solid(w, 128, 128, vesk::SpriteShape::Ring, "LoopRing");
  return k;
}

void Hang(vesk::GameObject* go, Vector2 a, Vector2 pos) {
  vesk::RectTransform* rt = vesk::ui::RectOf(go);
  if (!rt) return;
  rt->SetAnchorMin(a);
  rt->SetAnchorMax(a);
  rt->SetPivot(a);
  rt->SetAnchoredPosition(pos);
}

vesk::GameObject* Node(const std::string& name, vesk::Transform* parent, Vector2 size, Vector2 pos) {
  return vesk::ui::CreateElement(name, parent, size, pos);
}

vesk::GameObject* FullScreen(const std::string& name, vesk::Transform* parent) {
  vesk::GameObject* go = vesk::ui::CreateElement(name, parent);
  vesk::ui::RectOf(go)->Stretch();
  return go;
}

vesk::Image* Shade(vesk::Transform* parent, vesk::Color color, const std::string& name) {
  vesk::Image* img = vesk::ui::CreateImage(name, parent, {1080, 1920}, {}, color);
  vesk::ui::RectOf(img->gameObject())->Stretch();
  return img;
}

vesk::Image* Panel(const std::string& name, vesk::Transform* parent, Vector2 size, Vector2 pos, vesk::Color color) {
  return vesk::ui::CreateImage(name, parent, size, pos, color);
}

// Rounded: the kit's round sprite, sliced so the corners keep their radius at any size.
static void Round(const Kit& kit, vesk::Image* img) {
  img->sprite = kit.round;
  img->type = vesk::Image::Type::Sliced;
}

vesk::Image* Card(const Kit& kit, const std::string& name, vesk::Transform* parent, Vector2 size, Vector2 pos,
                  vesk::Color color) {
  vesk::Image* img = vesk::ui::CreateImage(name, parent, size, pos, color);
  Round(kit, img);
  return img;
}

vesk::Image* Dot(const Kit& kit, const std::string& name, vesk::Transform* parent, float diameter, Vector2 pos,
                 vesk::Color color) {
  vesk::Image* img = vesk::ui::CreateImage(name, parent, {diameter, diameter}, pos, color);
  img->sprite = kit.circle;
  img->raycastTarget = false;
  return img;
}

vesk::Text* Label(const std::string& name, vesk::Transform* parent, const std::string& text, Vector2 size, Vector2 pos,
                  int fontSize, vesk::Color color, bool bold) {
  vesk::Text* t = vesk::ui::CreateText(name, parent, text, size, pos);
  t->fontSize = fontSize;
  t->color = color;
  t->SetBold(bold);
  t->alignment = vesk::TextAnchor::MiddleCenter;
  return t;
}

vesk::Text* Caption(const std::string& name, vesk::Transform* parent, const std::string& text, Vector2 size,
                    Vector2 pos, int fontSize, vesk::Color color, bool bold) {
  vesk::Text* t = Label(name, parent, text, size, pos, fontSize, color, bold);
  t->raycastTarget = false;
  // Long names and big numbers shrink instead of spilling out of their card.
  t->bestFit = true;
  t->maxSize = fontSize;
  t->minSize = std::max(10, fontSize / 2);
  return t;
}

// A button of `color`, wired to `onClick`; its caption comes from the caller.
static vesk::Button* ColouredButton(const std::string& name, vesk::Transform* parent, Vector2 size, Vector2 pos,
                                    vesk::Color color, std::function<void()> onClick) {
  vesk::Button* b = vesk::ui::CreateButton(name, parent, size, pos);
  if (auto* img = b->GetComponent<vesk::Image>()) img->color = color;
  if (onClick) b->onClick.AddListener(std::move(onClick));
  return b;
}

vesk::Button* CaptionButton(const std::string& name, vesk::Transform* parent, const std::string& caption, Vector2 size,
                            Vector2 pos, vesk::Color color, std::function<void()> onClick) {
  vesk::Button* b = ColouredButton(name, parent, size, pos, color, std::move(onClick));
  Label("Caption", b->transform(), caption, {size.x - 24, size.y - 12}, {}, static_cast<int>(size.y * 0.42f),
        palette::kWhite, true);
  return b;
}

vesk::Button* Pill(const Kit& kit, const std::string& name, vesk::Transform* parent, const std::string& caption,
                   Vector2 size, Vector2 pos, vesk::Color color, std::function<void()> onClick, vesk::Color textColor) {
  vesk::Button* b = ColouredButton(name, parent, size, pos, color, std::move(onClick));
  Round(kit, b->GetComponent<vesk::Image>());
  Caption("Caption", b->transform(), caption, {size.x - 36, size.y - 20}, {}, static_cast<int>(size.y * 0.40f),
          textColor, true);
  return b;
}

vesk::Button* Tile(const Kit& kit, const std::string& name, vesk::Transform* parent, const std::string& glyph,
                   const std::string& label, float side, Vector2 pos, vesk::Color color,
                   std::function<void()> onClick) {
  vesk::Button* b = ColouredButton(name, parent, {side, side}, pos, color, std::move(onClick));
  Round(kit, b->GetComponent<vesk::Image>());
  Caption("Glyph", b->transform(), glyph, {side - 24, side * 0.55f}, {0, side * 0.12f}, static_cast<int>(side * 0.42f),
          palette::kWhite, true);
  Caption("Label", b->transform(), label, {side - 16, side * 0.28f}, {0, -side * 0.32f}, static_cast<int>(side * 0.17f),
          palette::kWhite, true);
  return b;
}

vesk::GameObject* RedDot(const Kit& kit, vesk::Transform* host, float hostSide) {
  vesk::Image* dot = Dot(kit, "RedDot", host, hostSide * 0.26f, {hostSide * 0.40f, hostSide * 0.40f},
                         {0.92f, 0.20f, 0.28f, 1});
  return dot->gameObject();
}

vesk::Text* CoinPill(const Kit& kit, vesk::Transform* parent, Vector2 pos) {
  vesk::Image* pill = Card(kit, "CoinPill", parent, {300, 96}, pos, {1, 1, 1, 0.92f});
  pill->raycastTarget = false;
  Dot(kit, "Coin", pill->transform(), 72, {-104, 0}, palette::kGold);
  Caption("CoinMark", pill->transform(), "$", {60, 60}, {-104, 0}, 44, {0.60f, 0.42f, 0.05f, 1}, true);
  return Caption("goldTxt", pill->transform(), "0", {190, 80}, {36, 0}, 50, palette::kPlum, true);
}

void ThemeBadge(const Kit& kit, vesk::Transform* parent, Vector2 pos, Vector2 size, vesk::Image** icon,
                vesk::Text** name, int fontSize) {
  vesk::Image* card = Card(kit, "ThemeBadge", parent, size, pos, {1, 1, 1, 0.92f});
  card->raycastTarget = false;
  const float pic = size.y - 20;
  vesk::Image* img = vesk::ui::CreateImage("iconTheme", card->transform(), {pic, pic}, {-size.x / 2 + 10 + pic / 2, 0},
                                           palette::kWhite);
  img->preserveAspect = true;
  img->raycastTarget = false;
  *icon = img;
  *name = Caption("themeTxt", card->transform(), "THEME", {size.x - pic - 50, size.y - 16}, {pic / 2 + 10, 0}, fontSize,
                  palette::kPlum, true);
}

vesk::Text* CornerCoins(const Kit& kit, vesk::Transform* screen) {
  vesk::Text* coins = CoinPill(kit, screen, {});
  Hang(coins->transform()->parent()->gameObject(), anchor::kTopLeft, {40, -40});
  return coins;
}

void TopThemeBadge(const Kit& kit, vesk::Transform* screen, vesk::Image** icon, vesk::Text** name) {
  ThemeBadge(kit, screen, {}, {520, 110}, icon, name);
  Hang((*icon)->transform()->parent()->gameObject(), anchor::kTop, {0, -176});
}

vesk::Button* SettingTile(const Kit& kit, vesk::Transform* screen, std::function<void()> onClick, float drop) {
  vesk::Button* setting =
      Tile(kit, "SettingButton", screen, glyph::kGear, "", 120, {}, palette::kPlum, std::move(onClick));
  Hang(setting->gameObject(), anchor::kTopRight, {-40, -drop});
  return setting;
}

vesk::Image* ProgressBar(const std::string& name, vesk::Transform* parent, Vector2 size, Vector2 pos) {
  vesk::Image* back = Panel(name, parent, size, pos, {1, 1, 1, 0.55f});
  vesk::Image* fill = Panel("Fill", back->transform(), {size.x - 12, size.y - 12}, {}, palette::kRose);
  fill->type = vesk::Image::Type::Filled;
  fill->fillMethod = vesk::Image::FillMethod::Horizontal;
  fill->SetFillAmount(0);
  return fill;
}

vesk::Animator* Animate(vesk::GameObject* go, const std::string& name, std::initializer_list<const char*> states) {
  auto builder = vesk::AnimatorController::Build(name);
  for (const char* s : states) builder.State(s, 1.0f, true);
  if (states.size()) builder.Default(*states.begin());
  return go->AddComponent<vesk::Animator>(builder.Done());
}

}  // namespace layout
