#include "catalogue/DataConvert.h"

#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>

#include "catalogue/CatalogueJson.h"
#include "engine/storage/TextGuard.h"

// Row numbers start at 1, so 0 stands for the whole table and is left out, as is an empty field. A
// full issue reads like "Hat table: row 3: cost: missing field".
std::string DataConvert::Issue::ToString() const {
  std::string text = file;
  if (row > 0) text += ": row " + std::to_string(row);
  if (!field.empty()) text += ": " + field;
  return text + ": " + message;
}

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values, and a plain char may be negative for non-ASCII
  // bytes, hence the cast to unsigned char first.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The keys in the table's spelling; matching ignores case.
constexpr std::array<std::string_view, 11> kKeys = {"name",   "currency", "cost",  "Modern",  "school", "universe",
                                                    "Ancient", "summer",  "Sport", "Holiday", "Beach"};

struct RowError {
  std::string field, message;
};

std::string Describe(const ordered_json& v) {
  if (v.is_string()) return "the text \"" + vesk::Excerpt(v.get<std::string>()) + "\"";
  if (v.is_null()) return "null";
  if (v.is_boolean()) return "a boolean";
  if (v.is_array()) return "an array";
  if (v.is_object()) return "an object";
  return v.dump();
}

// Spreadsheet exports write numbers as integers, as 5.0 or as "5"; all mean 5.
std::optional<std::int32_t> TableInt(const ordered_json& v) {
  // Stays empty for null, booleans, arrays and objects, which then fall through to the final check
  // and give no value.
  std::optional<std::int64_t> n;
  if (v.is_number_integer()) {
    // Large unsigned values are refused before the signed read, where they could wrap to a
    // negative number that fits.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)) return std::nullopt;
    n = v.get<std::int64_t>();
  } else if (v.is_number_float()) {
    const double d = v.get<double>();
    // The floor test refuses fractions such as 2.5. The 1e10 bound keeps the conversion to 64 bits
    // defined; it is not the real limit, since 3e9 passes here and is refused by the 32-bit check
    // below.
    if (!std::isfinite(d) || std::floor(d) != d || std::fabs(d) > 1e10) return std::nullopt;
    n = static_cast<std::int64_t>(d);
  } else if (v.is_string()) {
    n = ParseDecimalInt(v.get<std::string>());
  }
  if (!n || *n < std::numeric_limits<std::int32_t>::min() || *n > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(*n);
}

}  // namespace

std::vector<DataConvert::ItemJSON> DataConvert::ParseRows(const TableText& table, ImportResult& result) {
  std::vector<ItemJSON> rows;
  ordered_json doc;
  try {
    doc = CatalogueJson::Parse(table.text, table.name);
  } catch (const CatalogueDataError& e) {
    result.errors.push_back({table.name, 0, "", e.problem()});
    return rows;
  }
  if (!doc.is_array()) {
    result.errors.push_back({table.name, 0, "", "expected an array of rows, found " + Describe(doc)});
    return rows;
  }
  for (std::size_t i = 0; i < doc.size(); ++i) {
    const std::size_t rowNumber = i + 1;
    const ordered_json& row = doc[i];
    if (!row.is_object()) {
      result.errors.push_back({table.name, rowNumber, "", "expected an object, found " + Describe(row)});
      continue;
    }
    // Gather the row's keys by lower-case spelling; two spellings of one key are ambiguous.
    std::map<std::string, std::pair<std::string, const ordered_json*>> byKey;
    bool rowOk = true;
    for (auto it = row.begin(); it != row.end(); ++it) {
      const std::string lower = Lower(it.key());
      auto [slot, inserted] = byKey.try_emplace(lower, it.key(), &it.value());
      if (!inserted) {
        result.errors.push_back({table.name, rowNumber, it.key(),
                                 "the keys \"" + slot->second.first + "\" and \"" + it.key() +
                                     "\" name the same field; keep one"});
        rowOk = false;
      }
    }
    auto field = [&](std::string_view key) -> std::pair<std::string, const ordered_json*> {
      auto it = byKey.find(Lower(key));
      if (it == byKey.end()) {
        result.errors.push_back({table.name, rowNumber, std::string(key), "missing field"});
        rowOk = false;
        return {std::string(key), nullptr};
      }
      return it->second;
    };

    ItemJSON item;
    if (auto [key, v] = field("name"); v) {
      if (v->is_string()) {
        item.name = v->get<std::string>();
      } else {
        result.errors.push_back({table.name, rowNumber, key, "expected a type name text, found " + Describe(*v)});
        rowOk = false;
      }
    }
    if (auto [key, v] = field("currency"); v) {
      if (v->is_string()) {
        item.currency = v->get<std::string>();
      } else if (v->is_number_integer()) {
        item.currency = v->dump();
      } else {
        result.errors.push_back({table.name, rowNumber, key, "expected a currency name, found " + Describe(*v)});
        rowOk = false;
      }
    }
    std::int32_t* numbers[] = {&item.cost,   &item.Modern, &item.school,  &item.universe, &item.Ancient,
                               &item.summer, &item.Sport,  &item.Holiday, &item.Beach};
    for (std::size_t k = 2; k < kKeys.size(); ++k) {
      auto [key, v] = field(kKeys[k]);
      if (!v) continue;
      if (auto n = TableInt(*v)) {
        // A negative price would pay the player for buying; a huge score overflows the judges' sum.
        if (k == 2 && *n < 0) {
          result.errors.push_back({table.name, rowNumber, key,
                                   "a price cannot be negative (buying would add coins), found " + std::to_string(*n)});
          rowOk = false;
        } else if (k > 2 && (*n < 0 || *n > kMaxThemeScore)) {
          result.errors.push_back({table.name, rowNumber, key,
                                   "a theme score must be from 0 to " + std::to_string(kMaxThemeScore) + ", found " +
                                       std::to_string(*n)});
          rowOk = false;
        }
        *numbers[k - 2] = *n;
      } else {
        result.errors.push_back(
            {table.name, rowNumber, key, "expected a whole number (32-bit), found " + Describe(*v)});
        rowOk = false;
      }
    }
    if (rowOk) rows.push_back(std::move(item));
  }
  return rows;
}

template <ItemRecord R>
DataConvert::ImportResult DataConvert::Import(const std::optional<TableText>& table,
                                              typename ItemCategory<R>::Container* container) {
  using Traits = ItemCategory<R>;
  using TypeEnum = typename Traits::TypeEnum;
  ImportResult result;
  const std::string tableName = table ? table->name : std::string(Traits::tableName) + " table";
  if (!table) result.errors.push_back({tableName, 0, "", "no table text was given for this category"});
  if (!container) {
    result.errors.push_back({tableName, 0, "", "no " + std::string(Traits::catalogueName) + " container to import into"});
  }
  if (!result.ok()) return result;

  const std::vector<ItemJSON> rows = ParseRows(*table, result);
  result.rows = rows.size();
  // Nothing is applied unless the whole table is sound.
  if (!result.ok()) return result;
  if (rows.empty()) {
    result.warnings.push_back({tableName, 0, "", "the table has no rows; nothing changed"});
    return result;
  }

  // Worked on a copy: a bad row found part-way must leave the container as it was.
  auto records = container->*Traits::list;
  std::vector<std::size_t> namedBy(records.size(), 0);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const ItemJSON& row = rows[r];
    const std::size_t rowNumber = r + 1;
    Currency currency = Currency::FREE;
    if (auto parsed = TryParseNameOrNumber<Currency>(row.currency)) {
      currency = *parsed;
    } else {
      // Taking it as FREE would give a coin or advertisement item away without a word.
      result.errors.push_back({tableName, rowNumber, "currency",
                               "\"" + vesk::Excerpt(row.currency) + "\" is not a currency name (FREE, COIN, ADS, "
                               "Event, AchievementEvent, XMasEvent; same case) or number (0 to 5)"});
      continue;
    }
    bool matched = false;
    for (std::size_t i = 0; i < records.size(); ++i) {
      R& record = records[i];
      if (ToString(record.type) != row.name) continue;
      matched = true;
      if (namedBy[i] != 0) {
        result.warnings.push_back({tableName, rowNumber, "name",
                                   "row " + std::to_string(namedBy[i]) + " also names " + row.name +
                                       "; the later row wins"});
      }
      namedBy[i] = rowNumber;
      record.currency = currency;
      record.price = row.cost;
      record.mappingList.clear();
      record.mappingList.emplace_back(ThemePool::Modern, row.Modern);
      record.mappingList.emplace_back(ThemePool::Ancient, row.Ancient);
      record.mappingList.emplace_back(ThemePool::School, row.school);
      record.mappingList.emplace_back(ThemePool::Universe, row.universe);
      record.mappingList.emplace_back(ThemePool::Summer, row.summer);
      record.mappingList.emplace_back(ThemePool::Sport, row.Sport);
      record.mappingList.emplace_back(ThemePool::Holiday, row.Holiday);
      record.mappingList.emplace_back(ThemePool::Beach, row.Beach);
    }
    if (!matched) {
      result.warnings.push_back({tableName, rowNumber, "name",
                                 "\"" + row.name + "\" names no " + std::string(EnumTypeName<TypeEnum>()) +
                                     " record of " + std::string(Traits::catalogueName) + "; row ignored"});
    }
  }
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (namedBy[i] == 0) {
      result.warnings.push_back({tableName, 0, "",
                                 "no row names " + ToString(records[i].type) + " (" +
                                     std::string(Traits::listField) + "[" + std::to_string(i) + "]); kept as it was"});
    } else {
      ++result.recordsUpdated;
    }
  }
  if (result.ok()) container->*Traits::list = std::move(records);
  return result;
}

#define VESK_IMPORT(Method, Record, Text, Container) \
  DataConvert::ImportResult DataConvert::Method() { return Import<Record>(Text, Container); }
VESK_IMPORT(ImportBagData, BagData, jsonBagTxt, scrBag)
VESK_IMPORT(ImportHatData, HatData, jsonHatTxt, scrHat)
VESK_IMPORT(ImportSkirtData, SkirtData, jsonSkirtTxt, scrSkirt)
VESK_IMPORT(ImportShirtData, ShirtData, jsonShirtTxt, scrShirt)
VESK_IMPORT(ImportDressData, DressData, jsonDressTxt, scrDress)
VESK_IMPORT(ImportWingData, WingData, jsonWingTxt, scrWing)
VESK_IMPORT(ImportHairData, HairData, jsonHairTxt, scrHair)
VESK_IMPORT(ImportNeckData, NeckData, jsonNeckTxt, scrNeck)
VESK_IMPORT(ImportGlassData, GlassData, jsonGlassTxt, scrGlass)
VESK_IMPORT(ImportShoeData, ShoeData, jsonShoeTxt, scrShoe)
VESK_IMPORT(ImportEmoData, EmotionData, jsonEmoTxt, scrEmo)
#undef VESK_IMPORT

#define VESK_INSTANTIATE(R)                                                    \
  template DataConvert::ImportResult DataConvert::Import<R>(const std::optional<TableText>&, \
                                                            ItemCategory<R>::Container*);
VESK_FOR_EACH_ITEM_RECORD(VESK_INSTANTIATE)
#undef VESK_INSTANTIATE
