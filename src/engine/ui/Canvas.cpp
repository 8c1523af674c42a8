#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/assets/Screen.h"
#include "engine/core/Application.h"
#include "engine/ui/ComponentType.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

namespace vesk {
namespace {

/// Per-run list of enabled canvases and the per-frame layout pass.
class CanvasRegistry {
 public:
  explicit CanvasRegistry(Application& app) {
    // After LateUpdate, so what the game moved this frame is laid out before the client draws.
    app.AddHook(Phase::PostLateUpdate, 100, [](float) { Canvas::ForceUpdateCanvases(); });
  }
  std::vector<Ref<Canvas>> canvases;
  uint64_t version = 0;  // bumped with every change of `canvases`
  // The root canvases among them, as of rootsEpoch/rootsVersion.
  std::vector<Ref<Canvas>> roots;
  std::vector<Canvas*> rootPointers;  // the same, for use while the epoch stands still (nothing was destroyed)
  uint64_t rootsEpoch = 0, rootsVersion = 0;
  int walking = 0;  // passes under way over `roots` (a layout handler may start another)
};

CanvasRegistry* Registry(bool create) {
  Application* app = Application::Current();
  if (!app) return nullptr;
  return create ? &app->Service<CanvasRegistry>() : app->FindService<CanvasRegistry>();
}

// The first fitter and the first group of the object, as GetComponent finds them.
void LayoutComponents(const GameObject* go, ContentSizeFitter*& fitter, LayoutGroup*& group) {
  fitter = nullptr;
  group = nullptr;
  for (const auto& c : go->components()) {
    uint8_t kinds = ui::KindsOf(c.get()) & (ui::kIsContentSizeFitter | ui::kIsLayoutGroup);
    if (!kinds || !c->IsAlive()) continue;  // the type first: it rules out nearly every component
    if (!fitter && (kinds & ui::kIsContentSizeFitter)) fitter = static_cast<ContentSizeFitter*>(c.get());
    if (!group && (kinds & ui::kIsLayoutGroup)) group = static_cast<LayoutGroup*>(c.get());
    if (fitter && group) break;
  }
}

// A screen-space root covers the window: canvas units with the origin at the lower left.
void CoverWindow(RectTransform* rt, Vector2 size) {
  rt->SetAnchorMin({0.5f, 0.5f});
  rt->SetAnchorMax({0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(size);
  rt->SetLocalRotation(Quaternion::identity());
  rt->SetLocalScale(Vector3::one());
  rt->SetPosition({size.x * 0.5f, size.y * 0.5f, 0});
}

}  // namespace

float Canvas::scaleFactor() const {
  if (!isScreenSpace() || referenceResolution.x <= 0 || referenceResolution.y <= 0 || Screen::width <= 0 ||
      Screen::height <= 0)
    return 1.0f;
  float logW = std::log2(float(Screen::width) / referenceResolution.x);
  float logH = std::log2(float(Screen::height) / referenceResolution.y);
  float m = Mathf::Clamp01(matchWidthOrHeight);
  return std::exp2(logW + (logH - logW) * m);
}

Vector2 Canvas::canvasSize() const {
  float s = scaleFactor();
  return {float(Screen::width) / s, float(Screen::height) / s};
}

Vector2 Canvas::WindowToCanvas(Vector2 px) const {
  float s = scaleFactor();
  return {px.x / s, (float(Screen::height) - px.y) / s};
}

Vector2 Canvas::CanvasToWindow(Vector2 p) const {
  float s = scaleFactor();
  return {p.x * s, float(Screen::height) - p.y * s};
}

bool Canvas::isRootCanvas() const {
  detail::CanvasRootCache& rc = cache_.root;
  const uint64_t made = PerRun<detail::CanvasesMade>().count;
  const GameObject* first = gameObject()->parentObject();
  if (rc.valid) {
    if (rc.root) {
      // Still root while no canvas was made since and the ancestors are the same objects: an ancestor cannot be
      // freed and replaced while this one hangs below it.
      if (rc.made == made) {
        size_t i = 0;
        const GameObject* g = first;
        for (; g && i < rc.chain.size() && rc.chain[i] == g; g = g->parentObject()) ++i;
        if (!g && i == rc.chain.size()) return true;
      }
    } else if (ObjectTable::Resolve(rc.above) == rc.aboveCanvas) {
      // Not root while the canvas found above is alive and still above.
      const GameObject* holder = rc.aboveCanvas->gameObject();
      for (const GameObject* g = first; g; g = g->parentObject())
        if (g == holder) return false;
    }
  }
  rc.valid = true;
  rc.chain.clear();
  for (const GameObject* g = first; g; g = g->parentObject()) {
    if (const Canvas* c = ui::FirstComponent<Canvas>(g)) {
      rc.root = false;
      rc.above = c->handle();
      rc.aboveCanvas = c;
      return false;
    }
    rc.chain.push_back(g);
  }
  rc.root = true;
  rc.made = made;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
    if (auto* c = ui::FirstComponent<Canvas>(g)) root = c;
  return root;
}

int Canvas::effectiveSortingOrder() const {
  for (const GameObject* g = gameObject(); g; g = g->parentObject()) {
    auto* c = ui::FirstComponent<Canvas>(g);
    if (!c) continue;
    if (c->overrideSorting || c->isRootCanvas()) return c->sortingOrder;
  }
  return sortingOrder;
}

RectTransform* Canvas::rectTransform() const { return ui::As<RectTransform>(transform()); }

void Canvas::UpdateLayout() { Layout(isRootCanvas(), false); }

bool Canvas::QuietWorldTree(uint64_t epoch) const {
  const detail::CanvasFlatTree& flat = cache_.flat;
  return flat.epoch == epoch && renderMode == RenderMode::WorldSpace && !flat.hadParentRect &&
         flat.pass.Holds(epoch, flat.root->layoutStamp());
}

void Canvas::BuildFlat(RectTransform* rt, int32_t parent) {
  auto& nodes = cache_.flat.nodes;
  GameObject* go = rt->gameObject();
  const auto index = static_cast<int32_t>(nodes.size());
  detail::CanvasFlatNode node{rt, parent, go->activeSelf(), false, nullptr, nullptr, index + 1};
  if (node.active) LayoutComponents(go, node.fitter, node.group);
  nodes.push_back(node);
  if (!node.active) return;
  for (const auto& child : go->children())
    if (auto* c = ui::As<RectTransform>(child->transform())) {
      nodes[size_t(index)].hasChildren = true;
      BuildFlat(c, index);
    }
  nodes[size_t(index)].end = static_cast<int32_t>(nodes.size());
}

// Each element is synced within its parent's rect as it stands now (`pr` for the canvas itself: its parent's
// rect, null when that is no RectTransform). Handing the rect down keeps the pass linear: layout changes only an
// element's own size and its children's, never an ancestor's, so the value stays right for the whole subtree.
bool Canvas::WalkFlat(const Rect* pr, bool incremental, bool aboveSame, uint64_t epoch, bool finish) {
  detail::CanvasFlatTree& flat = cache_.flat;
  const detail::CanvasFlatNode* nodes = flat.nodes.data();
  Rect* rects = flat.rects.data();
  const size_t n = flat.nodes.size();
  // A plain tree laid out before keeps every subtree that took no layout stamp since, under a parent whose
  // rect came out as before: the joystick moving re-lays its own branch, not the whole screen.
  const uint64_t since = flat.pass.clock();
  flat.changed.resize(n, 1);
  uint8_t* changed = flat.changed.data();
  bool restructured = false;
  for (size_t i = 0; i < n; ++i) {
    const detail::CanvasFlatNode& f = nodes[i];
    if (incremental && !(f.parent < 0 ? !aboveSame : changed[f.parent]) && f.rt->layoutStamp() <= since) {
      i = size_t(f.end) - 1;
      continue;
    }
    const Rect* within = f.parent < 0 ? pr : &rects[f.parent];
    f.rt->SyncWithin(within);
    if (!f.active) continue;
    if (f.fitter || f.group) {
      if (f.fitter && f.fitter->IsAlive() && f.fitter->enabled()) f.fitter->Fit();
      if (f.group && f.group->IsAlive() && f.group->enabled()) f.group->SetLayout();
      // The fitter or group changed the tree: the caller lays it out again from the top.
      if (GameObject::structureEpoch() != epoch) {
        restructured = true;
        if (!finish) return false;
      }
    }
    if (f.hasChildren) {
      const Rect r = f.rt->RectWithin(within);
      changed[i] = !incremental || !SameBits(r, rects[i]);
      rects[i] = r;
    }
  }
  return !restructured;
}

void Canvas::Layout(bool asRoot, bool framePass) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  if (asRoot && isScreenSpace()) CoverWindow(rt, canvasSize());
  detail::CanvasFlatTree& flat = cache_.flat;
  Rect parentRect;
  const Rect* pr = nullptr;
  if (const RectTransform* parent = rt->parentRect()) {
    parentRect = parent->rect();
    pr = &parentRect;
  }
  const bool aboveSame = flat.hadParentRect == (pr != nullptr) && (!pr || SameBits(*pr, flat.parentRect));
  // A fitter or group that changes the tree under the walk starts it again, once, over the new tree; that
  // second walk goes to the end whatever changes meanwhile (the objects stay valid until the frame's
  // destruction flush), and the next pass starts from a fresh tree.
  constexpr int kMaxWalks = 2;
  for (int walk = 1;; ++walk) {
    const uint64_t epoch = GameObject::structureEpoch();
    if (flat.epoch != epoch) {
      flat.nodes.clear();
      BuildFlat(rt, -1);
      flat.root = rt;
      flat.rects.resize(flat.nodes.size());
      flat.epoch = epoch;
      flat.plain = std::none_of(flat.nodes.begin(), flat.nodes.end(),
                                [](const detail::CanvasFlatNode& f) { return f.fitter || f.group; });
      flat.pass.Drop();
    }
    if (framePass && flat.pass.Holds(epoch, rt->layoutStamp()) && aboveSame) return;
    const bool incremental = framePass && flat.plain && flat.pass.taken();
    const uint64_t passClock = Transform::poseClock();
    const bool last = walk == kMaxWalks;
    if (!WalkFlat(pr, incremental, aboveSame, epoch, last)) {
      flat.epoch = 0;  // built anew by the next walk or pass
      if (!last) continue;
      return;
    }
    if (framePass && flat.plain) {
      flat.pass.Take(passClock, epoch);
      flat.hadParentRect = pr != nullptr;
      if (pr) flat.parentRect = *pr;
    }
    return;
  }
}

void Canvas::ForceUpdateCanvases() {
  CanvasRegistry* reg = Registry(false);
  if (!reg) return;
  const uint64_t epoch = GameObject::structureEpoch();
  // Never remade under a pass that walks it; a root canvas added meanwhile is laid out from the next pass on.
  if (reg->walking == 0 && (reg->rootsEpoch != epoch || reg->rootsVersion != reg->version)) {
    reg->roots.clear();
    for (Canvas* c : activeCanvases())
      if (c->isRootCanvas()) reg->roots.emplace_back(c);
    reg->rootPointers.clear();
    for (const Ref<Canvas>& r : reg->roots) reg->rootPointers.push_back(r.get());
    reg->rootsEpoch = epoch;
    reg->rootsVersion = reg->version;
  }
  ++reg->walking;
  struct Leave {
    int& walking;
    ~Leave() { --walking; }
  } leave{reg->walking};
  for (size_t i = 0; i < reg->roots.size(); ++i) {
    // The list was made of active and enabled canvases; only a switch since then (which moves the epoch or the
    // registry's version) calls for asking again.
    Canvas* c;
    if (GameObject::structureEpoch() != reg->rootsEpoch || reg->version != reg->rootsVersion) {
      c = reg->roots[i].get();
      if (!c || !c->isActiveAndEnabled()) continue;
    } else {
      c = reg->rootPointers[i];
      if (c->QuietWorldTree(epoch)) continue;  // every frame, for each shelf's price label
    }
    c->Layout(true, true);
  }
}

std::vector<Canvas*> Canvas::activeCanvases() {
  std::vector<Canvas*> out;
  if (auto* reg = Registry(false))
    for (const auto& r : reg->canvases)
      if (Canvas* c = r.get(); c && c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

void Canvas::OnEnable() {
  auto* reg = Registry(true);
  auto& list = reg->canvases;
  list.erase(std::remove_if(list.begin(), list.end(), [this](const Ref<Canvas>& r) { return !r || r.get() == this; }),
             list.end());
  list.push_back(Ref<Canvas>(this));
  ++reg->version;
  UpdateLayout();
}

void Canvas::OnDisable() {
  if (auto* reg = Registry(false)) {
    auto& list = reg->canvases;
    list.erase(std::remove_if(list.begin(), list.end(), [this](const Ref<Canvas>& r) { return !r || r.get() == this; }),
               list.end());
    ++reg->version;
  }
}

}  // namespace vesk
