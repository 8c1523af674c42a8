// AudioSource through the recording backend: main clip timing and looping, one-shots, stop/pause, volume
// and mute reaching playing sounds, the music stream, and what happens to sounds of an inactive object.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/TestApp.h"

using namespace vesk;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Gives each test one source, a short clip and a long one. Sounds advance only when Frames steps
// the app, so tests place every start and end by counting frames. The backend lists sounds in the
// order they started, which is what the indexes into played() rely on.
class AudioSourceTest : public test::AppTest {
 protected:
  AudioSourceTest() {
    go = GameObject::Create("FeelingManager");
    source = go->AddComponent<AudioSource>();
    click = AudioClip::Create("click", 0.2f, "click");
    song = AudioClip::Create("bgSound", 3.0f, "", "audio/bg.ogg");
    backend = App().Service<AudioSystem>().nullBackend();
  }
  // The time scale is static and would otherwise carry over into the next test.
  ~AudioSourceTest() override { Time::timeScale = 1; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Step(kDt);
  }
  GameObject* go;
  AudioSource* source;
  AudioClip* click;
  AudioClip* song;
  NullAudioBackend* backend;
};

TEST_F(AudioSourceTest, PlayingEndsWhenTheClipLengthHasElapsed) {
  // The fixture stores the backend pointer unchecked; this stops the test before it is
  // dereferenced.
  ASSERT_NE(backend, nullptr);
  source->clip = click;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Frames(11);  // 0.183 s of 0.2 s
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 11 * kDt, 1e-4f);
  // 13 frames are 0.217 s. The twelfth would land on 0.2 s, where rounding could decide the
  // outcome.
  Frames(2);
  EXPECT_FALSE(source->isPlaying());
  ASSERT_EQ(backend->played().size(), 1u);
  EXPECT_EQ(backend->played()[0].clip, "click");
  EXPECT_EQ(backend->played()[0].source, "FeelingManager");
  EXPECT_FALSE(backend->played()[0].stopped);  // ran out, not stopped
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingAndAudioIgnoresTimeScale) {
  source->clip = click;
  source->loop = true;
  Time::timeScale = 0;
  source->Play();
  // One second is five passes of the clip, so a time below 0.2 shows that the position wraps.
  Frames(60);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_LT(source->time(), 0.2f);
  EXPECT_TRUE(backend->played()[0].loop);
  source->loop = false;
  source->clip = song;
  source->Play();  // restarts with the new clip; the loop stops
  // 185 frames are 3.08 s, just past the 3 s song.
  Frames(185);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(backend->played()[0].stopped);
}

TEST_F(AudioSourceTest, OneShotsOverlapAreRecordedAndDoNotCountAsPlaying) {
  source->volume = 0.5f;
  source->PlayOneShot(click, 0.8f);
  Frames(3);
  source->PlayOneShot(click);
  EXPECT_EQ(source->activeOneShots(), 2);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(backend->CountOneShots("click"), 2);
  // Source volume times the call's own scale: 0.5 * 0.8 = 0.4. The second call gives no scale and
  // plays at 0.5.
  EXPECT_FLOAT_EQ(backend->played()[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(backend->played()[1].volume, 0.5f);
  // The first click is now 13 frames old and over; the second, started 3 frames later, is at 0.167
  // s and still sounding.
  Frames(10);
  EXPECT_EQ(source->activeOneShots(), 1);
  Frames(10);
  EXPECT_EQ(source->activeOneShots(), 0);
  // One-shots play over a running main clip without disturbing it.
  source->clip = song;
  source->Play();
  source->PlayOneShot(click);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(backend->Count("click"), 3);
}

TEST_F(AudioSourceTest, StopPauseAndMissingClips) {
  source->clip = song;
  source->Play();
  source->PlayOneShot(click);
  Frames(30);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(backend->played()[0].paused);
  // Five seconds exceed the 2.5 s left of the song, so it would have ended if paused time counted.
  Frames(300);
  EXPECT_TRUE(source->isPaused());
  // Still at the 30 frames played before the pause.
  EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  source->PlayOneShot(click);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->activeOneShots(), 0);
  EXPECT_TRUE(backend->played()[0].stopped);
  // Entry 2 is the click started after UnPause; resuming the song adds no entry of its own. The
  // first click, entry 1, ran out before the pause.
  EXPECT_TRUE(backend->played()[2].stopped);

  source->clip = nullptr;
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(app->log().ContainsFragment("AudioSource on 'FeelingManager': Play without a clip"));
  source->PlayOneShot(nullptr);
  EXPECT_TRUE(app->log().ContainsFragment("PlayOneShot was given no clip"));
  // Refused calls leave no record, so the count stays at one song and two clicks.
  EXPECT_EQ(backend->played().size(), 3u);
}

TEST_F(AudioSourceTest, VolumeAndMuteReachPlayingSounds) {
  source->clip = song;
  source->volume = 0.6f;
  source->Play();
  source->volume = 0.3f;
  // A changed volume or mute flag is checked after a step, which carries it to sounds already
  // playing.
  Frames(1);
  EXPECT_FLOAT_EQ(backend->played()[0].volume, 0.3f);
  source->mute = true;
  Frames(1);
  EXPECT_FLOAT_EQ(backend->played()[0].volume, 0.0f);
  EXPECT_TRUE(source->isPlaying());  // muted, still running
  source->mute = false;
  App().Service<AudioSystem>().SetMasterVolume(0.5f);
  Frames(1);
  // Source volume times master volume: 0.3 * 0.5 = 0.15.
  EXPECT_FLOAT_EQ(backend->played()[0].volume, 0.15f);
}

TEST_F(AudioSourceTest, MusicStreamBelongsToTheSourceThatStartedIt) {
  source->clip = song;
  source->music = true;
  source->loop = true;
  source->Play();
  EXPECT_EQ(backend->currentMusic(), "bgSound");
  AudioClip* other = AudioClip::Create("menu", 5.0f, "menu");
  AudioSource* second = GameObject::Create("Menu")->AddComponent<AudioSource>();
  second->music = true;
  second->clip = other;
  // There is a single music stream, so this replaces the song and makes the second source its
  // owner.
  second->Play();
  EXPECT_EQ(backend->currentMusic(), "menu");
  source->Stop();  // no longer the music's owner: the menu music goes on
  EXPECT_EQ(backend->currentMusic(), "menu");
  second->Stop();
  EXPECT_EQ(backend->currentMusic(), "");
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsItsSoundsAndInactiveSourcesRefuse) {
  source->clip = song;
  source->loop = true;
  source->Play();
  source->PlayOneShot(click);
  go->SetActive(false);
  // No frame is stepped in between: deactivation itself must silence the main clip and the
  // one-shot.
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(backend->played()[0].stopped);
  EXPECT_TRUE(backend->played()[1].stopped);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(app->log().ContainsFragment("Play ignored because the source is disabled or its object inactive"));
  EXPECT_EQ(backend->played().size(), 2u);
}

TEST_F(AudioSourceTest, PlayOnAwakeAndDestroyedSourceStopsItsVoice) {
  auto jingle = GameObject::CreateTemplate("Jingle");
  AudioSource* a = jingle->AddComponent<AudioSource>();
  a->clip = song;
  a->playOnAwake = true;
  EXPECT_EQ(backend->played().size(), 0u);  // a dormant template plays nothing
  // The copy starts during Instantiate, since the checks below run before any frame.
  GameObject* live = Instantiate(jingle.get(), nullptr);
  AudioSource* copy = live->GetComponent<AudioSource>();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->isPlaying());
  EXPECT_EQ(backend->Count("bgSound"), 1);
  Destroy(live);
  Frames(1);
  // Entry 0 is the copy's voice, because the template never started one. The check follows a frame
  // step after Destroy.
  EXPECT_TRUE(backend->played()[0].stopped);
}

TEST_F(AudioSourceTest, ClipsBelongToTheRun) {
  EXPECT_FLOAT_EQ(click->length, 0.2f);
  EXPECT_EQ(click->recipe, "click");
  EXPECT_EQ(song->path, "audio/bg.ogg");
  // Length times 44100 samples per second, 132300 for this clip.
  EXPECT_EQ(song->samples(), 3 * 44100);
  AudioClip* broken = AudioClip::Create("broken", -1.0f);
  // A negative length is raised to zero.
  EXPECT_FLOAT_EQ(broken->length, 0.0f);
  // The Ref turns empty when its clip goes, while the fixture's raw pointers do not, so click must
  // not be used after Restart.
  Ref<AudioClip> held(click);
  Restart();
  EXPECT_FALSE(held);  // gone with its run
}

}  // namespace
