#include "catalogue/CatalogueJson.h"

#include <cerrno>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/TextGuard.h"

// Joins file, field and problem with colons, as in "hats.json: listHat[3].currency: missing
// field", and drops the middle part when the field is empty. The base class is initialised before
// the members, so the message is built while the three strings are still intact; the moves come
// afterwards.
CatalogueDataError::CatalogueDataError(std::string file, std::string field, std::string problem)
    : std::runtime_error(file + (field.empty() ? std::string() : ": " + field) + ": " + problem),
      file_(std::move(file)),
      field_(std::move(field)),
      problem_(std::move(problem)) {}

// Returns a longer copy and leaves this location as it was, so one parent can serve for many
// children. The dot goes in only when there is already a path, which keeps top-level names free of
// a leading dot.
JsonLocation JsonLocation::Field(std::string_view key) const {
  JsonLocation next = *this;
  if (!next.path_.empty()) next.path_ += '.';
  next.path_ += key;
  return next;
}

// An index follows its array's name without a dot: Field("listHat"), Index(3), Field("price")
// builds "listHat[3].price". Indexes are zero-based, as in the JSON array.
JsonLocation JsonLocation::Index(std::size_t index) const {
  JsonLocation next = *this;
  next.path_ += '[' + std::to_string(index) + ']';
  return next;
}

// Because this never returns, the readers below can test, call Fail and then use the value on the
// next line without an else branch.
void JsonLocation::Fail(const std::string& problem) const { throw CatalogueDataError(file_, path_, problem); }

namespace {

// Words for error messages. The integer test must precede the general number test, since
// is_number() is true for integers too and would hide the difference that ReadInt32 reports.
std::string TypeWord(const ordered_json& v) {
  if (v.is_null()) return "null";
  if (v.is_boolean()) return "a boolean";
  if (v.is_number_integer()) return "an integer";
  if (v.is_number()) return "a number";
  if (v.is_string()) return "a string";
  if (v.is_array()) return "an array";
  return "an object";
}

}  // namespace

ordered_json CatalogueJson::Parse(std::string_view text, const std::string& file) {
  // Checked before parsing: a text nested 100,000 deep must not reach a recursive reader.
  if (std::string deep = vesk::JsonDepthError(text); !deep.empty()) throw CatalogueDataError(file, "", deep);
  try {
    return ordered_json::parse(text.begin(), text.end());
  } catch (const ordered_json::parse_error& e) {
    // Turn the byte offset into a line and column a person can jump to.
    std::size_t line = 1, column = 1;
    const std::size_t end = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
    for (std::size_t i = 0; i < end; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw CatalogueDataError(file, "", "not valid JSON at line " + std::to_string(line) + ", column " +
                                           std::to_string(column) + " (" + vesk::Excerpt(e.what(), 200) + ")");
  } catch (const ordered_json::out_of_range& e) {
    // A number too large for any JSON number type (1E400) is not a parse_error, and carries no
    // position; its text is in the message, which is enough to search for.
    throw CatalogueDataError(file, "", std::string("not valid JSON: a number is out of range (") + e.what() +
                                           "); write it as a number that fits");
  }
}

// The library's dump ends without a newline, so it is added here. A string that is not valid UTF-8
// makes dump throw the library's own type_error, not a CatalogueDataError.
std::string CatalogueJson::Dump(const ordered_json& value) { return value.dump(2) + "\n"; }

std::string CatalogueJson::ReadTextFile(const std::filesystem::path& path) {
  std::string text;
  const vesk::FileResult read = vesk::AtomicFile::Read(path, text);
  if (read.ok) return text;
  // Say what happened: a missing file, a permission, a folder in the way or a failing disk.
  std::string why;
  switch (read.code) {
    case ENOENT: why = "does not exist"; break;
    case EACCES:
    case EPERM: why = "cannot be read: permission denied"; break;
    case EISDIR: why = "is a folder, not a file"; break;
    case EIO: why = "could not be read: input/output error (a failing disk?)"; break;
    default: why = "could not be read: " + vesk::AtomicFile::ShortReason(read.code); break;
  }
  throw CatalogueDataError(path.string(), "", why);
}

// Hands back the same reference it was given, so the check can be used inside an expression. The
// error is placed at the value itself.
const ordered_json& CatalogueJson::RequireObject(const ordered_json& value, const JsonLocation& at) {
  if (!value.is_object()) at.Fail("expected an object, found " + TypeWord(value));
  return value;
}

// The two failures point to different places: a non-object is reported at the parent, a missing
// key at the path the key would have had. A key that is present but null counts as found, and the
// caller's type check refuses it. The reference points into the document, which must outlive it.
const ordered_json& CatalogueJson::RequireField(const ordered_json& object, std::string_view key,
                                                const JsonLocation& at) {
  RequireObject(object, at);
  auto it = object.find(key);
  if (it == object.end()) at.Field(key).Fail("missing field");
  return *it;
}

const ordered_json& CatalogueJson::RequireArray(const ordered_json& object, std::string_view key,
                                               const JsonLocation& at) {
  const ordered_json& value = RequireField(object, key, at);
  if (!value.is_array()) at.Field(key).Fail("expected an array, found " + TypeWord(value));
  return value;
}

// Accepts only numbers written as integers, so 5.0 is refused here although the table import takes
// it.
std::int32_t CatalogueJson::ReadInt32(const ordered_json& object, std::string_view key, const JsonLocation& at) {
  const ordered_json& value = RequireField(object, key, at);
  if (!value.is_number_integer()) at.Field(key).Fail("expected an integer, found " + TypeWord(value));
  // The parser stores non-negative integers as unsigned. They are compared in that type first,
  // because reading 18446744073709551615 as a signed 64-bit value would give -1 and slip through
  // the range check.
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
      at.Field(key).Fail(std::to_string(v) + " does not fit a 32-bit integer");
    return static_cast<std::int32_t>(v);
  }
  // Parsed values that get here are negative and already fit 64 bits, so a plain range comparison
  // is enough.
  const auto v = value.get<std::int64_t>();
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    at.Field(key).Fail(std::to_string(v) + " does not fit a 32-bit integer");
  return static_cast<std::int32_t>(v);
}

std::string CatalogueJson::ReadString(const ordered_json& object, std::string_view key, const JsonLocation& at) {
  const ordered_json& value = RequireField(object, key, at);
  if (!value.is_string()) at.Field(key).Fail("expected a string, found " + TypeWord(value));
  return value.get<std::string>();
}

// ---- item records -------------------------------------------------------------------------------

template <ItemRecord R>
ordered_json CatalogueJson::RecordToJson(const R& record) {
  // ordered_json keeps insertion order, so the order of these assignments is the order of the
  // fields in the file. Moving one changes the layout of every record written.
  ordered_json j = ordered_json::object();
  j["type"] = ToInt(record.type);
  j["itemId"] = record.itemId;
  j["currency"] = ToInt(record.currency);
  j["price"] = record.price;
  // Decided at compile time: categories without a type group have no such member, so the line must
  // not even be compiled for them. RecordFromJson uses the same trait, which keeps the two sides
  // in step.
  if constexpr (ItemCategory<R>::hasTypeGroup) j["typeGroup"] = record.typeGroup;
  ordered_json list = ordered_json::array();
  for (const ThemeScoreMapping& m : record.mappingList) {
    ordered_json entry = ordered_json::object();
    entry["theme"] = ToInt(m.theme);
    entry["score"] = m.score;
    list.push_back(std::move(entry));
  }
  j["mappingList"] = std::move(list);
  j["afDeco"] = record.afDeco;
  j["afItem"] = record.afItem;
  return j;
}

template <ItemRecord R>
R CatalogueJson::RecordFromJson(const ordered_json& value, const JsonLocation& at) {
  using Traits = ItemCategory<R>;
  // Reading is by name, so field order does not matter and extra keys are ignored; a missing or
  // mistyped field throws. Numbers are checked for type and 32-bit range only, so a negative price
  // is accepted.
  RequireObject(value, at);
  R record;
  record.type = ReadEnum<typename Traits::TypeEnum>(value, "type", at);
  record.itemId = ReadInt32(value, "itemId", at);
  record.currency = ReadEnum<Currency>(value, "currency", at);
  record.price = ReadInt32(value, "price", at);
  if constexpr (Traits::hasTypeGroup) record.typeGroup = ReadInt32(value, "typeGroup", at);
  const ordered_json& list = RequireArray(value, "mappingList", at);
  const JsonLocation listAt = at.Field("mappingList");
  // Entries are appended in file order. An empty list is valid, and a theme listed twice stays
  // listed twice.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const JsonLocation entryAt = listAt.Index(i);
    RequireObject(list[i], entryAt);
    // The two reads are function arguments, whose order is unspecified, so when both are bad
    // either one may be the error reported.
    record.mappingList.emplace_back(ReadEnum<ThemePool>(list[i], "theme", entryAt), ReadInt32(list[i], "score", entryAt));
  }
  record.afDeco = ReadString(value, "afDeco", at);
  record.afItem = ReadString(value, "afItem", at);
  return record;
}

template <ItemRecord R>
ordered_json CatalogueJson::ContainerToJson(const typename ItemCategory<R>::Container& container) {
  using Traits = ItemCategory<R>;
  ordered_json list = ordered_json::array();
  // Traits::list is a pointer to member: it picks the category's own vector out of the container,
  // which lets one template serve containers whose list members have different names.
  for (const R& record : container.*Traits::list) list.push_back(RecordToJson(record));
  ordered_json j = ordered_json::object();
  j[std::string(Traits::listField)] = std::move(list);
  return j;
}

template <ItemRecord R>
typename ItemCategory<R>::Container CatalogueJson::ContainerFromJson(const ordered_json& value,
                                                                     const std::string& file) {
  using Traits = ItemCategory<R>;
  const JsonLocation top(file);
  const ordered_json& list = RequireArray(value, Traits::listField, top);
  const JsonLocation listAt = top.Field(Traits::listField);
  typename Traits::Container container;
  auto& records = container.*Traits::list;
  // The element count is known, so the storage is taken once. If a record throws, the local
  // container is discarded with the records read so far.
  records.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) records.push_back(RecordFromJson<R>(list[i], listAt.Index(i)));
  return container;
}

template <ItemRecord R>
typename ItemCategory<R>::Container CatalogueJson::LoadContainer(const std::filesystem::path& path) {
  // The path text serves only as the file name in errors; it matches the one ReadTextFile uses, so
  // opening, syntax and field errors all name the file alike.
  const std::string file = path.string();
  return ContainerFromJson<R>(Parse(ReadTextFile(path), file), file);
}

template <ItemRecord R>
ordered_json CatalogueJson::IconTableToJson(const typename ItemCategory<R>::IconContainer& table) {
  using Traits = ItemCategory<R>;
  // Same shape as ContainerToJson: the rows are collected first, then stored under the category's
  // icon list name as the sole top-level field.
  ordered_json list = ordered_json::array();
  for (const auto& icon : table.*Traits::iconList) {
    ordered_json entry = ordered_json::object();
    entry["type"] = ToInt(icon.type);
    entry["icon"] = icon.icon;
    list.push_back(std::move(entry));
  }
  ordered_json j = ordered_json::object();
  j[std::string(Traits::iconListField)] = std::move(list);
  return j;
}

template <ItemRecord R>
typename ItemCategory<R>::IconContainer CatalogueJson::IconTableFromJson(const ordered_json& value,
                                                                         const std::string& file) {
  using Traits = ItemCategory<R>;
  const JsonLocation top(file);
  const ordered_json& list = RequireArray(value, Traits::iconListField, top);
  const JsonLocation listAt = top.Field(Traits::iconListField);
  typename Traits::IconContainer table;
  // Types are not compared with each other, so a type given twice yields two icon rows in file
  // order.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const JsonLocation at = listAt.Index(i);
    RequireObject(list[i], at);
    typename Traits::IconRecord icon;
    icon.type = ReadEnum<typename Traits::TypeEnum>(list[i], "type", at);
    icon.icon = ReadString(list[i], "icon", at);
    (table.*Traits::iconList).push_back(std::move(icon));
  }
  return table;
}

template <ItemRecord R>
typename ItemCategory<R>::IconContainer CatalogueJson::LoadIconTable(const std::filesystem::path& path) {
  const std::string file = path.string();
  return IconTableFromJson<R>(Parse(ReadTextFile(path), file), file);
}

// The template bodies live in this source file, so other files can link only against the record
// types instantiated here. A new category needs its own line in the list below, and a new template
// member that others call needs an entry in this macro.
#define VESK_INSTANTIATE_CATEGORY(R)                                                                       \
  template ordered_json CatalogueJson::RecordToJson<R>(const R&);                                          \
  template R CatalogueJson::RecordFromJson<R>(const ordered_json&, const JsonLocation&);                   \
  template ordered_json CatalogueJson::ContainerToJson<R>(const ItemCategory<R>::Container&);              \
  template ItemCategory<R>::Container CatalogueJson::ContainerFromJson<R>(const ordered_json&,             \
                                                                          const std::string&);             \
  template ItemCategory<R>::Container CatalogueJson::LoadContainer<R>(const std::filesystem::path&);       \
  template ordered_json CatalogueJson::IconTableToJson<R>(const ItemCategory<R>::IconContainer&);          \
  template ItemCategory<R>::IconContainer CatalogueJson::IconTableFromJson<R>(const ordered_json&,         \
                                                                              const std::string&);         \
  template ItemCategory<R>::IconContainer CatalogueJson::LoadIconTable<R>(const std::filesystem::path&);

VESK_INSTANTIATE_CATEGORY(HatData)
VESK_INSTANTIATE_CATEGORY(SkirtData)
VESK_INSTANTIATE_CATEGORY(ShirtData)
VESK_INSTANTIATE_CATEGORY(ShoeData)
VESK_INSTANTIATE_CATEGORY(EmotionData)
VESK_INSTANTIATE_CATEGORY(HairData)
VESK_INSTANTIATE_CATEGORY(DressData)
VESK_INSTANTIATE_CATEGORY(GlassData)
VESK_INSTANTIATE_CATEGORY(BagData)
VESK_INSTANTIATE_CATEGORY(WingData)
VESK_INSTANTIATE_CATEGORY(NeckData)
#undef VESK_INSTANTIATE_CATEGORY

// ---- styles and themes --------------------------------------------------------------------------

ordered_json CatalogueJson::StyleListToJson(const std::vector<StyleData>& styles) {
  ordered_json list = ordered_json::array();
  // Uses StyleData's own JSON conversion rather than writing fields here, so its key names must
  // agree with those StyleFromJson asks for.
  for (const StyleData& style : styles) list.push_back(ordered_json(style));
  ordered_json j = ordered_json::object();
  j["styleList"] = std::move(list);
  return j;
}

StyleData CatalogueJson::StyleFromJson(const ordered_json& value, const JsonLocation& at) {
  RequireObject(value, at);
  StyleData s;
  s.type = ReadEnum<StyleType>(value, "type", at);
  s.styleId = ReadInt32(value, "styleId", at);
  s.currency = ReadEnum<Currency>(value, "currency", at);
  s.icon = ReadString(value, "icon", at);
  s.name = ReadString(value, "name", at);
  s.starRequired = ReadInt32(value, "starRequired", at);
  s.titTxt = ReadString(value, "titTxt", at);
  s.effectTemplate = ReadString(value, "effectTemplate", at);
  s.skinColorCode = ReadString(value, "skinColorCode", at);
  // These five are plain integers in StyleData. Going through ReadEnum first makes sure the number
  // is a defined value of the right enumeration before that type is dropped.
  s.emoType = ToInt(ReadEnum<EmotionType>(value, "emoType", at));
  s.shirtType = ToInt(ReadEnum<ShirtType>(value, "shirtType", at));
  s.skirtType = ToInt(ReadEnum<SkirtType>(value, "skirtType", at));
  s.hairType = ToInt(ReadEnum<HairType>(value, "hairType", at));
  s.shoeType = ToInt(ReadEnum<ShoeType>(value, "shoeType", at));
  return s;
}

std::vector<StyleData> CatalogueJson::StyleListFromJson(const ordered_json& value, const std::string& file) {
  const JsonLocation top(file);
  const ordered_json& list = RequireArray(value, "styleList", top);
  std::vector<StyleData> styles;
  // The location is built afresh for each element, giving paths such as "styleList[2].icon". Style
  // ids are not checked for repeats.
  for (std::size_t i = 0; i < list.size(); ++i) styles.push_back(StyleFromJson(list[i], top.Field("styleList").Index(i)));
  return styles;
}

ordered_json CatalogueJson::ThemeListToJson(const ThemeList& themes) {
  ordered_json list = ordered_json::array();
  for (const ThemeData& theme : themes.listTheme) {
    ordered_json entry = ordered_json::object();
    entry["theme"] = ToInt(theme.theme);
    entry["sprite"] = theme.sprite;
    list.push_back(std::move(entry));
  }
  ordered_json j = ordered_json::object();
  j["listTheme"] = std::move(list);
  return j;
}

ThemeList CatalogueJson::ThemeListFromJson(const ordered_json& value, const std::string& file) {
  const JsonLocation top(file);
  const ordered_json& list = RequireArray(value, "listTheme", top);
  ThemeList themes;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const JsonLocation at = top.Field("listTheme").Index(i);
    RequireObject(list[i], at);
    // Unlike function arguments, a braced list is evaluated left to right, so a bad theme is
    // reported before a bad sprite.
    themes.listTheme.push_back({ReadEnum<ThemePool>(list[i], "theme", at), ReadString(list[i], "sprite", at)});
  }
  return themes;
}
