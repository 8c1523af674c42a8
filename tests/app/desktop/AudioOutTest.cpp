#include "desktop/AudioOut.h"

#include <gtest/gtest.h>

#include <string>

namespace vesk::desktop {
namespace {

// The mixer glue on whatever output the machine has (a device, the dummy driver, or none).
TEST(AudioOut, PlaysRegisteredClipsAndLoopsMusic) {
  std::string note;
  const auto audio = AudioOut::Open(AudioOptions{}, &note);
  ASSERT_NE(audio, nullptr);
  if (audio->Silent()) {
    // Silent output must still accept every call.
    EXPECT_FALSE(audio->LoadClip("click", Synth().Make(SynthSound::Click)));
    EXPECT_EQ(audio->PlayOneShot("click"), -1);
    EXPECT_FALSE(audio->PlayMusic("music_loop"));
    GTEST_SKIP() << "no audio output at all: " << note;
  }
  audio->LoadSynthSounds(Synth(44100, 5));
  for (int i = 0; i < static_cast<int>(SynthSound::Count); ++i) {
    EXPECT_TRUE(audio->HasClip(std::string(Synth::Name(static_cast<SynthSound>(i)))));
  }
  EXPECT_GE(audio->PlayOneShot("coin_tick", 0.5f), 1) << "one-shots never take the music channel";
  EXPECT_EQ(audio->PlayOneShot("no_such_clip"), -1);
  EXPECT_FALSE(audio->PlayMusic("no_such_clip"));

  ASSERT_TRUE(audio->PlayMusic("music_loop", 0.4f));
  EXPECT_TRUE(audio->MusicPlaying());
  // Replacing the music's clip while it plays stops it rather than leaving a dangling chunk.
  EXPECT_TRUE(audio->LoadClip("music_loop", Synth(44100, 6).Make(SynthSound::MusicLoop)));
  EXPECT_FALSE(audio->MusicPlaying());
  ASSERT_TRUE(audio->PlayMusic("music_loop"));
  audio->SetMasterVolume(0.2f);
  audio->SetMusicVolume(2.0f);  // clamped
  audio->StopMusic();
  EXPECT_FALSE(audio->MusicPlaying());
  EXPECT_FALSE(audio->LoadClip("empty", PcmClip{}));
}

}  // namespace
}  // namespace vesk::desktop
