#pragma once
// Fast "is this component a T?" for the per-frame widget passes: dynamic_cast once per concrete type, then a
// table lookup. The answer depends only on the concrete type, so remembering it per type is exact.

#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/GameObject.h"

namespace vesk {
class Canvas;
class ContentSizeFitter;
class LayoutElement;
class LayoutGroup;
class RectTransform;
}  // namespace vesk

namespace vesk::ui {

/// The widget types the layout pass asks about, as bits.
enum ComponentKind : uint8_t {
  kIsRectTransform = 1,
  kIsCanvas = 2,
  kIsLayoutGroup = 4,
  kIsContentSizeFitter = 8,
  kIsLayoutElement = 16,
};

namespace detail {
struct KindSlot {
  const std::type_info* type = nullptr;
  uint8_t kinds = 0;
};
// Direct-mapped by type (a game has a few dozen component types): a clash only costs fresh dynamic_casts.
inline KindSlot kindTable[128];
/// Works the bits out with dynamic_cast and remembers them in `slot`.
uint8_t FillKinds(const Component* c, KindSlot& slot);
}  // namespace detail

/// The ComponentKind bits of `c` (not null): one lookup answers every widget type at once.
inline uint8_t KindsOf(const Component* c) {
  const std::type_info* ti = &typeid(*c);
  detail::KindSlot& s = detail::kindTable[(reinterpret_cast<uintptr_t>(ti) >> 4) & 127];
  return s.type == ti ? s.kinds : detail::FillKinds(c, s);
}

template <class T>
constexpr uint8_t KindBit() {
  if constexpr (std::is_same_v<T, RectTransform>) return kIsRectTransform;
  if constexpr (std::is_same_v<T, Canvas>) return kIsCanvas;
  if constexpr (std::is_same_v<T, LayoutGroup>) return kIsLayoutGroup;
  if constexpr (std::is_same_v<T, ContentSizeFitter>) return kIsContentSizeFitter;
  if constexpr (std::is_same_v<T, LayoutElement>) return kIsLayoutElement;
  return 0;
}

/// Whether `c` (not null) is a T or derives from it; what dynamic_cast<const T*>(c) != nullptr says.
template <class T>
bool IsA(const Component* c) {
  if constexpr (KindBit<T>() != 0) {
    return (KindsOf(c) & KindBit<T>()) != 0;
  } else {
    struct Slot {
      const std::type_info* type = nullptr;
      bool is = false;
    };
    // Direct-mapped by type: a clash only costs a fresh dynamic_cast.
    static Slot table[64];
    const std::type_info* ti = &typeid(*c);
    Slot& s = table[(reinterpret_cast<uintptr_t>(ti) >> 4) & 63];
    if (s.type != ti) {
      s.type = ti;
      s.is = dynamic_cast<const T*>(c) != nullptr;
    }
    return s.is;
  }
}

/// dynamic_cast<T*>(c) for components (null stays null).
template <class T>
T* As(Component* c) {
  return c && IsA<T>(c) ? static_cast<T*>(c) : nullptr;
}
template <class T>
const T* As(const Component* c) {
  return c && IsA<T>(c) ? static_cast<const T*>(c) : nullptr;
}

/// go->GetComponent<T>(): the first live component that is a T.
template <class T>
T* FirstComponent(const GameObject* go) {
  for (const auto& c : go->components())
    if (c->IsAlive() && IsA<T>(c.get())) return static_cast<T*>(c.get());
  return nullptr;
}

}  // namespace vesk::ui
