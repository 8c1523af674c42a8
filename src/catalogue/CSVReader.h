#pragma once
// Semicolon-separated tables for authoring tools. The format has no escaping: every ";" splits a
// field, even inside quotes, and quotes are only trimmed from the ends of a field. Fields whose
// text needs spaces in the space-splitting readers write them as "|".

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/TableText.h"

/// Reads semicolon-separated tables into rows of column name to field text.
class CSVReader {
 public:
  /// Field separator.
  static constexpr std::string_view SPLIT_RE = ";";
  /// Line separators: every line feed and every carriage return ends a line.
  static constexpr std::string_view LINE_SPLIT_RE = "\n|\r";
  /// Trimmed from both ends of every field.
  static constexpr char TRIM_CHARS = '"';
  /// Stands for a space inside fields of the text-string readers.
  static constexpr std::string_view space = "|";

  /// One table row: column name to field text.
  using Row = std::map<std::string, std::string>;

  /// The rows of a text asset; an absent asset gives no rows.
  static std::vector<Row> Read(const TableText* file);
  /// The rows of a built-in resource (under ResourceRoot(), with or without .csv/.txt); an absent or
  /// non-text resource gives no rows.
  static std::vector<Row> Read(std::string_view resourceName);
  /// As Read, and every "|" in a field becomes a space.
  static std::vector<Row> ReadStringDataType(std::optional<std::string_view> text);
  /// As ReadStringDataType, but lines also end at every space.
  static std::vector<Row> ReadStringData(std::optional<std::string_view> text);
  /// A two-column key-value table (first line is a header); a repeated key keeps its last value.
  static std::map<std::string, std::string> ReadKeyValue(std::optional<std::string_view> text);
  /// As ReadKeyValue, but lines also end at every space.
  static std::map<std::string, std::string> ReadKeyValueType(std::optional<std::string_view> text);

  /// Folder of the built-in resources read by Read(resourceName); defaults to the source data folder.
  static void SetResourceRoot(std::filesystem::path root);
  static const std::filesystem::path& ResourceRoot();
};
