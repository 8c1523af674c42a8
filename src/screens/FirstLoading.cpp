/*
 * Plays a timed loading sequence while the catalogues load, and enters the game scene once they
 * have all arrived. ie_FakeLoading is the main line; on a first launch with internet it also opens
 * the welcome panel and pauses there. The panel is driven by button taps and helper coroutines
 * that share two flags: `isAgreePolicy` records the first touch, and `isConfirmed` lets the main
 * line go on. Both the confirm tap and the count-downs finish in CloseStep2, which stops the
 * helpers and sets `isConfirmed`.
 */
#include "screens/FirstLoading.h"

#include <string>

#include "catalogue/ScriptableData.h"
#include "engine/net/Reachability.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/Timer.h"
#include "services/GameSettings.h"

using vesk::WaitForSeconds;

void FirstLoading::Start() { StartCoroutine(ie_FakeLoading()); }

void FirstLoading::SetTop(const std::string& s) {
  if (topTxt) topTxt->text = s;
}
void FirstLoading::SetBot(const std::string& s) {
  if (botTxt) botTxt->text = s;
}

// The start value is read from the image, so callers give only the target. The lambdas hold a Ref
// and test it, because the bar can disappear while the tween is running.
void FirstLoading::SetPercent(float to, float time) {
  vesk::Image* img = fillImg.get();
  if (!img) return;
  vesk::Ref<vesk::Image> ref(img);
  vesk::Fill(
      img, [ref] { return ref ? ref->fillAmount() : 0.0f; }, [ref](float v) {
        if (ref) ref->SetFillAmount(v);
      },
      to, time)
      .SetEase(vesk::Ease::Linear);
}

// Also false while ScriptableData itself does not exist, so the final wait of the loading sequence
// covers that case too.
bool FirstLoading::CataloguesLoaded() {
  ScriptableData* d = ScriptableData::ins.get();
  return d && d->scriptableHat && d->scriptableShirt && d->scriptableShoe && d->scriptableSkirt && d->scriptableHair &&
         d->scriptableEmotion && d->scriptableFullDress && d->scriptableWing && d->scriptableNeck && d->scriptableGlass &&
         d->scriptableBag;
}

static void SetActive(const vesk::Ref<vesk::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

vesk::Task FirstLoading::ie_FakeLoading() {
  SetPercent(0.1f, 0.5f);
  co_await WaitForSeconds{1.0f};
  if (ScriptableData* d = ScriptableData::ins.get()) d->StartLoading();

  // An offline first launch takes the short path and leaves the key untouched, so the welcome
  // panel can still appear on a later launch with internet.
  bool firstLaunch = vesk::PlayerPrefs::GetInt(kFirstTimeKey, 1) == 1 && vesk::Reachability::InternetReachable();
  if (firstLaunch) {
    // Cleared before the panel, so a launch interrupted during it never shows the panel again.
    vesk::PlayerPrefs::SetInt(kFirstTimeKey, 0);
    vesk::PlayerPrefs::Save();
    SetActive(blackBg, true);
    SetTop("Checking ATT");
    SetPercent(0.15f, 4);
    co_await WaitForSeconds{4};
    if (Tolvar::GameSettings::Instance()->enable_open_ad && adController) adController->ShowAOANoCheck();
    SetTop("Admob initialize...");
    SetPercent(0.25f, 4);
    co_await WaitForSeconds{4};
    SetTop("Fetching remote settings...");
    SetPercent(0.35f, 4);
    co_await WaitForSeconds{4};
    SetTop("Checking ... Resource data ...");
    SetPercent(0.45f, 4);
    co_await WaitForSeconds{4};

    // The welcome panel.
    SetActive(whiteBg, true);
    if (adController) {
      adController->UpdateMRECPos(VeskAdLoadingController::kTopCentre);
      adController->ShowMRECAd(true);
    }
    SetActive(topGrp, false);
    SetActive(ageContent, true);
    panelOpenedAt = vesk::Time::time;
    SetTop("Thanks for choosing our game!");
    vesk::Ref<FirstLoading> self(this);
    Timer::Schedule(this, 2.0f, [self] {
      if (self) self->SetTop("Choosing your birth year!");
    });
    RefreshYears();
    // Two helpers run side by side from here: one closes an untouched panel, the other brings up
    // the confirm button. Their handles are kept so that CloseStep2 can stop them.
    autoClose1IE = StartCoroutine(ie_AutoClose(1));
    showConfirmIE = StartCoroutine(ie_ShowConfirm());
    // Only CloseStep2 sets this flag, so every way of leaving the panel has to go through it or
    // loading stays here.
    co_await vesk::WaitUntil{[this] { return isConfirmed; }};

    if (adController) adController->SetTimeInterAdNow();
    SetTop("Loading game scene...");
    SetBot("Buy all supercars you like and customize your own car dealership.");
    SetPercent(0.55f, 1.5f);
    co_await WaitForSeconds{1.5f};
    SetTop("Loading...Please wait!");
    SetBot("Try to comply with more and more customer requests to get money.");
    SetPercent(0.65f, 1);
    co_await WaitForSeconds{1};
    if (adController) adController->ShowBannerAd(true);
    SetTop("Thanks for watching video...!");
    SetBot("Comeback every day to collect special items");
    SetPercent(0.95f, 1);
    co_await WaitForSeconds{1};
  } else {
    SetPercent(0.25f, 0.5f);
    co_await WaitForSeconds{1};
    // The bar stops at 95 percent half a second before the wait ends, and stays there for as long
    // as catalogues are missing.
    SetPercent(0.95f, 4);
    co_await WaitForSeconds{4.5f};
  }
  // No time-out: a catalogue that never arrives keeps the player here.
  co_await vesk::WaitUntil{[] { return CataloguesLoaded(); }};
  vesk::SceneManager::LoadScene(kGameScene);
}

void FirstLoading::RefreshYears() {
  // Entry 1 shows the selected year and its neighbours the years around it: with `currentAge` 2000
  // the entries read 1999, 2000, 2001.
  for (size_t i = 0; i < ageTxtList.size(); ++i)
    if (ageTxtList[i]) ageTxtList[i]->text = std::to_string(currentAge + static_cast<int>(i) - 1);
}

// Runs once, on the first touch of the tick or either arrow. It cancels the first auto-close even
// when its count-down is already showing; ie_ShowConfirm starts the second one later.
void FirstLoading::AgreeOnce() {
  if (isAgreePolicy) return;
  StopCoroutine(autoClose1IE);
  SetActive(dotTxt, false);
  if (ageTxtList.size() > 1 && ageTxtList[1]) ageTxtList[1]->gameObject()->SetActive(true);
  isAgreePolicy = true;
  SetActive(tickImg, true);
}

void FirstLoading::OnClickAgreePolicy() { AgreeOnce(); }

void FirstLoading::OnClickLeft() {
  AgreeOnce();
  currentAge -= 1;
  RefreshYears();
}

void FirstLoading::OnClickRight() {
  AgreeOnce();
  currentAge += 1;
  RefreshYears();
}

void FirstLoading::OnClickConfirm() { CloseStep2(); }

vesk::Task FirstLoading::ie_ShowConfirm() {
  co_await WaitForSeconds{10};
  // The buttons need both ten seconds and a first touch: touched at 3 s they appear at 10 s,
  // touched at 12 s they appear right then.
  co_await vesk::WaitUntil{[this] { return isAgreePolicy; }};
  SetTop("Choosing your birth year!");
  SetActive(confirmBtn, true);
  SetActive(dontShareBtn, true);
  autoClose2IE = StartCoroutine(ie_AutoClose(2));
}

vesk::Task FirstLoading::ie_AutoClose(int index) {
  if (index == 1) {
    co_await WaitForSeconds{15};
    if (isAgreePolicy) co_return;
  } else {
    co_await WaitForSeconds{5};
    if (isConfirmed) co_return;
  }
  // Counts 5 down to 0, which is six one-second passes. An untouched panel therefore closes after
  // 15 + 6 = 21 seconds, and an unconfirmed one 5 + 6 = 11 seconds after the confirm button
  // appears.
  for (int n = 5; n >= 0; --n) {
    SetTop("Auto close and show later in " + std::to_string(n) + "s");
    co_await WaitForSeconds{1};
  }
  // Keep this last: CloseStep2 stops this coroutine as well, so a wait placed after it would not
  // resume.
  CloseStep2();
}

void FirstLoading::CloseStep2() {
  StopCoroutine(autoClose1IE);
  StopCoroutine(autoClose2IE);
  StopCoroutine(showConfirmIE);
  if (adController) {
    adController->ShowMRECAd(false);
    // Undoes the move to the top centre made when the panel opened.
    adController->UpdateMRECPos(VeskAdLoadingController::kBottomCentre);
  }
  SetActive(topGrp, true);
  SetActive(ageContent, false);
  // Releases the wait in ie_FakeLoading, which then continues with the remaining loading steps.
  isConfirmed = true;
  SetActive(whiteBg, false);
}
