#pragma once
// Display names the rival contestants take.

#include <array>
#include <string_view>

/// The fixed list of rival display names (the rival manager shuffles it and hands them out in order).
struct NameUtility {
  static constexpr std::array<std::string_view, 24> NAME_LIST = {
      "Mira",  "Juno",  "Selka", "Ondra", "Pia",    "Lumi", "Tessa", "Vanya", "Rin",   "Alba",  "Koa",  "Nell",
      "Ysolt", "Brisa", "Dagny", "Efa",   "Carmel", "Io",   "Marit", "Soraya", "Tove", "Zinnia", "Lark", "Quilla",
  };
};
