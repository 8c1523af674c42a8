#pragma once
// Helpers that build widget objects in code (scene builders and tests).

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace vesk::ui {

/// A live GameObject with a RectTransform under `parent` (scene root when null).
GameObject* CreateElement(std::string name, Transform* parent = nullptr, Vector2 size = {100, 100}, Vector2 anchoredPosition = {});
/// A dormant template node with a RectTransform (under `parent` when given).
GameObject* CreateTemplateElement(GameObject* parent, std::string name, Vector2 size = {100, 100}, Vector2 anchoredPosition = {});
/// A screen-space canvas root (the reference 1080 x 1920 layout) with a sorting order.
Canvas* CreateCanvas(std::string name, int sortingOrder = 0, Transform* parent = nullptr);
/// A world-space canvas of `size` canvas units, `unitsPerMetre` units to one world unit.
Canvas* CreateWorldCanvas(std::string name, Vector2 size, float unitsPerMetre = 100.0f, Transform* parent = nullptr);
/// An element with an Image.
Image* CreateImage(std::string name, Transform* parent, Vector2 size = {100, 100}, Vector2 anchoredPosition = {}, Color color = Color::white());
/// An element with an Image and a Button targeting it.
Button* CreateButton(std::string name, Transform* parent, Vector2 size = {200, 80}, Vector2 anchoredPosition = {});
/// An element with a Text (not a raycast target).
Text* CreateText(std::string name, Transform* parent, std::string text, Vector2 size = {300, 60}, Vector2 anchoredPosition = {});
/// The RectTransform of `go` (null if it has a plain Transform).
RectTransform* RectOf(const GameObject* go);

}  // namespace vesk::ui
