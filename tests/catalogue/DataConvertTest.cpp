#include <gtest/gtest.h>

#include <optional>

#include "catalogue/DataConvert.h"

namespace {

// Every field gets a value that differs from its default where it matters, so an import that
// wrongly touches one can be seen by comparing whole records.
HatData Hat(HatType type, int id) {
  HatData h;
  h.type = type;
  h.itemId = id;
  h.currency = Currency::COIN;
  h.price = 50;
  h.typeGroup = 3;
  h.mappingList = {{ThemePool::Modern, 1}};
  h.afDeco = "deco";
  h.afItem = "item";
  return h;
}

// Builds one complete row. The scores are all different, from Modern 1 to Beach 8, so a score
// filed under the wrong theme shows up. The keys mix upper and lower case and stand in a different
// order from the imported list.
std::string Row(std::string_view name, std::string_view currency, int cost, int summer = 3) {
  return "{\"name\": \"" + std::string(name) + "\", \"currency\": \"" + std::string(currency) +
         "\", \"cost\": " + std::to_string(cost) + ", \"Modern\": 1, \"school\": 2, \"universe\": 4, \"Ancient\": 5, "
         "\"summer\": " + std::to_string(summer) + ", \"Sport\": 6, \"Holiday\": 7, \"Beach\": 8}";
}

class DataConvertFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests refer to these by position: index 0 is None, 1 is Bow5 and 2 is Hat1.
    hats.listHat = {Hat(HatType::None, 200), Hat(HatType::Bow5, 239), Hat(HatType::Hat1, 219)};
    convert.scrHat = &hats;
  }
  DataConvert::ImportResult ImportHat(std::string text) {
    // The table carries its name along with the text, and that name opens each error message.
    convert.jsonHatTxt = TableText{"Hat.json", std::move(text)};
    return convert.ImportHatData();
  }
  ScriptableHat hats;
  DataConvert convert;
};

TEST_F(DataConvertFixture, RowOverwritesCurrencyPriceAndAllEightScoresInImportOrder) {
  const auto result = ImportHat("[" + Row("Bow5", "ADS", 0, 3) + "]");
  ASSERT_TRUE(result.ok());
  const HatData& bow = hats.listHat[1];
  EXPECT_EQ(bow.currency, Currency::ADS);
  EXPECT_EQ(bow.price, 0);
  // The order is fixed by the import and not by the row: Ancient comes second here although the
  // row lists it after universe. The single Modern score the record had before is replaced, not
  // added to.
  const std::vector<ThemeScoreMapping> expected = {
      {ThemePool::Modern, 1}, {ThemePool::Ancient, 5}, {ThemePool::School, 2},  {ThemePool::Universe, 4},
      {ThemePool::Summer, 3}, {ThemePool::Sport, 6},   {ThemePool::Holiday, 7}, {ThemePool::Beach, 8}};
  EXPECT_EQ(bow.mappingList, expected);
  // Ids, groups and asset keys are never touched; unnamed records keep everything.
  EXPECT_EQ(bow.itemId, 239);
  EXPECT_EQ(bow.typeGroup, 3);
  EXPECT_EQ(bow.afDeco, "deco");
  EXPECT_EQ(hats.listHat[2], Hat(HatType::Hat1, 219));
  EXPECT_EQ(result.recordsUpdated, 1u);
}

TEST_F(DataConvertFixture, CurrencyNamesAndNumbersAreTakenUnknownOnesAreErrors) {
  struct Case {
    std::string currency;
    std::optional<Currency> expected;  // none: an error, and nothing changes
  };
  const Case cases[] = {{"coin", std::nullopt},         {"COIN", Currency::COIN},  {"2", Currency::ADS},
                        {"Event", Currency::Event},     {"", std::nullopt},        {"9", std::nullopt},
                        {"XMasEvent", Currency::XMasEvent}, {"GEMS", std::nullopt}};
  for (const auto& c : cases) {
    const ScriptableHat before = hats;
    const auto result = ImportHat("[" + Row("Hat1", c.currency, 10) + "]");
    if (c.expected) {
      ASSERT_TRUE(result.ok()) << c.currency;
      EXPECT_EQ(hats.listHat[2].currency, *c.expected) << c.currency;
    } else {
      ASSERT_FALSE(result.ok()) << c.currency;
      EXPECT_EQ(result.errors[0].ToString().substr(0, 25), "Hat.json: row 1: currency") << c.currency;
      EXPECT_EQ(hats, before) << "an unknown currency must not make the item free: " << c.currency;
    }
  }
}

// A negative price pays the buyer; a score near the 32-bit limit overflows the judges' sum.
TEST_F(DataConvertFixture, NegativeCostsAndOutOfRangeScoresAreErrorsAndNothingChanges) {
  struct Case {
    std::string table;
    std::string expected;
  };
  const Case cases[] = {
      {"[" + Row("Hat1", "COIN", -5) + "]", "Hat.json: row 1: cost: a price cannot be negative"},
      {"[" + Row("Bow5", "COIN", 5) + "," + Row("Hat1", "COIN", 5, 2147483647) + "]",
       "Hat.json: row 2: summer: a theme score must be from 0 to 1000, found 2147483647"},
      {"[" + Row("Hat1", "COIN", 5, -1) + "]", "Hat.json: row 1: summer: a theme score must be from 0 to 1000"},
      // A bad currency in a later row: the earlier, sound row is not applied either.
      {"[" + Row("Bow5", "ADS", 0) + "," + Row("Hat1", "DIAMONDS", 5) + "]", "Hat.json: row 2: currency"},
  };
  const ScriptableHat original = hats;
  for (const auto& c : cases) {
    const auto result = ImportHat(c.table);
    ASSERT_FALSE(result.ok()) << c.table;
    EXPECT_EQ(result.errors[0].ToString().substr(0, c.expected.size()), c.expected);
    EXPECT_EQ(hats, original) << c.expected;
  }
}

// A huge or binary field is quoted as a short escaped excerpt, never in full.
TEST_F(DataConvertFixture, MessagesQuoteAShortEscapedExcerpt) {
  const std::string huge(10 << 20, 'x');
  auto result = ImportHat("[" + Row("Hat1", huge, 1) + "]");
  ASSERT_FALSE(result.ok());
  EXPECT_LT(result.errors[0].ToString().size(), 400u);
  EXPECT_NE(result.errors[0].ToString().find("(10485760 bytes)"), std::string::npos);
  result = ImportHat("[" + Row("Hat1", "C\\u001bO\\u0007IN", 1) + "]");
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.errors[0].ToString().find("C\\x1BO\\x07IN"), std::string::npos) << result.errors[0].ToString();
}

TEST_F(DataConvertFixture, KeysMatchWithoutRegardToCaseAndNumbersMayBeTexts) {
  const auto result = ImportHat(
      R"([{"NAME": "Hat1", "Currency": 1, "COST": "120", "modern": 2, "SCHOOL": 3.0, "Universe": 0, "ancient": 0,
           "Summer": 0, "sport": 0, "holiday": 5, "beach": 0, "note": "ignored"}])");
  ASSERT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors[0].ToString());
  EXPECT_EQ(hats.listHat[2].currency, Currency::COIN);
  EXPECT_EQ(hats.listHat[2].price, 120);
  // Positions follow the import order: 0 is Modern, 2 is School and 6 is Holiday. School is
  // written as 3.0, which counts as a whole number because its fraction is zero. The unknown
  // "note" key does not stop the import.
  EXPECT_EQ(hats.listHat[2].mappingList[0].score, 2);
  EXPECT_EQ(hats.listHat[2].mappingList[2].score, 3);
  EXPECT_EQ(hats.listHat[2].mappingList[6].score, 5);
}

TEST_F(DataConvertFixture, LastRowNamingARecordWinsAndUnknownNamesAreIgnored) {
  // Rows 1 and 3 both name Hat1, with costs 10 and 99, and are applied in order, so 99 stays. Row
  // 2 matches no record because of its lower-case b.
  const auto result = ImportHat("[" + Row("Hat1", "COIN", 10) + "," + Row("bow5", "ADS", 0) + "," +
                                Row("Hat1", "COIN", 99) + "]");
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(hats.listHat[2].price, 99);
  EXPECT_EQ(hats.listHat[1], Hat(HatType::Bow5, 239)) << "names match case-sensitively";
  std::vector<std::string> warnings;
  for (const auto& w : result.warnings) warnings.push_back(w.ToString());
  EXPECT_NE(std::find_if(warnings.begin(), warnings.end(),
                         [](const std::string& w) { return w.find("row 2: name") != std::string::npos; }),
            warnings.end());
  // The warning is attached to the later row and points back to the earlier one, so both places
  // can be found in the table.
  EXPECT_NE(std::find_if(warnings.begin(), warnings.end(),
                         [](const std::string& w) { return w.find("row 3: name: row 1 also names Hat1") != std::string::npos; }),
            warnings.end());
}

TEST_F(DataConvertFixture, BadFieldsNameFileRowAndFieldAndChangeNothing) {
  struct Case {
    std::string table;
    std::string expected;  // the start of the first error
  };
  // Rows are counted from 1 in these messages, unlike the list positions in catalogue paths. In
  // the tables that begin with a good Hat1 row, the fault comes later, so they also show that
  // nothing is written until the whole table has been checked. A cost of 3000000000 exceeds the
  // 32-bit maximum of 2147483647. Since keys match without regard to case, "name" and "Name" in
  // one row clash.
  const Case cases[] = {
      {"[" + Row("Hat1", "COIN", 5) + ", {\"name\": \"Bow5\"}]", "Hat.json: row 2: currency: missing field"},
      {R"([{"name": "Hat1", "currency": "COIN", "cost": "ten", "Modern": 0, "school": 0, "universe": 0, "Ancient": 0, "summer": 0, "Sport": 0, "Holiday": 0, "Beach": 0}])",
       "Hat.json: row 1: cost: expected a whole number"},
      {R"([{"name": 7, "currency": "COIN", "cost": 1, "Modern": 0, "school": 0, "universe": 0, "Ancient": 0, "summer": 0, "Sport": 0, "Holiday": 0, "Beach": 0}])",
       "Hat.json: row 1: name: expected a type name text"},
      {R"([{"name": "Hat1", "currency": "COIN", "cost": 1, "Modern": 2.5, "school": 0, "universe": 0, "Ancient": 0, "summer": 0, "Sport": 0, "Holiday": 0, "Beach": 0}])",
       "Hat.json: row 1: Modern: expected a whole number"},
      {R"([{"name": "Hat1", "currency": "COIN", "cost": 3000000000, "Modern": 0, "school": 0, "universe": 0, "Ancient": 0, "summer": 0, "Sport": 0, "Holiday": 0, "Beach": 0}])",
       "Hat.json: row 1: cost: expected a whole number (32-bit)"},
      {R"([{"name": "Hat1", "Name": "Bow5", "currency": "COIN", "cost": 1, "Modern": 0, "school": 0, "universe": 0, "Ancient": 0, "summer": 0, "Sport": 0, "Holiday": 0, "Beach": 0}])",
       "Hat.json: row 1: Name: the keys"},
      {"[" + Row("Hat1", "COIN", 5) + ", 3]", "Hat.json: row 2: expected an object"},
      {"{\"name\": \"Hat1\"}", "Hat.json: expected an array of rows"},
      {"[" + Row("Hat1", "COIN", 5) + ",\n  {\"name\": }]", "Hat.json: not valid JSON at line 2, column 12"},
      {"[" + Row("Hat1", "COIN", 5) + ", {\"cost\": -1E999}]", "Hat.json: not valid JSON: a number is out of range"},
  };
  // Taken once, before the loop, so a change made by any case would also show in those after it.
  const ScriptableHat original = hats;
  for (const auto& c : cases) {
    const auto result = ImportHat(c.table);
    ASSERT_FALSE(result.ok()) << c.table;
    // Only the beginning is compared, which leaves the rest of a message free to carry more
    // detail.
    EXPECT_EQ(result.errors[0].ToString().substr(0, c.expected.size()), c.expected);
    EXPECT_EQ(hats, original) << "a bad table must not change the catalogue: " << c.expected;
  }
}

TEST_F(DataConvertFixture, EmptyTableAndMissingInputsChangeNothing) {
  const ScriptableHat original = hats;
  EXPECT_TRUE(ImportHat("[]").ok());
  EXPECT_EQ(hats, original);
  // A table that is present but empty is a valid import of no rows; a missing table or a missing
  // container is an error.
  convert.jsonHatTxt.reset();
  EXPECT_FALSE(convert.ImportHatData().ok());
  convert.jsonHatTxt = TableText{"Hat.json", "[]"};
  convert.scrHat = nullptr;
  EXPECT_FALSE(convert.ImportHatData().ok());
  EXPECT_EQ(hats, original);
}

TEST(DataConvert, EachImportTouchesOnlyItsOwnCategory) {
  // Shirt and skirt both have a "Swim1"; a shirt table must not reach the skirt catalogue.
  ScriptableShirt shirts;
  shirts.listShirt.resize(2);
  shirts.listShirt[1].type = ShirtType::Swim1;
  ScriptableSkirt skirts;
  skirts.listSkirt.resize(2);
  skirts.listSkirt[1].type = SkirtType::Swim1;
  DataConvert convert;
  convert.scrShirt = &shirts;
  convert.scrSkirt = &skirts;
  // Both containers are connected, so it is the choice of import method alone that keeps the row
  // away from the skirt record of the same name.
  convert.jsonShirtTxt = TableText{"Shirt.json", "[" + Row("Swim1", "ADS", 0) + "]"};
  ASSERT_TRUE(convert.ImportShirtData().ok());
  EXPECT_EQ(shirts.listShirt[1].currency, Currency::ADS);
  EXPECT_TRUE(skirts.listSkirt[1].mappingList.empty());
}

}  // namespace
