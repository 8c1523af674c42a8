/*
 * Assembles ready-made UI objects by creating a GameObject, giving it a rect and then adding the
 * widget component. The widget helpers build on each other: a button starts as an image, which
 * starts as a plain element. Live objects go under a parent or the scene root, while templates
 * take a separate path that settles their ownership.
 */
#include "engine/ui/UIFactory.h"

namespace vesk::ui {

static void Shape(RectTransform* rt, Vector2 size, Vector2 anchored) {
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(anchored);
}

GameObject* CreateElement(std::string name, Transform* parent, Vector2 size, Vector2 anchoredPosition) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  Shape(go->AddComponent<RectTransform>(), size, anchoredPosition);
  return go;
}

GameObject* CreateTemplateElement(GameObject* parent, std::string name, Vector2 size, Vector2 anchoredPosition) {
  GameObject* go = nullptr;
  std::unique_ptr<GameObject> owned;
  if (parent) {
    go = parent->CreateChild(std::move(name));
  } else {
    // The caller owns a parentless template through the asset database, as for loaded prefabs.
    owned = GameObject::CreateTemplate(std::move(name));
    go = owned.get();
  }
  Shape(go->AddComponent<RectTransform>(), size, anchoredPosition);
  // Ownership moves to the asset database only once the rect is set up; the raw pointer stays
  // usable for the return. A template with a parent skips this because it was created as that
  // parent's child.
  if (owned) AssetDatabase::Get().AdoptTemplate(std::move(owned));
  return go;
}

Canvas* CreateCanvas(std::string name, int sortingOrder, Transform* parent) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  // The rect is added before the Canvas, which lays itself out when it is enabled.
  go->AddComponent<RectTransform>();
  auto* c = go->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  c->UpdateLayout();
  return c;
}

Canvas* CreateWorldCanvas(std::string name, Vector2 size, float unitsPerMetre, Transform* parent) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetSizeDelta(size);
  // At 100 units per metre the scale is 0.01, so a 200-unit panel spans 2 world units. Zero or
  // negative input falls back to 0.01, avoiding a division by zero.
  float s = unitsPerMetre > 0 ? 1.0f / unitsPerMetre : 0.01f;
  rt->SetLocalScale({s, s, s});
  auto* c = go->AddComponent<Canvas>();
  c->renderMode = RenderMode::WorldSpace;
  // The canvas laid itself out as a screen-space root when it was enabled (before its mode was set):
  // give it back the size, scale and place of a world-space panel.
  rt->SetSizeDelta(size);
  rt->SetLocalScale({s, s, s});
  rt->SetLocalRotation(Quaternion::identity());
  rt->SetLocalPosition(Vector3::zero());
  rt->Sync();
  return c;
}

Image* CreateImage(std::string name, Transform* parent, Vector2 size, Vector2 anchoredPosition, Color color) {
  auto* img = CreateElement(std::move(name), parent, size, anchoredPosition)->AddComponent<Image>();
  img->color = color;
  return img;
}

Button* CreateButton(std::string name, Transform* parent, Vector2 size, Vector2 anchoredPosition) {
  Image* img = CreateImage(std::move(name), parent, size, anchoredPosition);
  auto* b = img->gameObject()->AddComponent<Button>();
  b->targetGraphic = img;
  return b;
}

Text* CreateText(std::string name, Transform* parent, std::string text, Vector2 size, Vector2 anchoredPosition) {
  auto* t = CreateElement(std::move(name), parent, size, anchoredPosition)->AddComponent<Text>(std::move(text));
  // Labels stay out of hit tests, so a press on one goes to whatever lies beneath.
  t->raycastTarget = false;
  return t;
}

RectTransform* RectOf(const GameObject* go) { return go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr; }

}  // namespace vesk::ui
