#pragma once
// Finds the widgets scripts name, without a registry the screens would have to keep up to date:
//
//   click CanvasStart.startBtn
//
// means: a component whose type name is "CanvasStart" (the screen), and below its object the button
// whose object name matches "startBtn". Names match without regard to case, punctuation and the
// Btn/Button spelling, so "startBtn" finds an object called "StartButton", "StartBtn", "Start" or
// "BtnStart"; when no name matches exactly, a shortened field name matches a name holding its
// letters in order ("noTksBtn" finds "NoThanksButton"). A bare name ("CloseButton") looks through
// every loaded object. Among several matches an active, interactable one wins.

#include <string>
#include <string_view>
#include <vector>

namespace vesk {
class Button;
class Component;
class GameObject;
}  // namespace vesk

namespace vesk::desktop {

/// Looks widgets up by the names scripts use; see the file comment.
class WidgetFinder {
 public:
  /// The button `selector` names, or null with the reason in `why` (what was searched, what was found).
  static vesk::Button* FindButton(std::string_view selector, std::string* why = nullptr);
  /// Components whose typeName() is `typeName`, active or not.
  static std::vector<vesk::Component*> ComponentsOfType(std::string_view typeName);
  /// Whether some component of that type name sits on an active object and is enabled (an open screen).
  static bool IsOpen(std::string_view typeName);
  /// The matching key of a name: lower-case letters and digits, "button" and "btn" removed.
  static std::string NameKey(std::string_view name);
  /// The object path of `go` from its root ("UI/CanvasStart/StartButton").
  static std::string PathOf(const vesk::GameObject* go);
};

}  // namespace vesk::desktop
