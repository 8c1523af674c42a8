#pragma once
// Frame-rate overlay for testing builds.

#include <string>

#include "engine/core/Core.h"

/// Window rectangle in screen pixels.
struct HUDRect {
  float x = 10, y = 10, width = 75, height = 50;
};

/// Counts frames and, every `frequency` seconds, turns them into an "NN.N FPS" text and a colour
/// (green from 30, red above 10, yellow at 10 or below). The desktop client draws it at
/// `startRect`, tinted when `updateColor`, draggable when `allowDrag`.
class HUDFPS : public vesk::Component {
 public:
  HUDRect startRect;
  bool updateColor = true;
  bool allowDrag = true;
  float frequency = 0.5f;
  int nbDecimal = 1;
  float accum = 0;
  int frames = 0;
  vesk::Color color = vesk::Color::white();
  std::string sFPS;
  /// Text size of the overlay.
  static constexpr int kFontSize = 26;

  void Start() override;
  void Update() override;
  /// The text shown: sFPS followed by " FPS".
  std::string DisplayText() const { return sFPS + " FPS"; }
  /// Moves the window by a pointer drag (ignored unless allowDrag).
  void DragBy(float dx, float dy);
  /// Turns the counts gathered so far into sFPS and colour, then restarts them.
  void Publish();

 private:
  vesk::Task Sample();
};
