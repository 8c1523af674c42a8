/*
 * Checks that the preference getters store their default on the first read, so a later call with
 * another default returns the stored value.
 */
#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/StorageTestUtil.h"
#include "foundation/GameHelper.h"

using vesk::PlayerPrefs;

namespace {

class GameHelperPrefs : public ::testing::Test {
 protected:
  vesk::testing::TempDir tmp;
  // Declared after the temporary directory because it needs its path, and destroyed before it, so
  // the directory outlives the app.
  vesk::Application app{vesk::testing::QuietOptions(tmp.path())};
};

TEST_F(GameHelperPrefs, FirstReadStoresTheDefaultAndLaterReadsKeepIt) {
  EXPECT_EQ(GameHelper::PlayerPref_int("IsUsingUbiasedTime", 3), 3);
  EXPECT_TRUE(PlayerPrefs::HasKey("IsUsingUbiasedTime"));
  EXPECT_EQ(GameHelper::PlayerPref_int("IsUsingUbiasedTime", 8), 3) << "the stored value wins over a new default";

  EXPECT_EQ(GameHelper::PlayerPref_float("DefferTimeGoogleVsUnbiasedTime", 2.5f), 2.5f);
  EXPECT_EQ(GameHelper::PlayerPref_float("DefferTimeGoogleVsUnbiasedTime"), 2.5f);

  EXPECT_EQ(GameHelper::PlayerPref_string("name"), "");
  EXPECT_TRUE(PlayerPrefs::HasKey("name"));
  PlayerPrefs::SetString("name", "Ada");
  EXPECT_EQ(GameHelper::PlayerPref_string("name"), "Ada");
}

TEST_F(GameHelperPrefs, SingleArgumentFormsDefaultToZero) {
  EXPECT_EQ(GameHelper::PlayerPref_int("fresh_int"), 0);
  EXPECT_EQ(GameHelper::PlayerPref_float("fresh_float"), 0.0f);
  // Reads past the helper with a default of -1; getting 0 means the first read wrote the key.
  EXPECT_EQ(PlayerPrefs::GetInt("fresh_int", -1), 0) << "the default is stored, not just returned";
  PlayerPrefs::SetInt("existing", 12);
  EXPECT_EQ(GameHelper::PlayerPref_int("existing"), 12);
}

}  // namespace
