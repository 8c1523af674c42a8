#pragma once
// Canvas: the root of a widget tree. Screen-space canvases cover the window in canvas units scaled from a
// reference resolution (1080 x 1920 portrait); world-space canvases float in the scene (rings, labels).

#include <cstdint>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/CanvasLayout.h"

namespace vesk {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

/// A widget tree root (or a nested canvas with its own sorting order).
class Canvas : public Component {
 public:
  Canvas() = default;
  Canvas(const Canvas&) = default;

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  /// Higher orders draw on top and get pointer presses first.
  int sortingOrder = 0;
  /// A nested canvas uses its own sortingOrder only with this set; otherwise it draws with its parent.
  bool overrideSorting = false;
  /// Canvas scaler: the layout is authored for this size and scaled to the window.
  Vector2 referenceResolution{1080, 1920};
  /// 0 = scale by width, 1 = by height, between: blend (logarithmic).
  float matchWidthOrHeight = 0.0f;
  /// Camera for world-space canvases and ScreenSpaceCamera (null = Camera::main()).
  Ref<Camera> worldCamera;

  /// Window pixels per canvas unit.
  float scaleFactor() const;
  /// Size of a screen-space canvas in canvas units (window size / scaleFactor).
  Vector2 canvasSize() const;
  /// Window pixel (origin upper left, y down) -> canvas point (origin lower left).
  Vector2 WindowToCanvas(Vector2 windowPixel) const;
  Vector2 CanvasToWindow(Vector2 canvasPoint) const;
  bool isRootCanvas() const;
  /// The nearest root canvas above (or this).
  Canvas* rootCanvas() const;
  bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
  /// The order this canvas draws at (inherited from the parent canvas without overrideSorting).
  int effectiveSortingOrder() const;
  RectTransform* rectTransform() const;

  /// Sizes screen-space roots to the window and syncs every RectTransform of the tree.
  void UpdateLayout();
  /// Layout of every active canvas (layout groups, size fitters, anchors). Runs each frame before LateUpdate ends.
  static void ForceUpdateCanvases();
  /// Active canvases, in activation order.
  static std::vector<Canvas*> activeCanvases();

  void OnEnable() override;
  void OnDisable() override;

 private:
  /// The one layout pass: over the flattened tree, from the canvas down. `framePass`: the frame's pass, which
  /// skips what the stamps prove unchanged since its last complete pass; otherwise every element is laid out.
  void Layout(bool asRoot, bool framePass);
  /// The frame's pass over a world-space tree would have nothing to do.
  bool QuietWorldTree(uint64_t epoch) const;
  void BuildFlat(RectTransform* rt, int32_t parent);
  /// Walks the flattened tree once; false when a fitter or group changed the structure under it (the walk stops
  /// there unless `finish`).
  bool WalkFlat(const Rect* parentRect, bool incremental, bool aboveSame, uint64_t epoch, bool finish);

  mutable detail::CanvasLayoutCache cache_;
};

}  // namespace vesk
