#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Screen.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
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
};

CanvasRegistry* Registry(bool create) {
  Application* app = Application::Current();
  if (!app) return nullptr;
  return create ? &app->Service<CanvasRegistry>() : app->FindService<CanvasRegistry>();
}

void LayoutTree(RectTransform* rt) {
  rt->Sync();
  GameObject* go = rt->gameObject();
  if (!go->activeSelf()) return;
  if (auto* fitter = go->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->Fit();
  if (auto* group = go->GetComponent<LayoutGroup>(); group && group->enabled()) group->SetLayout();
  for (int i = 0; i < rt->childCount(); ++i)
    if (auto* c = dynamic_cast<RectTransform*>(rt->GetChild(i))) LayoutTree(c);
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
  GameObject* p = gameObject()->parentObject();
  return !p || !p->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
    if (auto* c = g->GetComponent<Canvas>()) root = c;
  return root;
}

int Canvas::effectiveSortingOrder() const {
  for (const GameObject* g = gameObject(); g; g = g->parentObject()) {
    auto* c = g->GetComponent<Canvas>();
    if (!c) continue;
    if (c->overrideSorting || c->isRootCanvas()) return c->sortingOrder;
  }
  return sortingOrder;
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void Canvas::UpdateLayout() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  if (isRootCanvas() && isScreenSpace()) {
    // A screen-space root covers the window: canvas units with the origin at the lower left.
    Vector2 size = canvasSize();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = size;
    rt->localRotation = Quaternion::identity();
    rt->localScale = Vector3::one();
    rt->SetPosition({size.x * 0.5f, size.y * 0.5f, 0});
  }
  LayoutTree(rt);
}

void Canvas::ForceUpdateCanvases() {
  for (Canvas* c : activeCanvases())
    if (c->isRootCanvas()) c->UpdateLayout();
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
  UpdateLayout();
}

void Canvas::OnDisable() {
  if (auto* reg = Registry(false)) {
    auto& list = reg->canvases;
    list.erase(std::remove_if(list.begin(), list.end(), [this](const Ref<Canvas>& r) { return !r || r.get() == this; }),
               list.end());
  }
}

}  // namespace vesk
