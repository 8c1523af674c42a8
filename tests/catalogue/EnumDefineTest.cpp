/*
 * Pins down the enum tables that stored data depends on: names, numbers and the conversions
 * between them. One generic check walks every value of every listed enum, and a table of chosen
 * names guards numbers that do not follow from the serial in the name. The remaining tests fix how
 * strict parsing is, both for names alone and for text that may hold a number.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "catalogue/EnumDefine.h"

namespace {

// Every named value survives name -> value -> name, and the name table has no duplicates
// (a duplicate would make the item-table import update the wrong record).
template <class E>
void ExpectRoundTrips() {
  // Relies on values running from 0 to EnumCount minus 1 without gaps, so the index can be cast
  // straight to the enum. If two values shared a name, one of them would parse back as the other
  // and fail here.
  for (std::size_t i = 0; i < EnumCount<E>(); ++i) {
    const E value = static_cast<E>(i);
    const std::string name = ToString(value);
    SCOPED_TRACE(std::string(EnumTypeName<E>()) + "::" + name);
    ASSERT_FALSE(name.empty());
    const auto parsed = TryParse<E>(name);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, value);
  }
}

// The tuple's elements serve only to carry their types; the fold runs the check once for each of
// them. A new enum has to be added to this list to be covered.
TEST(EnumDefine, EveryNameRoundTripsToItsValue) {
  std::apply([](auto... tag) { (ExpectRoundTrips<decltype(tag)>(), ...); },
             std::tuple<ItemType, WearType, Currency, ThemePool, StyleType, HatType, SkirtType, ShirtType, ShoeType,
                        EmotionType, HairType, FullDressType, GlassType, NeckType, BagType, WingType>{});
}

// The stored numbers are binding; these are the places where the serials jump.
struct Binding {
  std::string_view name;
  int value;
  int parsed;
};

TEST(EnumDefine, IrregularRunsKeepTheirStoredValues) {
  // The serial in a name is no guide to its number: Emotion24 is 23 because there is no Emotion23,
  // and Hair24, at 22, comes before Hair22, at 23. Saved records hold these numbers, so
  // renumbering would turn stored items into different ones.
  const Binding cases[] = {
      {"Bow5", 39, ToInt(*TryParse<HatType>("Bow5"))},
      {"HeadPhone26", 97, ToInt(*TryParse<HatType>("HeadPhone26"))},
      {"Trouser33", 51, ToInt(*TryParse<SkirtType>("Trouser33"))},
      {"Skirt22", 68, ToInt(*TryParse<SkirtType>("Skirt22"))},
      {"Coat7", 10, ToInt(*TryParse<ShirtType>("Coat7"))},
      {"Coat1", 12, ToInt(*TryParse<ShirtType>("Coat1"))},
      {"Swim16", 79, ToInt(*TryParse<ShirtType>("Swim16"))},
      {"Emotion22", 22, ToInt(*TryParse<EmotionType>("Emotion22"))},
      {"Emotion24", 23, ToInt(*TryParse<EmotionType>("Emotion24"))},
      {"Emotion36", 35, ToInt(*TryParse<EmotionType>("Emotion36"))},
      {"Hair24", 22, ToInt(*TryParse<HairType>("Hair24"))},
      {"Hair22", 23, ToInt(*TryParse<HairType>("Hair22"))},
      {"Dress17", 17, ToInt(*TryParse<FullDressType>("Dress17"))},
      {"Dress19", 18, ToInt(*TryParse<FullDressType>("Dress19"))},
      {"Scarf1", 11, ToInt(*TryParse<NeckType>("Scarf1"))},
      {"Scarf23", 45, ToInt(*TryParse<NeckType>("Scarf23"))},
      {"Neck", 10, ToInt(*TryParse<ItemType>("Neck"))},
      {"XMasEvent", 5, ToInt(*TryParse<Currency>("XMasEvent"))},
      {"Beach", 7, ToInt(*TryParse<ThemePool>("Beach"))},
  };
  for (const auto& c : cases) EXPECT_EQ(c.parsed, c.value) << c.name;
  EXPECT_FALSE(TryParse<EmotionType>("Emotion23"));
  EXPECT_FALSE(TryParse<FullDressType>("Dress18"));
  // The count is one more than the highest number: HeadPhone26 is 97, which makes 98 hats.
  EXPECT_EQ(EnumCount<HatType>(), 98u);
  EXPECT_EQ(EnumCount<WingType>(), 36u);
}

TEST(EnumDefine, ParsingIsExactAndCaseSensitive) {
  EXPECT_FALSE(TryParse<Currency>("coin"));
  EXPECT_FALSE(TryParse<Currency>(" COIN"));
  EXPECT_FALSE(TryParse<HatType>("bow5"));
  EXPECT_FALSE(TryParse<HatType>(""));
  EXPECT_EQ(TryParse<Currency>("COIN"), Currency::COIN);
}

TEST(EnumDefine, UndefinedValuesPrintAsNumbersAndNeverParse) {
  // 98 is the first number past the last hat. Printing the number keeps a bad value readable in
  // messages, but the text does not parse back as a name.
  EXPECT_EQ(ToString(static_cast<HatType>(98)), "98");
  EXPECT_EQ(ToString(static_cast<Currency>(-1)), "-1");
  EXPECT_FALSE(IsDefined(static_cast<ThemePool>(8)));
  EXPECT_FALSE(FromInt<ThemePool>(8));
  EXPECT_FALSE(FromInt<ThemePool>(-1));
  EXPECT_EQ(FromInt<ThemePool>(7), ThemePool::Beach);
}

TEST(EnumDefine, NameOrNumberAcceptsOnlyDefinedValues) {
  struct Case {
    std::string_view text;
    std::optional<Currency> expected;
  };
  // The number has to fill the whole text, with at most one leading sign, so spaces and "2.0" are
  // refused. It must also be a defined value: 6 is one past XMasEvent. The twenty-digit number
  // does not fit an integer and gives nothing instead of wrapping round.
  const Case cases[] = {{"ADS", Currency::ADS}, {"2", Currency::ADS},     {"+1", Currency::COIN},
                        {"0", Currency::FREE},  {"6", std::nullopt},      {"-1", std::nullopt},
                        {"2 ", std::nullopt},   {" 2", std::nullopt},     {"2.0", std::nullopt},
                        {"", std::nullopt},     {"+-1", std::nullopt},    {"99999999999999999999", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(TryParseNameOrNumber<Currency>(c.text), c.expected) << "'" << c.text << "'";
}

}  // namespace
