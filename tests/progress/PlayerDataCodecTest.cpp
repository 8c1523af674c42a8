#include "progress/PlayerDataCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The id lists are deliberately unsorted, such as {101, 7, 3002}, so a codec that sorted or
// reordered them would fail the round trip. The two styles differ in type and fields, so swapping
// them would show as well.
PlayerData FullRecord() {
  PlayerData d;
  d.coin = 4321;
  d.listItemOwned = {101, 7, 3002};
  d.listStyleOwned = {38, 39};
  d.listRemindNoti = {11, 12};
  d.listDailyReceived = {0, 1, 2};
  d.listWinTrack = {WinTrack(ThemePool::Beach, 3), WinTrack(ThemePool::Modern, 4)};
  d.listXmasCount = {XmasCount(38, 2), XmasCount(40, 0)};
  d.isFirstPlay = false;
  d.playTime = 17;
  d.dailyRwCount = 4;
  d.onlineRwCount = 8;
  d.firstTimeLogin = 1700000000;
  d.onlineRwTrack = 1700003600;
  d.onlineQuitTrack = 1700007200;
  d.starEarn = 950;
  d.isDoneWearTuto = true;
  d.isDoneStyleTuto = true;
  d.curOutfit.type = StyleType::OutfitPack;
  d.curOutfit.styleId = 12;
  d.curOutfit.currency = Currency::ADS;
  d.curOutfit.skinColorCode = "#FFE0C8";
  d.curOutfit.shirtType = 5;
  d.curEffect.type = StyleType::Effect;
  d.curEffect.styleId = 30;
  d.curEffect.effectTemplate = "effects/Sparkle";
  d.ratePopupTime = 8;
  return d;
}

}  // namespace

TEST(PlayerDataCodec, KeysFollowFieldOrder) {
  const vesk::Json j = vesk::Json::parse(PlayerDataCodec::ToJson(FullRecord()));
  std::vector<std::string> keys;
  // This works because the Json type keeps keys in the order of the text; a container sorted by
  // key would hide the order in which the codec writes.
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  const std::vector<std::string> expected = {
      "coin", "listItemOwned", "listStyleOwned", "listRemindNoti", "listDailyReceived", "listWinTrack",
      "listXmasCount", "isFirstPlay", "playTime", "dailyRwCount", "onlineRwCount", "firstTimeLogin",
      "onlineRwTrack", "onlineQuitTrack", "starEarn", "playerTitle", "isDoneWearTuto", "isDoneStyleTuto",
      "isDefaultPreset", "curOutfit", "curEffect", "ratePopupTime"};
  EXPECT_EQ(keys, expected);
  // Themes are stored as numbers, here 7 for Beach, so renumbering ThemePool would change the
  // meaning of records already saved.
  EXPECT_EQ(j["listWinTrack"][0].dump(), R"({"theme":7,"count":3})");
  EXPECT_EQ(j["listXmasCount"][0].dump(), R"({"id":38,"count":2})");
  EXPECT_EQ(j["curOutfit"].begin().key(), "type");
}

TEST(PlayerDataCodec, FullRecordRoundTrips) {
  const PlayerData original = FullRecord();
  // Starts from defaults, so a field that Parse skipped would differ from the filled original.
  PlayerData read;
  std::string error;
  ASSERT_TRUE(PlayerDataCodec::Parse(PlayerDataCodec::ToJson(original), read, error)) << error;
  EXPECT_EQ(read, original);
}

// Enums are written as numbers and empty texts are kept as keys, because a style that lacks a key
// is refused on reading.
TEST(PlayerDataCodec, UnsetStyleIsWrittenAsZerosAndEmptyTexts) {
  const vesk::Json style = PlayerDataCodec::StyleToJson(StyleData{});
  EXPECT_EQ(style.dump(),
            R"({"type":0,"styleId":0,"currency":0,"icon":"","name":"","starRequired":0,"titTxt":"",)"
            R"("effectTemplate":"","skinColorCode":"","emoType":0,"shirtType":0,"skirtType":0,"hairType":0,)"
            R"("shoeType":0})");
}

struct BadText {
  const char* name;
  std::string text;
  const char* errorFragment;
};

class PlayerDataCodecRejects : public ::testing::TestWithParam<BadText> {};

TEST_P(PlayerDataCodecRejects, LeavesRecordUnchangedAndNamesTheProblem) {
  // The target is filled beforehand, so a Parse that wrote some fields before it met the problem
  // would be caught by the comparison.
  PlayerData record = FullRecord();
  std::string error;
  EXPECT_FALSE(PlayerDataCodec::Parse(GetParam().text, record, error));
  EXPECT_EQ(record, FullRecord());
  EXPECT_NE(error.find(GetParam().errorFragment), std::string::npos) << error;
}

namespace {

// The value is itself JSON text, so a string needs its own quotes: R"("lots")" gives a text and
// 12.5 a number. A key that does not exist yet is added.
std::string WithValue(const std::string& key, const std::string& value) {
  vesk::Json j = vesk::Json::parse(PlayerDataCodec::ToJson(FullRecord()));
  j[key] = vesk::Json::parse(value);
  return j.dump();
}

std::string Without(const std::string& key) {
  vesk::Json j = vesk::Json::parse(PlayerDataCodec::ToJson(FullRecord()));
  j.erase(key);
  return j.dump();
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerDataCodecRejects,
    ::testing::Values(
        BadText{"Truncated", PlayerDataCodec::ToJson(FullRecord()).substr(0, 120), "not valid JSON"},
        BadText{"NotAnObject", "[1,2,3]", "expected an object"},
        BadText{"EmptyObject", "{}", "none of the player record's keys"},
        BadText{"OnlyUnknownKeys", R"({"futureField":1})", "none of the player record's keys"},
        BadText{"TextForNumber", WithValue("coin", R"("lots")"), "coin: expected an integer"},
        BadText{"NumberForBool", WithValue("isFirstPlay", "1"), "isFirstPlay: expected true or false"},
        BadText{"Beyond32Bits", WithValue("starEarn", "4294967296"), "starEarn: integer 4294967296"},
        BadText{"Fraction", WithValue("coin", "12.5"), "coin: expected a 32-bit integer"},
        BadText{"ListOfTexts", WithValue("listItemOwned", R"([1,"2"])"), "listItemOwned[1]"},
        BadText{"UnknownTheme", WithValue("listWinTrack", R"([{"theme":99,"count":1}])"),
                "listWinTrack[0].theme: 99 is not a ThemePool value"},
        BadText{"StyleNotObject", WithValue("curOutfit", "0"), "curOutfit: expected a style object"},
        BadText{"StyleBadType", WithValue("curEffect", R"({"type":99})"), "curEffect.type: 99"},
        BadText{"DeeplyNested", std::string(100000, '[') + std::string(100000, ']'), "nested deeper than 512"},
        BadText{"DeepInsideRecord", WithValue("listItemOwned", std::string(600, '[') + std::string(600, ']')),
                "nested deeper than 512"},
        BadText{"BinaryGarbage", std::string("\x00\xff\xfe{\x01\x80", 6), "not valid JSON"},
        BadText{"Empty", "", "not valid JSON"}),
    [](const ::testing::TestParamInfo<BadText>& info) { return std::string(info.param.name); });

TEST(PlayerDataCodec, UnknownKeysAreKeptAndWrittenBackAfterOurs) {
  PlayerData record;
  std::string error;
  ASSERT_TRUE(PlayerDataCodec::Parse(WithValue("futureField", R"([1,{"a":"b"}])"), record, error)) << error;
  PlayerData expected = FullRecord();
  expected.unknownKeys["futureField"] = vesk::Json::parse(R"([1,{"a":"b"}])");
  EXPECT_EQ(record, expected);
  // An older build saving the record must not erase what a newer one wrote.
  const vesk::Json written = vesk::Json::parse(PlayerDataCodec::ToJson(record));
  EXPECT_EQ(written["futureField"], expected.unknownKeys["futureField"]);
  EXPECT_EQ(written.items().begin().key(), "coin");
  EXPECT_EQ((--written.end()).key(), "futureField");
}

struct MissingCase {
  const char* name;
  std::string text;
  std::vector<std::string> missing;
};

class PlayerDataCodecMissing : public ::testing::TestWithParam<MissingCase> {};

// A record saved before a field existed (or with a key lost) loads; only the missing keys take
// their defaults, and the caller learns which ones.
TEST_P(PlayerDataCodecMissing, TakesDefaultsAndListsTheKeys) {
  PlayerData record;
  std::string error;
  std::vector<std::string> missing;
  ASSERT_TRUE(PlayerDataCodec::Parse(GetParam().text, record, error, &missing)) << error;
  EXPECT_EQ(missing, GetParam().missing);
  EXPECT_EQ(record.coin, FullRecord().coin);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerDataCodecMissing,
    ::testing::Values(MissingCase{"TopLevel", Without("starEarn"), {"starEarn"}},
                      MissingCase{"InsideStyle", WithValue("curEffect", R"({"type":2})"),
                                  {"curEffect.styleId", "curEffect.currency", "curEffect.icon", "curEffect.name",
                                   "curEffect.starRequired", "curEffect.titTxt", "curEffect.effectTemplate",
                                   "curEffect.skinColorCode", "curEffect.emoType", "curEffect.shirtType",
                                   "curEffect.skirtType", "curEffect.hairType", "curEffect.shoeType"}},
                      MissingCase{"InsideWinTrack", WithValue("listWinTrack", R"([{"theme":2}])"),
                                  {"listWinTrack[0].count"}}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

TEST(PlayerDataCodec, MissingKeyTakesTheRecordDefaultOthersKeepTheirValues) {
  PlayerData record;
  std::string error;
  ASSERT_TRUE(PlayerDataCodec::Parse(Without("onlineRwCount"), record, error)) << error;
  PlayerData expected = FullRecord();
  expected.onlineRwCount = PlayerData{}.onlineRwCount;
  EXPECT_EQ(record, expected);
}
