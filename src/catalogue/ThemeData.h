#pragma once
// A theme with its picture, shown by the theme draw, the gameplay and end screens and the map sign.

#include <string>
#include <vector>

#include "catalogue/EnumDefine.h"

/// One outfit theme and the asset key of its picture.
struct ThemeData {
  ThemePool theme = ThemePool::Modern;
  std::string sprite;

  friend bool operator==(const ThemeData&, const ThemeData&) = default;
};

/// The authored theme list (data/themes.json), one entry per ThemePool value in value order.
struct ThemeList {
  std::vector<ThemeData> listTheme;
};
