// Sections: draw order and raycasts · handler lookup · pointer events · test helpers.

#include "engine/ui/UIInput.h"

#include <algorithm>
#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentType.h"
#include "engine/ui/ScrollRect.h"

namespace vesk {
namespace {

// The id the test helpers press with, apart from any pointer a test or the bot holds.
constexpr int kHelperPointer = -77;

// ---- draw order and raycasts ----

struct DrawEntry {
  Graphic* graphic;
  int sortingOrder;
  // Provisional while collecting; DrawOrder renumbers it after sorting.
  int index;
};

// Walks depth first, adding an object's own graphics before those of its children, so children
// draw over their parent and later siblings over earlier ones. An inactive object hides its whole
// subtree.
void CollectGraphics(GameObject* go, int order, std::vector<DrawEntry>& out) {
  if (!go->activeSelf() || !go->IsAlive()) return;
  // The order is passed by value, so an override reaches this subtree but not its siblings.
  if (auto* c = ui::FirstComponent<Canvas>(go); c && c->enabled() && c->overrideSorting) order = c->sortingOrder;
  for (const auto& comp : go->components())
    if (comp->IsAlive() && ui::IsA<Graphic>(comp.get()))
      out.push_back({static_cast<Graphic*>(comp.get()), order, int(out.size())});
  for (const auto& child : go->children()) CollectGraphics(child.get(), order, out);
}

// Every graphic of the screen-space canvases, in draw order (last = on top).
std::vector<DrawEntry> DrawOrder() {
  std::vector<Canvas*> roots;
  for (Canvas* c : Canvas::activeCanvases())
    if (c->isRootCanvas() && c->isScreenSpace()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<DrawEntry> out;
  for (Canvas* c : roots) CollectGraphics(c->gameObject(), c->sortingOrder, out);
  // Sorts again across canvases, because a nested override can leave its root's range: with roots
  // at 0 and 10, a nested canvas at 20 under the first draws above the second. Stability keeps the
  // hierarchy order among equals.
  std::stable_sort(out.begin(), out.end(), [](const DrawEntry& a, const DrawEntry& b) {
    return a.sortingOrder < b.sortingOrder;
  });
  for (size_t i = 0; i < out.size(); ++i) out[i].index = int(i);
  return out;
}

// ---- handler lookup ----

// The nearest object from `go` upwards with an active, enabled component implementing I.
template <class I>
GameObject* FindHandler(GameObject* go) {
  // The search starts at the hit object itself, so a press on an icon inside a button resolves to
  // the button. Disabled handlers are passed over in favour of one further up.
  for (GameObject* g = go; g; g = g->parentObject())
    for (const auto& c : g->components())
      if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return g;
  return nullptr;
}

// Calls every matching component on the object. Targets are gathered as Refs first because a
// handler may add, remove or disable components, which would upset a direct loop; each is checked
// again just before its call.
template <class I>
void Execute(GameObject* go, const std::function<void(I&)>& fn) {
  if (!go || !go->IsAlive()) return;
  std::vector<Ref<Component>> targets;
  for (const auto& c : go->components())
    if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
  for (auto& r : targets)
    if (Component* c = r.get())
      if (c->isActiveAndEnabled()) fn(*dynamic_cast<I*>(c));
}

}  // namespace

UIInput::UIInput(Application&) {}

UIInput& UIInput::Get() {
  Application* app = Application::Current();
  if (!app) throw std::logic_error("the pointer path belongs to the running Application; create one first");
  return app->Service<UIInput>();
}

std::vector<RaycastResult> UIInput::RaycastAll(Vector2 p) const {
  // Brings layouts up to date first, so hits are tested against current rects.
  Canvas::ForceUpdateCanvases();
  std::vector<RaycastResult> hits;
  for (const DrawEntry& e : DrawOrder())
    if (e.graphic->Raycast(p)) hits.push_back({e.graphic, e.graphic->gameObject(), e.sortingOrder, e.index});
  // Draw order runs back to front, while callers expect the topmost hit first.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

GameObject* UIInput::TopmostAt(Vector2 p) const {
  auto hits = RaycastAll(p);
  return hits.empty() ? nullptr : hits.front().gameObject;
}

Vector2 UIInput::WindowToCanvas(Vector2 px) const {
  Canvas* top = nullptr;
  // The >= lets the later canvas win a tie, matching the stable sort in DrawOrder.
  for (Canvas* c : Canvas::activeCanvases())
    if (c->isRootCanvas() && c->isScreenSpace() && (!top || c->sortingOrder >= top->sortingOrder)) top = c;
  if (top) return top->WindowToCanvas(px);
  Canvas reference;  // no canvas yet: the default scaler
  return reference.WindowToCanvas(px);
}

// ---- pointer events ----

void UIInput::PointerDown(Vector2 p, int id) {
  // A second press with an id that is still down first ends the old press at its last position, so
  // its handlers get their release.
  if (pointers_.count(id)) PointerUp(pointers_[id].data.position, id);
  PointerState& st = pointers_[id];
  st.data = PointerEventData{};
  st.data.pointerId = id;
  st.data.position = st.data.pressPosition = p;
  GameObject* hit = TopmostAt(p);
  st.data.pointerPress = hit;
  // A press on empty space still keeps its state, so later moves with this id are not taken for
  // hovering.
  if (!hit) return;
  GameObject* down = FindHandler<IPointerDownHandler>(hit);
  GameObject* click = FindHandler<IPointerClickHandler>(hit);
  // Without a down handler the click handler stands in as press target, so a drag taken by another
  // object can still cancel the click.
  st.pressTarget = down ? down : click;
  st.clickTarget = click;
  st.dragTarget = FindHandler<IDragHandler>(hit);
  if (down) Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(st.data); });
}

void UIInput::PointerMove(Vector2 p, int id) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) {
    // Hover only (a mouse without a button held).
    PointerState& hover = hoverStates_[id];
    GameObject* hit = TopmostAt(p);
    GameObject* enter = hit ? FindHandler<IPointerEnterHandler>(hit) : nullptr;
    // Enter and exit are sent only when the handler changes, not on each move; the old one hears
    // its exit first.
    if (hover.hovered.get() != enter) {
      hover.data.position = p;
      if (GameObject* old = hover.hovered.get())
        Execute<IPointerExitHandler>(old, [&](IPointerExitHandler& h) { h.OnPointerExit(hover.data); });
      hover.hovered = enter;
      if (enter) Execute<IPointerEnterHandler>(enter, [&](IPointerEnterHandler& h) { h.OnPointerEnter(hover.data); });
    }
    return;
  }
  PointerState& st = it->second;
  // The delta needs the previous position, so it is taken before that is overwritten.
  st.data.delta = p - st.data.position;
  st.data.position = p;
  GameObject* drag = st.dragTarget.get();
  if (!drag) return;
  if (!st.dragStarted) {
    // Measured from the press point, so slow movement adds up. With a threshold of 10, moves to x
    // = 6 and then x = 12 start the drag on the second, whose delta is 6, not 12.
    if ((p - st.data.pressPosition).magnitude() < dragThreshold) return;
    st.dragStarted = true;
    st.data.dragging = true;
    // A drag taken by another object (a scroll view under a button) cancels the press and the click.
    if (st.pressTarget && st.pressTarget.get() != drag) {
      Execute<IPointerUpHandler>(st.pressTarget.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(st.data); });
      st.pressTarget.reset();
      st.data.eligibleForClick = false;
    }
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(st.data); });
  }
  // The move that starts a drag also sends OnDrag. The target is read again because OnBeginDrag
  // may have destroyed it, and Execute skips a null or dead object.
  Execute<IDragHandler>(st.dragTarget.get(), [&](IDragHandler& h) { h.OnDrag(st.data); });
}

void UIInput::PointerUp(Vector2 p, int id) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  // The state is copied and erased before any handler runs, so a handler that presses or releases
  // the same id does not meet this finished press.
  PointerState st = it->second;
  pointers_.erase(it);
  st.data.delta = p - st.data.position;
  st.data.position = p;
  if (GameObject* press = st.pressTarget.get())
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(st.data); });
  GameObject* hit = TopmostAt(p);
  GameObject* releaseClick = hit ? FindHandler<IPointerClickHandler>(hit) : nullptr;
  // A click needs the same handler under the pointer at press and release; sliding off a button
  // before letting go cancels it. The order is up, click, end of drag.
  if (st.data.eligibleForClick && st.clickTarget && st.clickTarget.get() == releaseClick)
    Execute<IPointerClickHandler>(releaseClick, [&](IPointerClickHandler& h) { h.OnPointerClick(st.data); });
  if (st.dragStarted)
    if (GameObject* drag = st.dragTarget.get())
      Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(st.data); });
}

void UIInput::WindowPointerDown(Vector2 px, int id) { PointerDown(WindowToCanvas(px), id); }
void UIInput::WindowPointerMove(Vector2 px, int id) { PointerMove(WindowToCanvas(px), id); }
void UIInput::WindowPointerUp(Vector2 px, int id) { PointerUp(WindowToCanvas(px), id); }

void UIInput::Scroll(Vector2 p, float wheel) {
  GameObject* hit = TopmostAt(p);
  if (!hit) return;
  // If the scroll view found is disabled, the wheel is ignored and no outer one is tried.
  if (auto* sr = hit->GetComponentInParent<ScrollRect>(); sr && sr->isActiveAndEnabled()) sr->Scroll(wheel);
}

// ---- test helpers ----

namespace ui {

Vector2 CentreOf(const GameObject* go) {
  // Null gives the origin, and an object without a RectTransform gives its world x and y.
  if (!go) return {};
  Canvas::ForceUpdateCanvases();
  if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) return rt->CanvasRect().center();
  Vector3 p = go->transform()->position();
  return {p.x, p.y};
}

GameObject* PressAt(Vector2 p) {
  auto& in = UIInput::Get();
  GameObject* target = in.TopmostAt(p);
  // Held as a Ref because the press may destroy the target before it is returned.
  Ref<GameObject> keep(target);
  in.PointerDown(p, kHelperPointer);
  in.PointerUp(p, kHelperPointer);
  return keep.get();
}

bool Click(Button* button) {
  if (!button || !button->IsAlive()) return false;
  Handle h = button->handle();
  // Comparing counts shows whether the click reached this very button; one covered by another
  // element gives false.
  int before = button->clickCount();
  PressAt(CentreOf(button->gameObject()));
  // A listener may have destroyed the button; its memory lasts until the end of the phase.
  return ObjectTable::Exists(h) && button->clickCount() > before;
}

void Drag(Vector2 from, Vector2 to, int steps, bool release) {
  auto& in = UIInput::Get();
  in.PointerDown(from, kHelperPointer);
  steps = std::max(1, steps);
  // Four steps from x = 0 to x = 100 visit 25, 50, 75 and 100, ending exactly on the target.
  // Without a release the helper pointer stays down until its next press or release.
  for (int i = 1; i <= steps; ++i) in.PointerMove(Vector2::Lerp(from, to, float(i) / float(steps)), kHelperPointer);
  if (release) in.PointerUp(to, kHelperPointer);
}

}  // namespace ui
}  // namespace vesk
