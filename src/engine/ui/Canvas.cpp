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

// `parentRect`: the rect of rt's parent as it stands now (null when the parent is not a RectTransform). Passing
// it down keeps the pass linear: layout changes only an element's own size and its children's, never an
// ancestor's, so the value stays right for the whole subtree.
void LayoutTree(RectTransform* rt, const Rect* parentRect) {
  rt->SyncWithin(parentRect);
  GameObject* go = rt->gameObject();
  if (!go->activeSelf()) return;
  ContentSizeFitter* fitter;
  LayoutGroup* group;
  LayoutComponents(go, fitter, group);
  if (fitter && fitter->enabled()) fitter->Fit();
  if (group && group->enabled()) group->SetLayout();
  const auto& children = go->children();
  if (children.empty()) return;
  Rect own = rt->RectWithin(parentRect);
  for (size_t i = 0; i < children.size(); ++i)
    if (auto* c = ui::As<RectTransform>(children[i]->transform())) LayoutTree(c, &own);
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
  RootCache& rc = rootCache_;
  const GameObject* first = gameObject()->parentObject();
  if (rc.valid) {
    if (rc.root) {
      // Still root while no canvas was made since and the ancestors are the same objects: an ancestor cannot be
      // freed and replaced while this one hangs below it.
      if (rc.made == canvasesMade_) {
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
  rc.made = canvasesMade_;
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

void Canvas::UpdateLayout() { UpdateLayout(isRootCanvas()); }

void Canvas::BuildFlat(RectTransform* rt, int32_t parent) {
  GameObject* go = rt->gameObject();
  const auto index = static_cast<int32_t>(flat_.nodes.size());
  FlatNode node{rt, parent, go->activeSelf(), false, nullptr, nullptr, index + 1};
  if (node.active) LayoutComponents(go, node.fitter, node.group);
  flat_.nodes.push_back(node);
  if (!node.active) return;
  for (const auto& child : go->children())
    if (auto* c = ui::As<RectTransform>(child->transform())) {
      flat_.nodes[size_t(index)].hasChildren = true;
      BuildFlat(c, index);
    }
  flat_.nodes[size_t(index)].end = static_cast<int32_t>(flat_.nodes.size());
}

// What UpdateLayout(true) does, over the flattened tree.
void Canvas::LayoutAsRoot() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  if (isScreenSpace()) CoverWindow(rt, canvasSize());
  const uint64_t epoch = GameObject::structureEpoch();
  Rect parentRect;
  const Rect* pr = nullptr;
  if (const RectTransform* parent = rt->parentRect()) {
    parentRect = parent->rect();
    pr = &parentRect;
  }
  if (flat_.epoch != epoch) {
    flat_.nodes.clear();
    BuildFlat(rt, -1);
    flat_.root = rt;
    flat_.rects.resize(flat_.nodes.size());
    flat_.epoch = epoch;
    flat_.plain = std::none_of(flat_.nodes.begin(), flat_.nodes.end(),
                               [](const FlatNode& f) { return f.fitter || f.group; });
    flat_.settled = false;
  }
  const bool aboveSame = flat_.hadParentRect == (pr != nullptr) && (!pr || SameBits(*pr, flat_.parentRect));
  if (flat_.settled && aboveSame && rt->layoutStamp() <= flat_.passClock) return;
  const FlatNode* nodes = flat_.nodes.data();
  Rect* rects = flat_.rects.data();
  const size_t n = flat_.nodes.size();
  // A plain tree laid out before keeps every subtree that took no layout stamp since, under a parent whose
  // rect came out as before: the joystick moving re-lays its own branch, not the whole screen.
  const bool incremental = flat_.plain && flat_.settled;
  const uint64_t since = flat_.passClock;
  const uint64_t passClock = Transform::poseClock();
  flat_.changed.resize(n, 1);
  uint8_t* changed = flat_.changed.data();
  for (size_t i = 0; i < n; ++i) {
    const FlatNode& f = nodes[i];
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
      if (GameObject::structureEpoch() != epoch) {
        // The fitter or group changed the tree: lay the whole of it out the plain way.
        flat_.epoch = 0;
        LayoutTree(rt, pr);
        return;
      }
    }
    if (f.hasChildren) {
      const Rect r = f.rt->RectWithin(within);
      changed[i] = !incremental || !SameBits(r, rects[i]);
      rects[i] = r;
    }
  }
  if (flat_.plain) {
    flat_.passClock = passClock;
    flat_.hadParentRect = pr != nullptr;
    if (pr) flat_.parentRect = *pr;
    flat_.settled = true;
  }
}

void Canvas::UpdateLayout(bool root) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  if (root && isScreenSpace()) {
    CoverWindow(rt, canvasSize());
  }
  const RectTransform* parent = rt->parentRect();
  if (!parent) return LayoutTree(rt, nullptr);
  Rect pr = parent->rect();
  LayoutTree(rt, &pr);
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
    c->LayoutAsRoot();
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
