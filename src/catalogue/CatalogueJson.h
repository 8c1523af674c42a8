#pragma once
// The file format of the catalogue assets, icon tables, style list and theme list: ordered JSON,
// fields in declaration order, enumerations as numbers, a 2-space layout. Reading is strict and a
// bad value is reported with its file and field path, so a broken data file fails loudly instead
// of turning into a half-filled catalogue.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogue/ItemCategory.h"
#include "catalogue/StyleData.h"
#include "catalogue/ThemeData.h"

using ordered_json = nlohmann::ordered_json;

/// A data file holds a value that cannot be used; names the file, the field and the problem.
class CatalogueDataError : public std::runtime_error {
 public:
  /// `field` is a path such as "listHat[3].currency"; empty for the whole file.
  CatalogueDataError(std::string file, std::string field, std::string problem);
  const std::string& file() const { return file_; }
  const std::string& field() const { return field_; }
  const std::string& problem() const { return problem_; }

 private:
  std::string file_, field_, problem_;
};

/// Where a value sits while it is read: the file and the path inside it.
class JsonLocation {
 public:
  /// The top of `file`.
  explicit JsonLocation(std::string file) : file_(std::move(file)) {}
  /// The member `key` of the value here.
  JsonLocation Field(std::string_view key) const;
  /// Element `index` of the array here.
  JsonLocation Index(std::size_t index) const;
  /// Throws CatalogueDataError for this place.
  [[noreturn]] void Fail(const std::string& problem) const;
  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }

 private:
  std::string file_, path_;
};

/// Conversion between the game's data records and their JSON files.
class CatalogueJson {
 public:
  /// Parses `text`; a syntax error names the file, line and column.
  static ordered_json Parse(std::string_view text, const std::string& file);
  /// The committed layout: 2-space indentation and a final newline.
  static std::string Dump(const ordered_json& value);
  /// Whole-file read; throws CatalogueDataError when the file cannot be opened.
  static std::string ReadTextFile(const std::filesystem::path& path);

  /// Strict field readers used by every record reader (and by the item-table import).
  static const ordered_json& RequireField(const ordered_json& object, std::string_view key, const JsonLocation& at);
  static const ordered_json& RequireObject(const ordered_json& value, const JsonLocation& at);
  static const ordered_json& RequireArray(const ordered_json& object, std::string_view key, const JsonLocation& at);
  static std::int32_t ReadInt32(const ordered_json& object, std::string_view key, const JsonLocation& at);
  static std::string ReadString(const ordered_json& object, std::string_view key, const JsonLocation& at);
  /// An enumeration stored as its number; the number must be a defined value.
  template <NamedEnum E>
  static E ReadEnum(const ordered_json& object, std::string_view key, const JsonLocation& at) {
    const std::int32_t number = ReadInt32(object, key, at);
    if (auto value = FromInt<E>(number)) return *value;
    at.Field(key).Fail(std::to_string(number) + " is not a " + std::string(EnumTypeName<E>()) + " value (0 to " +
                       std::to_string(EnumCount<E>() - 1) + ")");
  }

  /// One item record.
  template <ItemRecord R>
  static ordered_json RecordToJson(const R& record);
  template <ItemRecord R>
  static R RecordFromJson(const ordered_json& value, const JsonLocation& at);

  /// A whole catalogue asset ({"listHat": [...]}).
  template <ItemRecord R>
  static ordered_json ContainerToJson(const typename ItemCategory<R>::Container& container);
  template <ItemRecord R>
  static typename ItemCategory<R>::Container ContainerFromJson(const ordered_json& value, const std::string& file);
  template <ItemRecord R>
  static typename ItemCategory<R>::Container LoadContainer(const std::filesystem::path& path);

  /// A whole icon table ({"listIconHat": [...]}).
  template <ItemRecord R>
  static ordered_json IconTableToJson(const typename ItemCategory<R>::IconContainer& table);
  template <ItemRecord R>
  static typename ItemCategory<R>::IconContainer IconTableFromJson(const ordered_json& value, const std::string& file);
  template <ItemRecord R>
  static typename ItemCategory<R>::IconContainer LoadIconTable(const std::filesystem::path& path);

  /// The style list ({"styleList": [...]}), read strictly.
  static ordered_json StyleListToJson(const std::vector<StyleData>& styles);
  static std::vector<StyleData> StyleListFromJson(const ordered_json& value, const std::string& file);
  static StyleData StyleFromJson(const ordered_json& value, const JsonLocation& at);

  /// The theme list ({"listTheme": [...]}).
  static ordered_json ThemeListToJson(const ThemeList& themes);
  static ThemeList ThemeListFromJson(const ordered_json& value, const std::string& file);
};
