/*
 * Builds the basic elements that screen layouts are composed of, each created under the parent it
 * is given. The button and the progress bar are put together from the label and panel builders, so
 * a change to those shows in both.
 */
#include "screens/layout/Widgets.h"

#include "screens/layout/Palette.h"

namespace layout {

vesk::GameObject* FullScreen(const std::string& name, vesk::Transform* parent) {
  vesk::GameObject* go = vesk::ui::CreateElement(name, parent);
  vesk::ui::RectOf(go)->Stretch();
  return go;
}

vesk::Image* Panel(const std::string& name, vesk::Transform* parent, vesk::Vector2 size, vesk::Vector2 pos,
                   vesk::Color color) {
  return vesk::ui::CreateImage(name, parent, size, pos, color);
}

vesk::Text* Label(const std::string& name, vesk::Transform* parent, const std::string& text, vesk::Vector2 size,
                  vesk::Vector2 pos, int fontSize, vesk::Color color, bool bold) {
  vesk::Text* t = vesk::ui::CreateText(name, parent, text, size, pos);
  t->fontSize = fontSize;
  t->color = color;
  t->SetBold(bold);
  t->alignment = vesk::TextAnchor::MiddleCenter;
  return t;
}

vesk::Button* CaptionButton(const std::string& name, vesk::Transform* parent, const std::string& caption, vesk::Vector2 size,
                            vesk::Vector2 pos, vesk::Color color, std::function<void()> onClick) {
  vesk::Button* b = vesk::ui::CreateButton(name, parent, size, pos);
  if (auto* img = b->GetComponent<vesk::Image>()) img->color = color;
  // The caption box is 12 units narrower on each side and 6 on top and bottom. The font is 42% of
  // the height, cut to a whole number: a 400 x 120 button gets a 376 x 108 box and size 50.
  Label("Caption", b->transform(), caption, {size.x - 24, size.y - 12}, {}, static_cast<int>(size.y * 0.42f),
        palette::kWhite, true);
  if (onClick) b->onClick.AddListener(std::move(onClick));
  return b;
}

vesk::Image* ProgressBar(const std::string& name, vesk::Transform* parent, vesk::Vector2 size, vesk::Vector2 pos) {
  vesk::Image* back = Panel(name, parent, size, pos, {1, 1, 1, 0.55f});
  vesk::Image* fill = Panel("Fill", back->transform(), {size.x - 12, size.y - 12}, {}, palette::kRose);
  fill->type = vesk::Image::Type::Filled;
  fill->fillMethod = vesk::Image::FillMethod::Horizontal;
  fill->SetFillAmount(0);
  // The fill is returned, not the background, so callers can set progress directly; moving the
  // whole bar means going through its parent.
  return fill;
}

}  // namespace layout
