/*
 * Scans styleList in order; returned pointers last until that vector changes.
 */
#include "catalogue/CustomStyleManager.h"

const StyleData* CustomStyleManager::GetStyleData(std::int32_t styleId) const {
  for (const StyleData& style : styleList)
    if (style.styleId == styleId) return &style;
  return nullptr;
}
