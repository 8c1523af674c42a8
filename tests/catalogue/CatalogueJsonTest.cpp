/*
 * Exercises the JSON side of the catalogue: single records, whole containers and styles. Records
 * and styles are written out and read back, while malformed text must surface as a
 * CatalogueDataError carrying the file, the path to the field and the problem. The strict readers
 * take a JsonLocation from which that path is built, whereas the plain get<StyleData>() conversion
 * fills gaps with defaults. The last test covers the step after reading, where Init derives the
 * score maps from the lists.
 */
#include <gtest/gtest.h>

#include "catalogue/CatalogueJson.h"

namespace {

TEST(CatalogueJson, RecordsRoundTripInDeclarationOrder) {
  HatData hat;
  hat.type = HatType::Bow5;
  hat.itemId = 239;
  hat.currency = Currency::ADS;
  hat.price = 0;
  hat.typeGroup = 3;
  hat.mappingList = {{ThemePool::Modern, 2}, {ThemePool::Beach, 5}};
  hat.afDeco = "models/hat/Bow5_deco";
  hat.afItem = "models/hat/Bow5_item";
  const ordered_json j = CatalogueJson::RecordToJson(hat);
  std::vector<std::string> keys;
  // ordered_json keeps insertion order, so the collected keys show the order in which RecordToJson
  // wrote them; a sorted json type would hide a reordering.
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"type", "itemId", "currency", "price", "typeGroup", "mappingList", "afDeco",
                                            "afItem"}));
  // Enums are stored as their numbers, not their names: Bow5 is written as 39.
  EXPECT_EQ(j["type"], 39);
  EXPECT_EQ(CatalogueJson::RecordFromJson<HatData>(j, JsonLocation("f")), hat);

  // Only hats and neck items carry a type group.
  ShoeData shoe;
  EXPECT_FALSE(CatalogueJson::RecordToJson(shoe).contains("typeGroup"));
}

TEST(CatalogueJson, BadValuesNameTheFileAndFieldPath) {
  struct Case {
    std::string text;
    std::string message;
  };
  // List positions in the expected paths count from zero, so the bad currency in the second shoe
  // is reported at listShoe[1]. The value 4294967296 is 2 to the power 32, which would wrap to 0
  // if it were cut to 32 bits instead of refused.
  const Case cases[] = {
      {R"({"listShoe": [{"type": 0, "itemId": 800, "currency": 0, "price": 0, "mappingList": [], "afDeco": "", "afItem": ""},
                        {"type": 1, "itemId": 801, "currency": 9, "price": 0, "mappingList": [], "afDeco": "", "afItem": ""}]})",
       "ShoeData.json: listShoe[1].currency: 9 is not a Currency value (0 to 5)"},
      {R"({"listShoe": [{"type": 1, "itemId": 801, "currency": 0, "price": 0, "mappingList": [{"theme": 2, "score": "3"}], "afDeco": "", "afItem": ""}]})",
       "ShoeData.json: listShoe[0].mappingList[0].score: expected an integer, found a string"},
      {R"({"listShoe": [{"type": 1, "itemId": 801, "currency": 0, "price": 0, "mappingList": [], "afItem": ""}]})",
       "ShoeData.json: listShoe[0].afDeco: missing field"},
      {R"({"listShoes": []})", "ShoeData.json: listShoe: missing field"},
      {R"({"listShoe": [{"type": 1, "itemId": 4294967296, "currency": 0, "price": 0, "mappingList": [], "afDeco": "", "afItem": ""}]})",
       "ShoeData.json: listShoe[0].itemId: 4294967296 does not fit a 32-bit integer"},
  };
  for (const auto& c : cases) {
    try {
      CatalogueJson::ContainerFromJson<ShoeData>(CatalogueJson::Parse(c.text, "ShoeData.json"), "ShoeData.json");
      // Reached only when nothing was thrown. ADD_FAILURE records the miss and lets the remaining
      // cases run, which FAIL would not.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const CatalogueDataError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(CatalogueJson, SyntaxErrorsGiveLineAndColumn) {
  try {
    CatalogueJson::Parse("{\n  \"a\": 1,\n  \"b\" 2\n}", "x.json");
    FAIL();
  } catch (const CatalogueDataError& e) {
    EXPECT_EQ(e.file(), "x.json");
    // The parser stops at the 2 where it expected a colon: two spaces, the three characters of "b"
    // and one more space put it at column 7 of the third line.
    EXPECT_NE(std::string(e.problem()).find("line 3, column 7"), std::string::npos) << e.what();
  }
}

TEST(CatalogueJson, NumbersTooLargeForAnyTypeAreADataErrorNotAnEscapingException) {
  // A corrupted catalogue must be reported like any other bad file, never crash the loader.
  try {
    CatalogueJson::Parse("{\"listHat\": [{\"price\": 1E400}]}", "HatData.json");
    FAIL();
  } catch (const CatalogueDataError& e) {
    EXPECT_EQ(e.file(), "HatData.json");
    EXPECT_NE(std::string(e.problem()).find("out of range"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.problem()).find("1E400"), std::string::npos) << e.what();
  }
}

TEST(CatalogueJson, StylesReadStrictlyButTheSavedFormIsForgiving) {
  StyleData pack;
  pack.type = StyleType::OutfitPack;
  pack.styleId = 38;
  pack.currency = Currency::XMasEvent;
  pack.skinColorCode = "#FFE0D0";
  pack.shirtType = 25;
  const ordered_json j = pack;
  EXPECT_EQ(CatalogueJson::StyleFromJson(j, JsonLocation("s")), pack);
  EXPECT_EQ(j.get<StyleData>(), pack);

  ordered_json bad = j;
  // Only shirtType differs from the style that was just accepted, so the exception can come from
  // nothing else.
  bad["shirtType"] = 80;  // no such ShirtType
  EXPECT_THROW(CatalogueJson::StyleFromJson(bad, JsonLocation("s")), CatalogueDataError);
  // Most fields are absent here, which the strict reader is not asked to accept. The plain
  // conversion keeps the two given values and leaves currency at its default, FREE.
  ordered_json partial = {{"type", 2}, {"styleId", 5}};
  const StyleData loose = partial.get<StyleData>();
  EXPECT_EQ(loose.type, StyleType::Effect);
  EXPECT_EQ(loose.styleId, 5);
  EXPECT_EQ(loose.currency, Currency::FREE);
}

TEST(ItemContainers, InitRebuildsEveryScoreMapFromTheList) {
  ScriptableGlass glasses;
  glasses.listGlass.resize(2);
  glasses.listGlass[1].mappingList = {{ThemePool::Modern, 1}, {ThemePool::Beach, 4}};
  glasses.listGlass[1].mappingDict[ThemePool::Sport] = 9;  // stale entry from an earlier Init
  glasses.Init();
  // The second call shows that Init can be repeated: the map is cleared and refilled, so the stale
  // Sport entry goes and Modern and Beach stay at one entry each.
  glasses.Init();
  EXPECT_EQ(glasses.listGlass[1].mappingDict, (std::map<ThemePool, std::int32_t>{{ThemePool::Modern, 1}, {ThemePool::Beach, 4}}));
  EXPECT_TRUE(glasses.listGlass[0].mappingDict.empty());
}

}  // namespace
