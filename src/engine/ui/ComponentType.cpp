#include "engine/ui/ComponentType.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

namespace vesk::ui {

uint8_t detail::FillKinds(const Component* c, KindSlot& s) {
  s.type = &typeid(*c);
  // dynamic_cast also matches derived types, so a GridLayoutGroup gets the kIsLayoutGroup bit.
  s.kinds = uint8_t((dynamic_cast<const RectTransform*>(c) ? kIsRectTransform : 0) |
                    (dynamic_cast<const Canvas*>(c) ? kIsCanvas : 0) |
                    (dynamic_cast<const LayoutGroup*>(c) ? kIsLayoutGroup : 0) |
                    (dynamic_cast<const ContentSizeFitter*>(c) ? kIsContentSizeFitter : 0) |
                    (dynamic_cast<const LayoutElement*>(c) ? kIsLayoutElement : 0));
  return s.kinds;
}

}  // namespace vesk::ui
