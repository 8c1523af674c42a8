// Cabin, salons, rating and settings: the cabin's verdicts at the score thresholds and time running out
// in it, salon colours, one rating per rival, poses, skip, flashes, and the four switches.

#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/StorageTestUtil.h"
#include "progress/PlayerDataCodec.h"
#include "progress/SaveArchive.h"
#include "engine/assets/MeshRenderer.h"
#include "engine/assets/SkinnedMeshRenderer.h"
#include "engine/audio/AudioSystem.h"
#include "screens/LoopFixture.h"

namespace {

using screens_test::LoopTest;
using Tolvar::Analytics::GAManager;
using namespace vesk;

// ---- cabin ----

class Cabin : public LoopTest {
 protected:
  // Each entry sits at the index equal to its type number, with entry 0 standing for nothing worn.
  // Later entries are copied from earlier ones and then get their own type and score. For the
  // Modern theme, shirt 1 scores 3 and shirt 2 scores 2, while dress 1 scores 7 and dress 2 scores
  // 8, which puts one item on either side of each threshold.
  Cabin() {
    ShirtData none;
    ShirtData shirt;
    shirt.type = static_cast<ShirtType>(1);
    shirt.mappingDict = {{ThemePool::Modern, 3}};
    ShirtData dull = shirt;
    dull.type = static_cast<ShirtType>(2);
    dull.mappingDict = {{ThemePool::Modern, 2}};
    shirts.listShirt = {none, shirt, dull};
    DressData noDress;
    DressData seven;
    seven.type = static_cast<FullDressType>(1);
    seven.mappingDict = {{ThemePool::Modern, 7}};
    DressData eight = seven;
    eight.type = static_cast<FullDressType>(2);
    eight.mappingDict = {{ThemePool::Modern, 8}};
    dresses.listDress = {noDress, seven, eight};
  }
  CanvasCabin* cabin() { return ui->canvasCabin.get(); }
  // Returns names such as "groupShirt/Perfect", in row order and then marker order, so the
  // expected lists must follow that order. activeInHierarchy leaves out markers whose row is
  // hidden, and a marker that a row does not have is skipped.
  std::vector<std::string> ShownMarkers() {
    std::vector<std::string> out;
    for (auto* row : {&cabin()->groupHat, &cabin()->groupShirt, &cabin()->groupSkirt, &cabin()->groupDress})
      for (Transform* m : {(*row)->transform()->Find("Perfect"), (*row)->transform()->Find("NotBad"),
                           (*row)->transform()->Find("Empty")})
        if (m && m->gameObject()->activeInHierarchy()) out.push_back((*row)->name + "/" + m->gameObject()->name);
    return out;
  }
};

TEST_F(Cabin, VerdictsFollowTheThemeScoreThresholds) {
  struct Case {
    int shirt, dress;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {1, 0, {"groupHat/Empty", "groupShirt/Perfect", "groupSkirt/Empty"}},  // shirt scores 3: perfect
      {2, 0, {"groupHat/Empty", "groupShirt/NotBad", "groupSkirt/Empty"}},   // 2: not bad
      {0, 1, {"groupHat/Empty", "groupDress/NotBad"}},                        // a dress needs more than 7
      {0, 2, {"groupHat/Empty", "groupDress/Perfect"}},
  };
  for (const auto& c : cases) {
    // The trace number packs both choices: 10 is shirt 1 without a dress, 2 is dress 2 without a
    // shirt.
    SCOPED_TRACE(c.shirt * 10 + c.dress);
    player->shirtType = static_cast<ShirtType>(c.shirt);
    player->dressType = static_cast<FullDressType>(c.dress);
    ui->OpenCanvas(CanvasID::CanvasCabin);
    EXPECT_FALSE(cabin()->groupHat->activeSelf()) << "the check comes half a second later";
    // Just past the half second, so the delayed check has run by the time the markers are read.
    app->RunFor(0.55f);
    EXPECT_EQ(ShownMarkers(), c.shown);
    // A dress takes the place of shirt and skirt, which is why the dress cases list no markers for
    // those two rows.
    EXPECT_EQ(cabin()->groupDress->activeSelf(), c.dress != 0);
    // Closing hides the rows again, so the next case starts without markers from this one.
    ui->CloseCanvas(CanvasID::CanvasCabin);
    EXPECT_FALSE(cabin()->groupHat->activeSelf());
  }
}

TEST_F(Cabin, TimeRunningOutInTheCabinEndsShoppingWithoutTheToast) {
  P().playTime = 2;
  ui->OpenCanvas(CanvasID::CanvasGameplay);
  ui->canvasGameplay->currentTime = 1.0f;
  ui->canvasGameplay->currentTime = 2.5f;
  ASSERT_TRUE(Click(ui->canvasGameplay->cabinBtn->GetComponent<Button>()));
  ASSERT_TRUE(cabin()->IsOpen());
  bool timesUp = false;
  // The condition also samples the toast on every check and keeps any hit in timesUp, so a toast
  // that shows briefly is not missed. The clock set to 2.5 must reach 0 after about 2.5 seconds,
  // which shows that it keeps running while the cabin is open.
  EXPECT_NEAR(SecondsUntil(
                  [&] {
                    timesUp |= Toast() == "TIMES UP!";
                    return ui->canvasGameplay->currentTime == 0;
                  },
                  3),
              2.5, 0.05);
  EXPECT_EQ(cabin()->timerText->text, "0");
  // Sampling goes on until the rating screen opens, because the toast could also appear between
  // the clock reaching 0 and the change of screen.
  app->RunUntil([&] {
    timesUp |= Toast() == "TIMES UP!";
    return ui->canvasRatePerformance->IsOpen();
  }, 2);
  EXPECT_FALSE(cabin()->IsOpen());
  EXPECT_TRUE(ui->canvasRatePerformance->IsOpen());
  EXPECT_FALSE(timesUp) << "the toast belongs to the HUD";
}

// ---- salons ----

class Salon : public LoopTest {};

TEST_F(Salon, HairColourNeedsWornHairAndGoesOnItsMaterial) {
  P().playTime = 2;
  ui->OpenCanvas(CanvasID::CanvasTutorial);
  ui->OpenCanvas(CanvasID::CanvasHairSalon);
  EXPECT_FALSE(ui->canvasTutorial->IsOpen()) << "a salon closes the tutorial";
  Button* pink = ButtonNamed(ui->canvasHairSalon.get(), "ColourE85D9A");
  ASSERT_NE(pink, nullptr);
  auto* mat = Material::Create("Standard", Color::white(), "Hair");
  // The player has a hair material but no worn hair yet, so the first click finds nothing to
  // colour and leaves the material white.
  player->hairMaterial = mat;
  ASSERT_TRUE(Click(pink));
  EXPECT_EQ(mat->color(), Color::white()) << "no worn hair: nothing changes";

  auto* hair = GameObject::Create("Hair")->AddComponent<MeshRenderer>();
  auto* item = GameObject::Create("HairItem")->AddComponent<Item>();
  item->hairTex = Texture2D::Create(4, 4);
  // Both are needed for a colour change: the renderer receives the shared material, and the item
  // supplies the texture that goes on it.
  player->currentHair = hair;
  player->hairItem = item;
  ASSERT_TRUE(Click(pink));
  // ParseHtmlString returns an optional value; dereferencing it is fine for this constant because
  // it is a well-formed colour code.
  EXPECT_EQ(mat->color(), *Color::ParseHtmlString("#E85D9A"));
  EXPECT_EQ(mat->mainTexture(), item->hairTex.get());
  EXPECT_EQ(hair->sharedMaterial(), mat);
  ui->canvasHairSalon->OnClickHairColor("pink");
  EXPECT_EQ(mat->color(), *Color::ParseHtmlString("#E85D9A")) << "an unreadable colour changes nothing";

  ui->canvasGameplay->currentTime = 50;
  ASSERT_TRUE(Click(ButtonNamed(ui->canvasHairSalon.get(), "CloseButton")));
  EXPECT_FALSE(ui->canvasHairSalon->IsOpen());
  // The gameplay canvas was not opened by this test, so it is closing the salon that brings it up.
  EXPECT_TRUE(ui->canvasGameplay->IsOpen());
  EXPECT_EQ(ads->interRequests.back(), "click_close_hairsalon");
}

TEST_F(Salon, SkinColourGoesOnAllSixSkinMeshes) {
  auto* skin = Material::Create("Standard", Color::white(), "Skin");
  player->skinMaterial = skin;
  std::vector<SkinnedMeshRenderer*> meshes;
  // Holds the addresses of the player's slots, so that the loop can put a new mesh into each of
  // them and keep a list for the check below.
  for (auto* slot : {&player->skinBodyTopMesh, &player->skinHeadMesh, &player->skinLeftArmMesh,
                     &player->skinRightArmMesh, &player->skinLeftLegMesh, &player->skinRightLegMesh}) {
    auto* m = GameObject::Create("SkinMesh")->AddComponent<SkinnedMeshRenderer>();
    *slot = m;
    meshes.push_back(m);
  }
  ui->OpenCanvas(CanvasID::CanvasSkinSalon);
  ASSERT_TRUE(Click(ButtonNamed(ui->canvasSkinSalon.get(), "ColourA0673F")));
  EXPECT_EQ(skin->color(), *Color::ParseHtmlString("#A0673F"));
  // Compares the shared material itself and not just its colour: all six meshes must use the one
  // material, so a single colour change reaches the whole body.
  for (auto* m : meshes) EXPECT_EQ(m->sharedMaterial(), skin);
  ASSERT_TRUE(Click(ButtonNamed(ui->canvasSkinSalon.get(), "CloseButton")));
  EXPECT_EQ(ads->interRequests.back(), "click_close_skinsalon");
}

// ---- rating ----

class Rating : public LoopTest {
 protected:
  Rating() { stick->gameObject()->SetActive(false); }  // the stage transition took the joystick away
  CanvasRatePerformance* rate() { return ui->canvasRatePerformance.get(); }
  /// What a rival's catwalk does two seconds in: the star table for this rival.
  void NextRival() {
    // The first call makes enemyList[0] the rival being rated, the second enemyList[1]. Setup also
    // clears the stars and lets the player rate again.
    ++enemies->curCandidate;
    rate()->rateTable->SetActive(true);
    rate()->Setup();
  }
  Button* Star(int n) { return ButtonNamed(rate(), "Star" + std::to_string(n)); }
  // activeSelf adds 1 for a lit star and 0 for a dark one.
  int StarsOn() {
    int n = 0;
    for (auto& s : rate()->starOns) n += s->activeSelf();
    return n;
  }
};

TEST_F(Rating, SkipIsHiddenOnTheFirstLevel) {
  P().playTime = 1;
  ui->OpenCanvas(CanvasID::CanvasRatePerformance);
  EXPECT_FALSE(rate()->skipBtn->activeSelf());
  EXPECT_TRUE(ads->bannerShown && ads->bannerCollapsibleAllowed);
  ui->CloseCanvas(CanvasID::CanvasRatePerformance);
  // The skip button is decided when the canvas opens, so it has to be closed and opened again for
  // the new playTime to count.
  P().playTime = 2;
  ui->OpenCanvas(CanvasID::CanvasRatePerformance);
  EXPECT_TRUE(rate()->skipBtn->activeSelf());
  EXPECT_TRUE(rate()->skipBtn->GetComponent<Button>()->interactable);
}

TEST_F(Rating, EachRivalGetsOneRating) {
  ui->OpenCanvas(CanvasID::CanvasRatePerformance);
  NextRival();
  ASSERT_TRUE(Click(Star(4)));
  EXPECT_EQ(enemies->enemyList[0]->playerRated, 4);
  EXPECT_EQ(StarsOn(), 4);
  // The click still reaches the button and Click returns true; it is the rating that refuses to
  // change from 4 to 5.
  ASSERT_TRUE(Click(Star(5)));
  EXPECT_EQ(enemies->enemyList[0]->playerRated, 4) << "a second click is ignored";
  EXPECT_EQ(StarsOn(), 4);
  NextRival();
  EXPECT_EQ(StarsOn(), 0);
  ASSERT_TRUE(Click(Star(1)));
  EXPECT_EQ(enemies->enemyList[1]->playerRated, 1);
  EXPECT_EQ(enemies->enemyList[0]->playerRated, 4);
}

TEST_F(Rating, PosesArePickedWhileClickable) {
  ui->OpenCanvas(CanvasID::CanvasRatePerformance);
  EXPECT_EQ(rate()->chosenAnim, "");
  ASSERT_TRUE(Click(ButtonNamed(rate(), "AnimTabButton")));
  EXPECT_TRUE(rate()->animTable->activeSelf());
  ASSERT_TRUE(Click(ButtonNamed(rate(), "PoseDance")));
  // The second pose replaces the first. Counting the highlighted backgrounds then shows that the
  // first one lost its highlight.
  ASSERT_TRUE(Click(ButtonNamed(rate(), "PoseJump")));
  EXPECT_EQ(rate()->chosenAnim, "Jump");
  int selected = 0;
  for (auto& a : rate()->listAnim) selected += a->bg->activeSelf();
  EXPECT_EQ(selected, 1);
  // Clicks still arrive after this, but the poses ignore them, so the choice stays at "Jump".
  for (auto& a : rate()->listAnim) a->isClickable = false;  // the player reached the performing spot
  ASSERT_TRUE(Click(ButtonNamed(rate(), "PoseCute")));
  EXPECT_EQ(rate()->chosenAnim, "Jump");
  ASSERT_TRUE(Click(ButtonNamed(rate(), "CancelButton")));
  EXPECT_FALSE(rate()->animTable->activeSelf());
  ui->CloseCanvas(CanvasID::CanvasRatePerformance);
  // Opening the canvas resets both the chosen pose and the clickable flags that were switched off
  // above.
  ui->OpenCanvas(CanvasID::CanvasRatePerformance);
  EXPECT_EQ(rate()->chosenAnim, "") << "a new show starts without a pose";
  EXPECT_TRUE(rate()->listAnim[0]->isClickable);
}

TEST_F(Rating, SkipSendsEveryRivalAwayOnceAndStopsTheFlashes) {
  P().playTime = 2;
  ui->OpenCanvas(CanvasID::CanvasRatePerformance);
  NextRival();
  // The handle is kept in photoCou because the skip has to find the running coroutine there in
  // order to stop it.
  rate()->photoCou = rate()->StartCoroutine(rate()->ie_TakePhoto());
  ASSERT_TRUE(Click(ButtonNamed(rate(), "SkipButton")));
  // Rivals are indexed from 0, so kRivals is one past the last and means that no rival is left.
  EXPECT_EQ(enemies->curCandidate, kRivals);
  EXPECT_FALSE(rate()->rateTable->activeSelf());
  EXPECT_FALSE(rate()->skipBtn->GetComponent<Button>()->interactable);
  EXPECT_EQ(ads->interRequests.back(), "click_skip");
  EXPECT_EQ(Toast(), "Next up is you");
  app->RunFor(1);
  EXPECT_FALSE(rate()->whitePanel->activeSelf()) << "no flashes after the skip";
  const size_t requests = ads->interRequests.size();
  // Called directly, because the button is no longer interactable and a click would not test the
  // check inside OnClickSkip. With no rival left it must return before it asks for another ad.
  rate()->OnClickSkip();
  EXPECT_EQ(ads->interRequests.size(), requests) << "nobody left to skip";
}

TEST_F(Rating, CameraFlashesComeEveryFewStepsAndLastOneStep) {
  ui->OpenCanvas(CanvasID::CanvasRatePerformance);
  rate()->photoCou = rate()->StartCoroutine(rate()->ie_TakePhoto());
  // The first flash at the photoInterval-th step (counter 1 -> 3, two steps of 0.05 s).
  EXPECT_NEAR(SecondsUntil([&] { return rate()->whitePanel->activeSelf(); }, 1), 0.1, 0.02);
  // The panel goes off one step of 0.05 s after it came on.
  EXPECT_NEAR(SecondsUntil([&] { return !rate()->whitePanel->activeSelf(); }, 1), 0.05, 0.02);
  int flashes = 0;
  bool was = false;
  app->RunUntil(
      [&] {
        const bool on = rate()->whitePanel->activeSelf();
        // Counts changes from off to on, so a flash that spans several frames is counted once. The
        // condition returns false so that RunUntil lasts the full 3 seconds.
        flashes += on && !was;
        was = on;
        return false;
      },
      3);
  // Every flash is followed by a pause of 3 to 6 steps: between 10 and 20 flashes in 3 seconds.
  EXPECT_GE(flashes, 9);
  // Three seconds are 60 steps of 0.05 s: 60 / 6 gives 10 flashes and 60 / 3 gives 20. The limits
  // allow one more on either side, for a flash cut off at the start or end of the window.
  EXPECT_LE(flashes, 21);
  rate()->StopCoroutine(rate()->photoCou);
}

// The photo rhythm is quick (two to five flashes a second), so no flash may light more than a quarter of the
// screen at full white; and the settings' flash-light switch turns the flashes off while the shutter still sounds.
TEST_F(Rating, CameraFlashesAreSoftPartialAndFollowTheFlashLightSwitch) {
  ui->OpenCanvas(CanvasID::CanvasRatePerformance);
  auto* rect = rate()->whitePanel->GetComponent<vesk::RectTransform>();
  ASSERT_NE(rect, nullptr);
  const vesk::Vector2 size = rect->size();
  const float screen = 1080.0f * 1920.0f;
  const auto* image = rate()->whitePanel->GetComponent<vesk::Image>();
  ASSERT_NE(image, nullptr);
  const bool fullWhite = image->color.a >= 0.99f;
  EXPECT_TRUE(size.x * size.y <= screen / 4 || !fullWhite)
      << "a flash of " << size.x << " x " << size.y << " at full white covers more than a quarter of the screen";
  EXPECT_LE(size.x * size.y, screen / 4);

  ASSERT_NE(ui->canvasSetting.get(), nullptr);
  ui->canvasSetting->isLight = false;
  rate()->photoCou = rate()->StartCoroutine(rate()->ie_TakePhoto());
  bool flashed = false;
  app->RunUntil(
      [&] {
        flashed = flashed || rate()->whitePanel->activeSelf();
        return false;
      },
      2);
  EXPECT_FALSE(flashed) << "the flash-light switch is off";
  ui->canvasSetting->isLight = true;
  EXPECT_GT(SecondsUntil([&] { return rate()->whitePanel->activeSelf(); }, 1), 0.0) << "and on again";
  EXPECT_TRUE(rate()->whitePanel->activeSelf());
  rate()->StopCoroutine(rate()->photoCou);
}

// ---- settings ----

class Settings : public LoopTest {
 protected:
  // The consent hooks are static and outlive a test. The privacy test stores lambdas that refer to
  // its local variables, so they must be cleared before another test can call them.
  ~Settings() override { CanvasSetting::consent() = {}; }
  CanvasSetting* setting() { return ui->canvasSetting.get(); }
};

TEST_F(Settings, OpeningAndClosingSwapTheAdsAndTheJoystick) {
  ui->OpenCanvas(CanvasID::CanvasSetting);
  EXPECT_FALSE(stick->gameObject()->activeSelf());
  EXPECT_TRUE(ads->mrecShown);
  EXPECT_FALSE(ads->bannerShown);
  ASSERT_TRUE(Click(ButtonNamed(setting(), "CloseButton")));
  EXPECT_FALSE(setting()->IsOpen());
  EXPECT_FALSE(ads->mrecShown);
  EXPECT_TRUE(ads->bannerShown && ads->bannerCollapsibleAllowed);
  EXPECT_TRUE(stick->gameObject()->activeSelf());
  EXPECT_EQ(ads->interRequests.back(), "click_close_setting");

  // From the rating screen the joystick stays away.
  ui->OpenCanvas(CanvasID::CanvasRatePerformance);
  // Hidden by hand, as the stage transition would do. Closing the settings over the rating screen
  // must leave it hidden, whereas the first half expects it back.
  stick->gameObject()->SetActive(false);
  ui->OpenCanvas(CanvasID::CanvasSetting);
  ui->CloseCanvas(CanvasID::CanvasSetting);
  EXPECT_FALSE(stick->gameObject()->activeSelf());
}

TEST_F(Settings, EachSwitchFlipsItsStateKnobAndOffLook) {
  ui->OpenCanvas(CanvasID::CanvasSetting);
  app->Step(1.0f / 60);
  // Pointers to members let one loop drive all four switches; a new switch needs just another row
  // in the table.
  struct Sw {
    bool CanvasSetting::*flag;
    Ref<GameObject> CanvasSetting::*offBg;
    Ref<RectTransform> CanvasSetting::*knob;
  };
  const Sw switches[] = {{&CanvasSetting::isHaptic, &CanvasSetting::hapticOffBg, &CanvasSetting::hapticCircle},
                         {&CanvasSetting::isMusic, &CanvasSetting::musicOffBg, &CanvasSetting::musicCircle},
                         {&CanvasSetting::isSound, &CanvasSetting::soundOffBg, &CanvasSetting::soundCircle},
                         {&CanvasSetting::isLight, &CanvasSetting::lightOffBg, &CanvasSetting::lightCircle}};
  for (const auto& s : switches) {
    // The button sits on the parent of the knob, so it is reached through the knob and not by
    // name.
    Button* b = (setting()->*s.knob)->transform()->parent()->gameObject()->GetComponent<Button>();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(setting()->*s.flag);
    EXPECT_EQ((setting()->*s.knob)->anchoredPosition().x, 30);
    ASSERT_TRUE(Click(b));
    EXPECT_FALSE(setting()->*s.flag);
    EXPECT_TRUE((setting()->*s.offBg)->activeSelf());
    // The knob stands at x = 30 for on and -30 for off. No frame runs between the click and this
    // check, so the knob must move at once and not by an animation.
    EXPECT_EQ((setting()->*s.knob)->anchoredPosition().x, -30);
    ASSERT_TRUE(Click(b));
    EXPECT_TRUE(setting()->*s.flag);
    EXPECT_FALSE((setting()->*s.offBg)->activeSelf());
    EXPECT_EQ((setting()->*s.knob)->anchoredPosition().x, 30);
  }
}

TEST_F(Settings, SoundOffSilencesClicksAndMusicFollowsItsSwitch) {
  // The clip names are what the audio backend counts by, so Count("click") below depends on this
  // name.
  feel->clickSound.clip = AudioClip::Create("click", 0.1f);
  feel->bgSound.clip = AudioClip::Create("music", 30.0f);
  NullAudioBackend* audio = AudioSystem::Instance()->nullBackend();
  ASSERT_NE(audio, nullptr);
  ui->OpenCanvas(CanvasID::CanvasSetting);
  app->Step(1.0f / 60);
  Button* sound = setting()->soundCircle->transform()->parent()->gameObject()->GetComponent<Button>();
  Button* music = setting()->musicCircle->transform()->parent()->gameObject()->GetComponent<Button>();
  // Taken as a starting value, so the checks measure added clicks and do not depend on what was
  // played before.
  const int clicks = audio->Count("click");
  ASSERT_TRUE(Click(sound));  // the click of turning it off still sounds
  EXPECT_EQ(audio->Count("click"), clicks + 1);
  ASSERT_TRUE(Click(music));
  EXPECT_EQ(audio->Count("click"), clicks + 1) << "sound is off";
  // Either outcome is accepted for music that is off: no source at all, or a source that is not
  // playing.
  EXPECT_FALSE(feel->BackgroundSound && feel->BackgroundSound->isPlaying());
  ASSERT_TRUE(Click(music));
  ASSERT_TRUE(feel->BackgroundSound);
  EXPECT_TRUE(feel->BackgroundSound->isPlaying());
  EXPECT_TRUE(feel->BackgroundSound->loop);
}

TEST_F(Settings, PrivacyButtonOnlyWhenTheConsentServiceAsks) {
  bool required = true;
  int forms = 0;
  // Captures the flag by reference, so the canvas gets the new answer when it asks again after the
  // form.
  CanvasSetting::consent().privacyOptionsRequired = [&] { return required; };
  CanvasSetting::consent().showPrivacyOptionsForm = [&](std::function<void()> dismissed) {
    ++forms;
    // Cleared before dismissed() runs, because the button takes its new state from the callback
    // and must already find that the form is no longer required.
    required = false;
    dismissed();
  };
  ui->OpenCanvas(CanvasID::CanvasSetting);
  app->Step(1.0f / 60);
  ASSERT_TRUE(setting()->privacyButton->gameObject()->activeSelf());
  ASSERT_TRUE(Click(setting()->privacyButton));
  EXPECT_EQ(forms, 1);
  EXPECT_FALSE(setting()->privacyButton->interactable) << "no longer required after the form";
}

}  // namespace

namespace {

class SettingsSave : public screens_test::LoopTest {
 protected:
  std::filesystem::path ExportFile() const { return dir.path() / "save-export.json"; }
};

// The desktop's export and import: a fixed file in the data folder, pressed through the buttons.
TEST_F(SettingsSave, ExportThenImportBringsTheRecordBackAndKeepsTheReplacedOne) {
  ui->OpenCanvas(CanvasID::CanvasSetting);
  app->RunFor(0.5f);
  P().coin = 4321;
  P().listItemOwned = {5, 6};
  ASSERT_TRUE(data->SaveData());
  ASSERT_TRUE(Click(ui->canvasSetting->exportSaveButton));
  EXPECT_EQ(Toast(), "Save exported to " + ExportFile().string());
  PlayerData exported;
  std::string text, error;
  ASSERT_TRUE(SaveArchive::ReadExport(ExportFile(), exported, text, error)) << error;
  EXPECT_EQ(exported.coin, 4321);

  P().coin = 1;
  ASSERT_TRUE(data->SaveData());
  ASSERT_TRUE(Click(ui->canvasSetting->importSaveButton));
  EXPECT_EQ(Toast(), "Save imported; the previous one is kept in the data folder");
  EXPECT_EQ(P().coin, 4321);
  EXPECT_EQ(P().listItemOwned, (std::vector<int>{5, 6}));
  EXPECT_EQ(vesk::PlayerPrefs::GetString(DataManager::kPlayerDataKey), PlayerDataCodec::ToJson(P()));
  bool kept = false;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    kept = kept || e.path().filename().string().rfind("player_data.before-import-", 0) == 0;
  EXPECT_TRUE(kept);
}

TEST_F(SettingsSave, DamagedOrMissingFileChangesNothing) {
  ui->OpenCanvas(CanvasID::CanvasSetting);
  app->RunFor(0.5f);
  P().coin = 77;
  ASSERT_TRUE(Click(ui->canvasSetting->importSaveButton));
  EXPECT_EQ(Toast(), "No save to import: put an exported save at " + ExportFile().string());
  ASSERT_TRUE(Click(ui->canvasSetting->exportSaveButton));
  std::string bytes = vesk::testing::ReadAll(ExportFile());
  const size_t at = bytes.find("77");
  ASSERT_NE(at, std::string::npos);
  bytes[at] = '8';
  vesk::testing::WriteAll(ExportFile(), bytes);
  P().coin = 5;
  app->RunFor(3.0f);
  ASSERT_TRUE(Click(ui->canvasSetting->importSaveButton));
  EXPECT_EQ(Toast(), "Import refused: the file is not a sound exported save; nothing changed");
  EXPECT_EQ(P().coin, 5);
}

}  // namespace
