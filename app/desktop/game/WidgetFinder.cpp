#include "desktop/game/WidgetFinder.h"

#include <cctype>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

namespace vesk::desktop {
namespace {

// Searches from the start after each removal, so a match formed by joining the remains goes too:
// "btbtnn" becomes "btn", then empty. `what` must not be empty, or the loop would never end.
void EraseAll(std::string& s, std::string_view what) {
  for (std::size_t at; (at = s.find(what)) != std::string::npos;) s.erase(at, what.size());
}

// Buttons on `go` or below it.
void CollectButtons(const vesk::GameObject* go, std::vector<vesk::Button*>& out) {
  if (!go->IsAlive()) return;
  if (auto* b = go->GetComponent<vesk::Button>()) out.push_back(b);
  for (const auto& c : go->children()) CollectButtons(c.get(), out);
}

// Whether the letters of `abbrev` appear in order in `name`, starting with its first letter
// ("notks" in "nothanks").
bool Abbreviates(const std::string& abbrev, const std::string& name) {
  if (abbrev.empty() || name.empty() || abbrev[0] != name[0]) return false;
  std::size_t at = 0;
  for (char c : abbrev) {
    // Takes the earliest match and moves past it, so a repeated letter needs its own occurrence:
    // "notks" matches "nothanks" at 0, 1, 2, 6 and 7, but "noo" fails.
    at = name.find(c, at);
    if (at == std::string::npos) return false;
    ++at;
  }
  return true;
}

// The name may belong to a wrapper, so without a button on the object itself the first one inside
// is taken. The walk continues below a match, so one button can be listed twice, which does not
// change what Best picks.
void CollectNamed(const vesk::GameObject* go, const std::string& key, bool abbreviated, std::vector<vesk::Button*>& out) {
  if (!go->IsAlive()) return;
  const std::string name = WidgetFinder::NameKey(go->name);
  if (abbreviated ? Abbreviates(key, name) : name == key) {
    if (auto* b = go->GetComponent<vesk::Button>())
      out.push_back(b);
    else if (auto* inner = go->GetComponentInChildren<vesk::Button>(true))
      out.push_back(inner);
  }
  for (const auto& c : go->children()) CollectNamed(c.get(), key, abbreviated, out);
}

// Being active outweighs being interactable: an active but disabled button scores 2, an inactive
// but interactable one 1.
int Score(const vesk::Button* b) {
  return (b->gameObject()->activeInHierarchy() ? 2 : 0) + (b->IsInteractable() ? 1 : 0);
}

// Ties keep the first one found; an empty list gives null.
vesk::Button* Best(const std::vector<vesk::Button*>& found) {
  vesk::Button* best = nullptr;
  for (vesk::Button* b : found)
    if (!best || Score(b) > Score(best)) best = b;
  return best;
}

}  // namespace

// "NoThanks_Button" and "no thanks btn" both become "nothanks". Separators and case go first so
// the suffixes are recognised in any spelling. A name that is nothing but "Button" becomes empty
// and equals other such names.
std::string WidgetFinder::NameKey(std::string_view name) {
  std::string s;
  for (char c : name)
    if (std::isalnum(static_cast<unsigned char>(c))) s.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  EraseAll(s, "button");
  EraseAll(s, "btn");
  return s;
}

std::string WidgetFinder::PathOf(const vesk::GameObject* go) {
  std::string path;
  // Climbs from the object to its root, putting each name in front; a null object gives an empty
  // path.
  for (const vesk::GameObject* g = go; g; g = g->parentObject()) path = g->name + (path.empty() ? "" : "/" + path);
  return path;
}

// Type names must match exactly, case included, unlike object names.
std::vector<vesk::Component*> WidgetFinder::ComponentsOfType(std::string_view typeName) {
  std::vector<vesk::Component*> out;
  vesk::ForEachGameObject(
      [&](vesk::GameObject* g) {
        for (const auto& c : g->components())
          if (c->IsAlive() && c->typeName() == typeName) out.push_back(c.get());
      },
      true);
  return out;
}

bool WidgetFinder::IsOpen(std::string_view typeName) {
  for (vesk::Component* c : ComponentsOfType(typeName))
    if (c->isActiveAndEnabled()) return true;
  return false;
}

// Returns null when nothing matches and then explains it in `why`, which may be null and is left
// untouched on success.
vesk::Button* WidgetFinder::FindButton(std::string_view selector, std::string* why) {
  const std::size_t dot = selector.find('.');
  std::vector<vesk::Button*> found;
  // Without a dot, the button must sit on the named object itself; wrappers are searched only in
  // the "Type.field" form.
  if (dot == std::string_view::npos) {
    const std::string key = NameKey(selector);
    vesk::ForEachGameObject(
        [&](vesk::GameObject* g) {
          if (NameKey(g->name) == key)
            if (auto* b = g->GetComponent<vesk::Button>()) found.push_back(b);
        },
        true);
    if (found.empty() && why) *why = "no button on an object named like \"" + std::string(selector) + "\" is loaded";
    return Best(found);
  }
  const std::string_view type = selector.substr(0, dot);
  const std::string field(selector.substr(dot + 1));
  const auto owners = ComponentsOfType(type);
  if (owners.empty()) {
    if (why) *why = "no component of type " + std::string(type) + " is loaded (is its scene up yet?)";
    return nullptr;
  }
  // Exact names are tried under all owners before any abbreviation, so a loose match cannot
  // displace an exact one.
  const std::string key = NameKey(field);
  for (vesk::Component* owner : owners) CollectNamed(owner->gameObject(), key, false, found);
  // Field names are often shortened ("noTksBtn" for the "NoThanksButton").
  if (found.empty())
    for (vesk::Component* owner : owners) CollectNamed(owner->gameObject(), key, true, found);
  if (found.empty() && why) {
    std::vector<vesk::Button*> all;
    // Lists the buttons that do exist, so the message shows which names would have worked.
    for (vesk::Component* owner : owners) CollectButtons(owner->gameObject(), all);
    std::string names;
    for (vesk::Button* b : all) names += (names.empty() ? "" : ", ") + b->gameObject()->name;
    *why = "no button named like \"" + field + "\" under " + std::string(type) +
           (names.empty() ? " (it has no buttons)" : " (its buttons: " + names + ")");
  }
  return Best(found);
}

}  // namespace vesk::desktop
