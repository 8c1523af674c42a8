#pragma once
// A named text handed to the table readers: the name is what error messages show.

#include <string>

/// The contents of one exported table, with the file or asset name it came from.
struct TableText {
  std::string name;
  std::string text;
};
