#pragma once
// Engine-internal: what a Canvas keeps between frames so that the per-frame layout pass and the many
// isRootCanvas questions cost little while nothing changes. Not for game code; Canvas.h holds the API.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/PerRun.h"
#include "engine/core/StampedCache.h"

namespace vesk {

class Canvas;
class ContentSizeFitter;
class GameObject;
class LayoutGroup;
class RectTransform;

namespace detail {

/// How many canvases the run has made: a cached "no canvas above" answer holds only while no new one appeared.
struct CanvasesMade {
  uint64_t count = 0;
};

/// Counts its Canvas (and each copy) in the run's CanvasesMade.
struct CanvasMadeStamp {
  CanvasMadeStamp() { ++PerRun<CanvasesMade>().count; }
  CanvasMadeStamp(const CanvasMadeStamp&) { ++PerRun<CanvasesMade>().count; }
  CanvasMadeStamp& operator=(const CanvasMadeStamp&) { return *this; }
};

/// isRootCanvas, asked by the layout pass every frame, remembered with what it depended on:
/// root: the chain of ancestors and CanvasesMade; not root: the live canvas found above.
struct CanvasRootCache {
  CanvasRootCache() = default;
  CanvasRootCache(const CanvasRootCache&) {}  // a copy sits elsewhere in a tree: it works its answer out afresh
  CanvasRootCache& operator=(const CanvasRootCache&) {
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

/// One element of a canvas's tree, in the order the layout pass visits it.
struct CanvasFlatNode {
  RectTransform* rt;
  int32_t parent;  // index of the parent node, -1 for the canvas itself
  bool active;     // activeSelf: an inactive node is synced, its fitter, group and children are not
  bool hasChildren;
  ContentSizeFitter* fitter;
  LayoutGroup* group;
  int32_t end;  // the index after the node's subtree
};

/// The tree of a canvas flattened, kept while the structure epoch stands still, so the per-frame pass walks an
/// array instead of objects and their components.
struct CanvasFlatTree {
  CanvasFlatTree() = default;
  CanvasFlatTree(const CanvasFlatTree&) {}  // a copy's tree is another one
  CanvasFlatTree& operator=(const CanvasFlatTree&) {
    epoch = 0;
    pass.Drop();
    return *this;
  }
  uint64_t epoch = 0;  // the structure epoch it was built in; 0: not built
  std::vector<CanvasFlatNode> nodes;
  std::vector<Rect> rects;
  // A tree without fitters or groups depends on nothing but its elements' layout inputs and the rect above:
  // while the canvas's layout stamp (which every input change carries up) is covered by the last complete
  // frame pass and that rect is what it was, the pass has nothing to do. `pass` is taken at the pose clock when
  // that pass began; not taken: no such pass since the tree was built.
  bool plain = false;
  StampedCache pass;
  bool hadParentRect = false;
  Rect parentRect;
  std::vector<uint8_t> changed;   // per node: its rect differs from the one the pass before left
  RectTransform* root = nullptr;  // the canvas's own rect when the tree was built
};

/// Everything a Canvas caches for layout.
struct CanvasLayoutCache {
  CanvasMadeStamp made;
  CanvasRootCache root;
  CanvasFlatTree flat;
};

}  // namespace detail
}  // namespace vesk
