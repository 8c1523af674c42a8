#pragma once
// The authoring importer of item tables: each exported table (a JSON array of rows naming items
// by their type name) overwrites the currency, price and eight theme scores of the matching
// records of one catalogue. It never adds or removes records and never touches ids or asset keys.
// A table that does not parse or holds a bad field changes nothing and is reported with its
// file, row and field.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/ItemCategory.h"
#include "catalogue/TableText.h"

/// Imports the eleven item tables into their catalogue containers.
class DataConvert {
 public:
  /// Highest theme score a table may give (the shipped tables stay within 10); far below what
  /// would overflow the sum over a whole outfit.
  static constexpr std::int32_t kMaxThemeScore = 1000;

  /// One table row; the JSON keys match these names without regard to case.
  struct ItemJSON {
    std::string name;      // the item's type name in its category's enumeration
    std::string currency;  // a Currency name or number; anything else means FREE
    std::int32_t cost = 0;
    std::int32_t Modern = 0;
    std::int32_t school = 0;
    std::int32_t universe = 0;
    std::int32_t Ancient = 0;
    std::int32_t summer = 0;
    std::int32_t Sport = 0;
    std::int32_t Holiday = 0;
    std::int32_t Beach = 0;
  };

  /// A problem found in a table: row 0 means the whole file.
  struct Issue {
    std::string file;
    std::size_t row = 0;  // 1-based position in the table's array
    std::string field;
    std::string message;
    /// "Hat.json: row 3: cost: expected an integer, found a string".
    std::string ToString() const;
  };

  /// What one category's import did.
  struct ImportResult {
    std::vector<Issue> errors;    // any error: the container was left unchanged
    std::vector<Issue> warnings;  // applied anyway (unknown names, currency texts that mean FREE, ...)
    std::size_t rows = 0;
    std::size_t recordsUpdated = 0;
    bool ok() const { return errors.empty(); }
  };

  // Text assets, one per category (absent: the import reports it and changes nothing).
  std::optional<TableText> jsonBagTxt, jsonHatTxt, jsonSkirtTxt, jsonShirtTxt, jsonDressTxt, jsonWingTxt,
      jsonHairTxt, jsonNeckTxt, jsonGlassTxt, jsonShoeTxt, jsonEmoTxt;
  // Target containers (borrowed).
  ScriptableBag* scrBag = nullptr;
  ScriptableHat* scrHat = nullptr;
  ScriptableSkirt* scrSkirt = nullptr;
  ScriptableShirt* scrShirt = nullptr;
  ScriptableDress* scrDress = nullptr;
  ScriptableWing* scrWing = nullptr;
  ScriptableHair* scrHair = nullptr;
  ScriptableNeck* scrNeck = nullptr;
  ScriptableGlass* scrGlass = nullptr;
  ScriptableShoe* scrShoe = nullptr;
  ScriptableEmotion* scrEmo = nullptr;

  /// One import per category: parse the table, then for each row in order update every record
  /// whose type name equals the row's name (the last row naming a record wins).
  ImportResult ImportBagData();
  ImportResult ImportHatData();
  ImportResult ImportSkirtData();
  ImportResult ImportShirtData();
  ImportResult ImportDressData();
  ImportResult ImportWingData();
  ImportResult ImportHairData();
  ImportResult ImportNeckData();
  ImportResult ImportGlassData();
  ImportResult ImportShoeData();
  ImportResult ImportEmoData();

  /// Parses a table into rows; problems go to `result.errors` (the rows are then incomplete).
  static std::vector<ItemJSON> ParseRows(const TableText& table, ImportResult& result);

  /// The import of one category, for generic callers.
  template <ItemRecord R>
  static ImportResult Import(const std::optional<TableText>& table, typename ItemCategory<R>::Container* container);
};
