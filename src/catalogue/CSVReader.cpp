/*
 * Turns semicolon-separated text into rows keyed by the header, or into key-value pairs. The
 * public readers differ in where the text comes from, whether a space ends a line and whether bars
 * become spaces; the work is done by ReadRows and ReadPairs, which cut the text with SplitAtAny.
 * Absent input gives an empty result, not an error. The resource folder is shared by the whole
 * process, so SetResourceRoot must run before the reads it is meant to affect.
 */
#include "catalogue/CSVReader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

#ifdef VESK_SOURCE_DIR
std::filesystem::path resourceRoot = std::filesystem::path(VESK_SOURCE_DIR) / "data";
#else
std::filesystem::path resourceRoot = "data";
#endif

// The separators are single characters, so a split at any of them is the regular expression's
// split, empty pieces included (a trailing separator yields a trailing empty field).
std::vector<std::string_view> SplitAtAny(std::string_view text, std::string_view separators) {
  // The pieces are views into `text`, valid only while it lives. Separators are not merged: "a;;b"
  // gives "a", "" and "b", and an empty text gives one empty piece.
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (separators.find(text[i]) != std::string_view::npos) {
      pieces.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

constexpr std::string_view kLineBreaks = "\n\r";
constexpr std::string_view kLineBreaksAndSpace = "\n\r ";

std::string TrimQuotes(std::string_view field) {
  while (!field.empty() && field.front() == CSVReader::TRIM_CHARS) field.remove_prefix(1);
  while (!field.empty() && field.back() == CSVReader::TRIM_CHARS) field.remove_suffix(1);
  // Inner quotes survive: ""a"b"" becomes a"b, and a field made only of quotes becomes empty.
  return std::string(field);
}

std::string BarsToSpaces(std::string text) {
  std::replace(text.begin(), text.end(), CSVReader::space.front(), ' ');
  return text;
}

std::vector<CSVReader::Row> ReadRows(std::string_view text, std::string_view lineSeparators, bool barsToSpaces) {
  std::vector<CSVReader::Row> rows;
  const auto lines = SplitAtAny(text, lineSeparators);
  if (lines.size() < 2) return rows;
  const auto header = SplitAtAny(lines[0], CSVReader::SPLIT_RE);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const auto fields = SplitAtAny(lines[i], CSVReader::SPLIT_RE);
    // Skips blank lines, among them the empty piece between the two characters of a CR LF break.
    // The raw field is tested, so a line starting with ; is skipped while one starting with "" is
    // kept.
    if (fields.empty() || fields[0].empty()) continue;
    CSVReader::Row row;
    const std::size_t columns = std::min(header.size(), fields.size());
    for (std::size_t c = 0; c < columns; ++c) {
      std::string value = TrimQuotes(fields[c]);
      if (barsToSpaces) value = BarsToSpaces(std::move(value));
      row[std::string(header[c])] = std::move(value);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::map<std::string, std::string> ReadPairs(std::string_view text, std::string_view lineSeparators) {
  std::map<std::string, std::string> pairs;
  const auto lines = SplitAtAny(text, lineSeparators);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const auto fields = SplitAtAny(lines[i], CSVReader::SPLIT_RE);
    if (fields.empty() || fields[0].empty()) continue;
    std::string key = BarsToSpaces(TrimQuotes(fields[0]));
    // A key without a second field maps to an empty string; fields after the second are ignored.
    std::string value = fields.size() > 1 ? BarsToSpaces(TrimQuotes(fields[1])) : std::string();
    // Keys meet after trimming, so a quoted and a bare spelling of the same key share one entry.
    pairs[std::move(key)] = std::move(value);
  }
  return pairs;
}

}  // namespace

std::vector<CSVReader::Row> CSVReader::Read(const TableText* file) {
  if (file == nullptr) return {};
  return ReadRows(file->text, kLineBreaks, false);
}

std::vector<CSVReader::Row> CSVReader::Read(std::string_view resourceName) {
  const std::filesystem::path base = resourceRoot / std::filesystem::path(resourceName);
  // The extension is appended, not substituted: "items.v2" is tried as is, then as "items.v2.csv",
  // then as "items.v2.txt".
  for (const char* extension : {"", ".csv", ".txt"}) {
    std::filesystem::path candidate = base;
    candidate += extension;
    // With an error code the check does not throw on a file system error; the candidate just
    // counts as no file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(candidate, ec)) continue;
    std::ifstream in(candidate, std::ios::binary);
    if (!in) continue;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    TableText asset{std::string(resourceName), std::move(buffer).str()};
    // A resource with NUL bytes is binary, not a text asset.
    if (asset.text.find('\0') != std::string::npos) return {};
    return Read(&asset);
  }
  return {};
}

std::vector<CSVReader::Row> CSVReader::ReadStringDataType(std::optional<std::string_view> text) {
  if (!text) return {};
  return ReadRows(*text, kLineBreaks, true);
}

std::vector<CSVReader::Row> CSVReader::ReadStringData(std::optional<std::string_view> text) {
  if (!text) return {};
  // Because spaces end lines, "id;name 1;x|y" is a header and one row, whose name reads "x y".
  return ReadRows(*text, kLineBreaksAndSpace, true);
}

std::map<std::string, std::string> CSVReader::ReadKeyValue(std::optional<std::string_view> text) {
  if (!text) return {};
  return ReadPairs(*text, kLineBreaks);
}

std::map<std::string, std::string> CSVReader::ReadKeyValueType(std::optional<std::string_view> text) {
  if (!text) return {};
  return ReadPairs(*text, kLineBreaksAndSpace);
}

void CSVReader::SetResourceRoot(std::filesystem::path root) { resourceRoot = std::move(root); }

const std::filesystem::path& CSVReader::ResourceRoot() { return resourceRoot; }
