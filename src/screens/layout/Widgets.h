#pragma once
// The widget kit of every screen layout: plain and rounded panels, labels, pill, tile and caption buttons,
// dots, counters and progress bars, on a portrait 1080 x 1920 canvas (origin at the parent's centre, y up).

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

/// The symbols the buttons show (UTF-8).
namespace glyph {
inline constexpr const char* kGear = "\u2699";       // settings
inline constexpr const char* kSmile = "\u263A";      // the cabin
inline constexpr const char* kFlag = "\u2691";       // the podium
inline constexpr const char* kStar = "\u2605";       // stars, stylish
inline constexpr const char* kPencil = "\u270E";     // customise
inline constexpr const char* kCross = "\u2716";      // close, cancel
inline constexpr const char* kPlay = "\u25B6";       // go on, watch an ad
inline constexpr const char* kEnvelope = "\u2709";   // daily reward
inline constexpr const char* kSun = "\u2600";        // online reward
inline constexpr const char* kScissors = "\u2702";   // wardrobe
inline constexpr const char* kCrown = "\u265B";      // awards
inline constexpr const char* kSnowflake = "\u2744";  // the holiday event
}  // namespace glyph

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
/// A child element stretched over its whole parent.
vesk::GameObject* FullScreen(const std::string& name, vesk::Transform* parent);
/// A full-screen screen root with its component, hidden.
template <class Screen>
Screen* ScreenRoot(const std::string& name, vesk::Transform* uiRoot) {
  vesk::GameObject* go = FullScreen(name, uiRoot);
  Screen* s = go->AddComponent<Screen>();
  go->SetActive(false);
  return s;
}
/// A full-screen tinted panel; it catches presses (so nothing under a popup reacts).
vesk::Image* Shade(vesk::Transform* parent, vesk::Color color, const std::string& name = "Shade");
/// A plain panel of `size` at `pos`.
vesk::Image* Panel(const std::string& name, vesk::Transform* parent, vesk::Vector2 size, vesk::Vector2 pos, vesk::Color color);
/// A rounded card.
vesk::Image* Card(const Kit& kit, const std::string& name, vesk::Transform* parent, vesk::Vector2 size,
                  vesk::Vector2 pos, vesk::Color color);
/// A round dot (reward markers, switch knobs, icons).
vesk::Image* Dot(const Kit& kit, const std::string& name, vesk::Transform* parent, float diameter, vesk::Vector2 pos,
                 vesk::Color color);
/// A centred label of a fixed size.
vesk::Text* Label(const std::string& name, vesk::Transform* parent, const std::string& text, vesk::Vector2 size,
                  vesk::Vector2 pos, int fontSize, vesk::Color color, bool bold = false);
/// A centred label that shrinks (down to half its size) rather than leave its rect; not a press target.
vesk::Text* Caption(const std::string& name, vesk::Transform* parent, const std::string& text, vesk::Vector2 size,
                    vesk::Vector2 pos, int fontSize, vesk::Color color, bool bold = false);
/// A plain button with a centred caption, wired to `onClick`.
vesk::Button* CaptionButton(const std::string& name, vesk::Transform* parent, const std::string& caption, vesk::Vector2 size,
                            vesk::Vector2 pos, vesk::Color color, std::function<void()> onClick);
/// A rounded button with a centred caption that shrinks to fit, wired to `onClick`.
vesk::Button* Pill(const Kit& kit, const std::string& name, vesk::Transform* parent, const std::string& caption,
                   vesk::Vector2 size, vesk::Vector2 pos, vesk::Color color, std::function<void()> onClick,
                   vesk::Color textColor = {1, 1, 1, 1});
/// A square rounded button with a big glyph and a small label under it (the meta-game buttons).
vesk::Button* Tile(const Kit& kit, const std::string& name, vesk::Transform* parent, const std::string& glyph,
                   const std::string& label, float side, vesk::Vector2 pos, vesk::Color color,
                   std::function<void()> onClick);
/// A red dot on the upper right corner of `host`.
vesk::GameObject* RedDot(const Kit& kit, vesk::Transform* host, float hostSide);
/// A coin counter: gold circle and the number (returned).
vesk::Text* CoinPill(const Kit& kit, vesk::Transform* parent, vesk::Vector2 pos);
/// The coin counter in the top left corner of a screen; returns the number.
vesk::Text* CornerCoins(const Kit& kit, vesk::Transform* screen);
/// The theme badge: picture and name side by side (returned through the out parameters).
void ThemeBadge(const Kit& kit, vesk::Transform* parent, vesk::Vector2 pos, vesk::Vector2 size, vesk::Image** icon,
                vesk::Text** name, int fontSize = 44);
/// The small theme badge under a screen's top bar (returned through the out parameters).
void TopThemeBadge(const Kit& kit, vesk::Transform* screen, vesk::Image** icon, vesk::Text** name);
/// The gear button in the top right corner of a screen, `drop` below the top edge.
vesk::Button* SettingTile(const Kit& kit, vesk::Transform* screen, std::function<void()> onClick, float drop = 34);
/// A horizontal progress bar: background plus a Filled image whose fill amount is the progress.
vesk::Image* ProgressBar(const std::string& name, vesk::Transform* parent, vesk::Vector2 size, vesk::Vector2 pos);
/// An animator on `go` playing `states` (all looping, one second), the first by default.
vesk::Animator* Animate(vesk::GameObject* go, const std::string& name, std::initializer_list<const char*> states);

}  // namespace layout
