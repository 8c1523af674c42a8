#pragma once
// Canvas: the root of a widget tree. Screen-space canvases cover the window in canvas units scaled from a
// reference resolution (1080 x 1920 portrait); world-space canvases float in the scene (rings, labels).

#include <cstdint>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace vesk {

class Camera;
class ContentSizeFitter;
class LayoutGroup;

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
  void UpdateLayout(bool isRoot);

  // Every Canvas ever made bumps this: a cached "no canvas above" answer holds only while no new one appeared.
  static inline uint64_t canvasesMade_ = 0;
  struct MadeStamp {
    MadeStamp() { ++canvasesMade_; }
    MadeStamp(const MadeStamp&) { ++canvasesMade_; }
    MadeStamp& operator=(const MadeStamp&) { return *this; }
  };
  // isRootCanvas, asked by the layout pass every frame, remembered with what it depended on:
  // root: the chain of ancestors and canvasesMade_; not root: the live canvas found above.
  struct RootCache {
    RootCache() = default;
    RootCache(const RootCache&) {}  // a copy sits elsewhere in a tree: it works its answer out afresh
    RootCache& operator=(const RootCache&) {
      valid = false;
      return *this;
    }
    bool valid = false;
    bool root = false;
    uint64_t made = 0;
    std::vector<const GameObject*> chain;
    Handle above;
    const Canvas* aboveCanvas = nullptr;
  };
  MadeStamp stamp_;
  mutable RootCache rootCache_;

  // The tree of a root canvas in the order the layout pass visits it, kept while the structure epoch stands
  // still, so the per-frame pass walks an array instead of objects and their components.
  struct FlatNode {
    RectTransform* rt;
    int32_t parent;  // index of the parent node, -1 for the canvas itself
    bool active;     // activeSelf: an inactive node is synced, its fitter, group and children are not
    bool hasChildren;
    ContentSizeFitter* fitter;
    LayoutGroup* group;
    int32_t end;  // the index after the node's subtree
  };
  struct FlatTree {
    FlatTree() = default;
    FlatTree(const FlatTree&) {}  // a copy's tree is another one
    FlatTree& operator=(const FlatTree&) {
      epoch = 0;
      return *this;
    }
    uint64_t epoch = 0;  // 0: not built
    std::vector<FlatNode> nodes;
    std::vector<Rect> rects;
    // A tree without fitters or groups depends on nothing but its elements' layout inputs and the rect above:
    // while the canvas's layout stamp (which every input change carries up) is no newer than the last pass and
    // that rect is what it was, the pass has nothing to do.
    bool plain = false;
    bool settled = false;
    bool hadParentRect = false;
    Rect parentRect;
    uint64_t passClock = 0;         // the pose clock when the last pass of a plain tree began
    std::vector<uint8_t> changed;   // per node: its rect differs from the one the pass before left
    RectTransform* root = nullptr;  // the canvas's own rect when the tree was built
  };
  /// A world-space tree laid out under the same structure with nothing stamped since: no pass needed.
  bool QuietWorldTree(uint64_t epoch) const {
    return flat_.epoch == epoch && flat_.settled && !flat_.hadParentRect && renderMode == RenderMode::WorldSpace &&
           flat_.root->layoutStamp() <= flat_.passClock;
  }
  void LayoutAsRoot();
  void BuildFlat(RectTransform* rt, int32_t parent);
  FlatTree flat_;
};

}  // namespace vesk
