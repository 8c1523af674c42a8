#pragma once
// Small builders for the screens' widget trees (portrait 1080 x 1920 canvas, y up, origin at the centre).

#include <string>

#include "engine/ui/UI.h"

namespace layout {

/// A child element stretched over its whole parent.
vesk::GameObject* FullScreen(const std::string& name, vesk::Transform* parent);
/// A solid panel (an Image) of `size` at `pos`.
vesk::Image* Panel(const std::string& name, vesk::Transform* parent, vesk::Vector2 size, vesk::Vector2 pos, vesk::Color color);
/// A text label.
vesk::Text* Label(const std::string& name, vesk::Transform* parent, const std::string& text, vesk::Vector2 size,
                  vesk::Vector2 pos, int fontSize, vesk::Color color, bool bold = false);
/// A button with a caption, wired to `onClick`.
vesk::Button* CaptionButton(const std::string& name, vesk::Transform* parent, const std::string& caption, vesk::Vector2 size,
                            vesk::Vector2 pos, vesk::Color color, std::function<void()> onClick);
/// A horizontal progress bar: background plus a Filled image whose fill amount is the progress.
vesk::Image* ProgressBar(const std::string& name, vesk::Transform* parent, vesk::Vector2 size, vesk::Vector2 pos);

}  // namespace layout
