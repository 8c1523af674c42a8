#pragma once
// The widget kit of the level-loop screens: rounded cards, pill and icon buttons, dots and labels that
// shrink to fit, on a portrait 1080 x 1920 canvas (origin at the parent's centre, y up).

#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/UI.h"

namespace layout {

/// Where an element hangs in its parent: a normalised anchor point (corners, edge middles, centre).
namespace anchor {
inline constexpr vesk::Vector2 kCentre{0.5f, 0.5f};
inline constexpr vesk::Vector2 kTop{0.5f, 1.0f};
inline constexpr vesk::Vector2 kBottom{0.5f, 0.0f};
inline constexpr vesk::Vector2 kTopLeft{0.0f, 1.0f};
inline constexpr vesk::Vector2 kTopRight{1.0f, 1.0f};
inline constexpr vesk::Vector2 kLeft{0.0f, 0.5f};
inline constexpr vesk::Vector2 kRight{1.0f, 0.5f};
}  // namespace anchor

/// Shared shape sprites of one build (owned by the run's asset database), tinted by each image's colour.
struct Kit {
  vesk::Sprite* round = nullptr;
  vesk::Sprite* circle = nullptr;
  vesk::Sprite* star = nullptr;
  vesk::Sprite* arrow = nullptr;
  vesk::Sprite* ring = nullptr;
  /// Makes the shapes in the current run.
  static Kit Make();
};

/// Re-anchors `go` at `a` (anchors and pivot) and puts its pivot at `pos` from that anchor point.
void Hang(vesk::GameObject* go, vesk::Vector2 a, vesk::Vector2 pos);
/// An empty element (a group or a row).
vesk::GameObject* Node(const std::string& name, vesk::Transform* parent, vesk::Vector2 size, vesk::Vector2 pos = {});
/// A full-screen screen root with its component, hidden.
template <class Screen>
Screen* ScreenRoot(const std::string& name, vesk::Transform* uiRoot) {
  vesk::GameObject* go = vesk::ui::CreateElement(name, uiRoot, {1080, 1920});
  vesk::ui::RectOf(go)->Stretch();
  Screen* s = go->AddComponent<Screen>();
  go->SetActive(false);
  return s;
}
/// A full-screen tinted backdrop that catches presses (so nothing under a popup reacts).
vesk::Image* Shade(const Kit& kit, vesk::Transform* parent, vesk::Color color, const std::string& name = "Shade");
/// A rounded card.
vesk::Image* Card(const Kit& kit, const std::string& name, vesk::Transform* parent, vesk::Vector2 size, vesk::Vector2 pos,
                  vesk::Color color);
/// A round dot (reward markers, switch knobs, icons).
vesk::Image* Dot(const Kit& kit, const std::string& name, vesk::Transform* parent, float diameter, vesk::Vector2 pos,
                 vesk::Color color);
/// A label that shrinks (down to half its size) rather than leave its rect; not a press target.
vesk::Text* Caption(const std::string& name, vesk::Transform* parent, const std::string& text, vesk::Vector2 size,
                    vesk::Vector2 pos, int fontSize, vesk::Color color, bool bold = false);
/// A rounded button with a centred caption, wired to `onClick`.
vesk::Button* Pill(const Kit& kit, const std::string& name, vesk::Transform* parent, const std::string& caption,
                   vesk::Vector2 size, vesk::Vector2 pos, vesk::Color color, std::function<void()> onClick,
                   vesk::Color textColor = {1, 1, 1, 1});
/// A square rounded button with a big glyph and a small label under it (the meta-game buttons).
vesk::Button* Tile(const Kit& kit, const std::string& name, vesk::Transform* parent, const std::string& glyph,
                   const std::string& label, float side, vesk::Vector2 pos, vesk::Color color, std::function<void()> onClick);
/// A red dot on the upper right corner of `host`.
vesk::GameObject* RedDot(const Kit& kit, vesk::Transform* host, float hostSide);
/// A coin counter: gold circle and the number (returned).
vesk::Text* CoinPill(const Kit& kit, vesk::Transform* parent, vesk::Vector2 pos);
/// The theme badge: picture and name side by side (returned through the out parameters).
void ThemeBadge(const Kit& kit, vesk::Transform* parent, vesk::Vector2 pos, vesk::Vector2 size, vesk::Image** icon,
                vesk::Text** name, int fontSize = 44);
/// An animator on `go` playing `states` (all looping, one second), the first by default.
vesk::Animator* Animate(vesk::GameObject* go, const std::string& name, std::initializer_list<const char*> states);

}  // namespace layout
