// Sounds and the little screen effects.

#include <gtest/gtest.h>

#include "engine/ui/PoolManager.h"
#include "gameplay/FeelingManager.h"
#include "gameplay/GameSceneFixture.h"
#include "screens/CanvasSetting.h"

namespace {

using gameplay_test::GameSceneTest;

class SoundTest : public GameSceneTest {
 protected:
  FeelingManager* feel() { return FeelingManager::ins.get(); }
};

// PlaySoundOneShot obeys isSound at the moment of the call, while the background music ignores it.
TEST_F(SoundTest, SoundSwitchSilencesOneShotsButNotTheMusic) {
  ui->canvasSetting->isSound = false;
  feel()->PlaySoundOneShot(feel()->clickSound);
  EXPECT_EQ(feel()->SoundOne->activeOneShots(), 0);
  // The level load has already started the music. It must stop first, or isPlaying would say
  // nothing about the next call.
  feel()->StopBgMusic();
  feel()->PlayBackgroundSound(feel()->bgSound, true);
  EXPECT_TRUE(feel()->BackgroundSound->isPlaying());
  ui->canvasSetting->isSound = true;
  feel()->PlaySoundOneShot(feel()->clickSound);
  EXPECT_EQ(feel()->SoundOne->activeOneShots(), 1);
  SoundInfor silent;  // an entry without a clip plays nothing
  // No time has passed since the click, so the 1 below is still that click.
  feel()->PlaySoundOneShot(silent);
  EXPECT_EQ(feel()->SoundOne->activeOneShots(), 1);
}

TEST_F(SoundTest, MusicAlreadyPlayingIsLeftAlone) {
  ASSERT_TRUE(feel()->BackgroundSound->isPlaying()) << "the level load starts the music";
  ASSERT_TRUE(feel()->BackgroundSound->loop);
  // Passes false while the music loops, so a restart or a changed flag would show.
  feel()->PlayBackgroundSound(feel()->bgSound, false);
  EXPECT_TRUE(feel()->BackgroundSound->loop) << "not even the looping flag changes";
  feel()->StopBgMusic();
  EXPECT_FALSE(feel()->BackgroundSound->isPlaying());
}

TEST_F(SoundTest, StarsArriveWithTheCoinSoundAndCoinsSilently) {
  // Stars and coins share this pool, so it must be empty again before the next count can be
  // trusted to cover one effect.
  vesk::Pool& pool = vesk::PoolManager::Get().Pools("efx");
  feel()->GetStarFx({0, 0, 0}, {200, 400, 0}, 0);
  EXPECT_EQ(pool.SpawnedCount(), 0);
  feel()->GetStarFx({0, 0, 0}, {200, 400, 0}, 3);
  EXPECT_EQ(pool.SpawnedCount(), 3);
  feel()->SoundOne->Stop();
  app->RunFor(2.2f);
  EXPECT_EQ(pool.SpawnedCount(), 0) << "every star is back in the pool";
  feel()->GetGoldFx({0, 0, 0}, {200, 400, 0});
  const int coins = pool.SpawnedCount();
  EXPECT_GE(coins, 15);
  EXPECT_LE(coins, 24);
  // Cuts off what is already sounding, so the count at the end covers only sounds started from
  // here on.
  feel()->SoundOne->Stop();
  app->RunFor(2.2f);
  EXPECT_EQ(pool.SpawnedCount(), 0);
  EXPECT_EQ(feel()->SoundOne->activeOneShots(), 0) << "coins arrive silently";
}

// A face appears every 0.2 s, and the checks fall midway between two of them: none at 0.1 s, five
// at 1.1 s and ten at 2.1 s. The first face is still out at 2.1 s, and by 4.2 s all have returned
// to the pool.
TEST_F(SoundTest, TenFacesOverTwoSeconds) {
  vesk::Pool& pool = vesk::PoolManager::Get().Pools("efx");
  feel()->ShowEmotionFx({0, 0, 0}, true);
  app->RunFor(0.1f);
  EXPECT_EQ(pool.SpawnedCount(), 0);
  app->RunFor(1.0f);
  EXPECT_EQ(pool.SpawnedCount(), 5);
  app->RunFor(1.0f);
  EXPECT_EQ(pool.SpawnedCount(), 10);
  app->RunFor(2.1f);
  EXPECT_EQ(pool.SpawnedCount(), 0);
}

}  // namespace
