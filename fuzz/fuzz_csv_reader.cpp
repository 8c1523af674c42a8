// Semicolon-separated authoring tables: every reader must take any text, and what it gives back
// must follow the format's rules (header columns only, quotes trimmed, bars turned into spaces).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "catalogue/CSVReader.h"

namespace {

bool Trimmed(const std::string& field) {
  // The empty test must come first, since front() and back() on an empty string are undefined.
  return field.empty() || (field.front() != CSVReader::TRIM_CHARS && field.back() != CSVReader::TRIM_CHARS);
}

void CheckRows(const std::vector<CSVReader::Row>& rows, std::string_view text, bool bars) {
  // Each row needs a line separator before it and a non-empty first field, so n rows take at least
  // 2n characters of text.
  if (rows.size() > text.size()) std::abort();
  for (const auto& row : rows) {
    for (const auto& [column, field] : row) {
      if ((column + field).find_first_of(";\n\r") != std::string::npos) std::abort();
      // Only fields are checked for quotes: the reader stores header names as they stand, so a
      // column may still carry them.
      if (!Trimmed(field)) std::abort();
      if (bars && field.find('|') != std::string::npos) std::abort();
    }
  }
}

void CheckPairs(const std::map<std::string, std::string>& pairs) {
  for (const auto& [key, value] : pairs) {
    if (!Trimmed(key) || !Trimmed(value)) std::abort();
    if ((key + value).find_first_of("|;\n\r") != std::string::npos) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The asset owns a copy of the bytes because Read takes a TableText; the other readers work on
  // the view directly. Read keeps bars, hence the false below.
  const TableText asset{"fuzz.csv", std::string(text)};
  CheckRows(CSVReader::Read(&asset), text, false);
  CheckRows(CSVReader::ReadStringDataType(text), text, true);
  CheckRows(CSVReader::ReadStringData(text), text, true);
  CheckPairs(CSVReader::ReadKeyValue(text));
  CheckPairs(CSVReader::ReadKeyValueType(text));
  return 0;
}
