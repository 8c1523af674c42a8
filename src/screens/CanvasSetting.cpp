/*
 * Keeps four on/off switches in memory and mirrors each in its knob and background. Only the music
 * switch acts at once, by starting or stopping the background music; the others just flip their
 * flag. Opening hides the joystick and trades the banner for the MREC ad, and closing trades them
 * back. The privacy button depends on hooks that are set from outside through consent().
 */
#include "screens/CanvasSetting.h"

#include "ads/VeskAdController.h"
#include "gameplay/FeelingManager.h"
#include "screens/CanvasRatePerformance.h"
#include "screens/ScreenCommon.h"
#include "screens/UIManager.h"

CanvasSetting::ConsentHooks& CanvasSetting::consent() {
  // Created on first use, so hooks can be set before a settings screen exists.
  static ConsentHooks hooks;
  return hooks;
}

bool CanvasSetting::PrivacyRequired() {
  const auto& ask = consent().privacyOptionsRequired;
  // Calling an empty std::function throws, so an unset hook is tested first and counts as not
  // required.
  return ask && ask();
}

void CanvasSetting::ShowSwitch(bool on, vesk::GameObject* offBg, vesk::RectTransform* knob) {
  if (offBg) offBg->SetActive(!on);
  // Only x moves, to 30 for on and -30 for off; the knob keeps its y from the scene.
  if (knob) knob->SetAnchoredPosition({on ? kKnobX : -kKnobX, knob->anchoredPosition().y});
}

void CanvasSetting::Start() {
  if (privacyButton) privacyButton->gameObject()->SetActive(PrivacyRequired());
  // The knobs follow the scene's starting values.
  ShowSwitch(isHaptic, hapticOffBg.get(), hapticCircle.get());
  ShowSwitch(isMusic, musicOffBg.get(), musicCircle.get());
  ShowSwitch(isSound, soundOffBg.get(), soundCircle.get());
  ShowSwitch(isLight, lightOffBg.get(), lightCircle.get());
}

void CanvasSetting::OnOpen() {
  UICanvas::OnOpen();
  screens::ShowMoveJoystick(false);
  screens::Ads()->ShowMRECAd(true);
  screens::Ads()->ShowBannerAd(false, false);
}

void CanvasSetting::OnClose() {
  UICanvas::OnClose();
  screens::Ads()->ShowMRECAd(false);
  UIManager* ui = UIManager::ins.get();
  // The rating screen opens these settings too, and going back to it must not bring up the
  // joystick.
  if (!(ui && ui->canvasRatePerformance && ui->canvasRatePerformance->IsOpen())) screens::ShowMoveJoystick(true);
  screens::Ads()->ShowBannerAd(true, true);
}

void CanvasSetting::OnClickClose() {
  screens::PlayClick();
  if (UIManager* ui = UIManager::ins.get())
    ui->CloseCanvas(CanvasID::CanvasSetting);
  else
    OnClose();
  screens::Ads()->ShowInterAd("click_close_setting", nullptr);
}

void CanvasSetting::OnClickHaptic() {
  screens::PlayClick();
  isHaptic = !isHaptic;
  ShowSwitch(isHaptic, hapticOffBg.get(), hapticCircle.get());
}

void CanvasSetting::OnClickMusic() {
  screens::PlayClick();
  isMusic = !isMusic;
  ShowSwitch(isMusic, musicOffBg.get(), musicCircle.get());
  FeelingManager* f = FeelingManager::ins.get();
  // The flag and the switch have already changed by now; only the music is left alone.
  if (!f) return;
  if (isMusic)
    f->PlayBackgroundSound(f->bgSound, true);
  else
    f->StopBgMusic();
}

void CanvasSetting::OnClickSound() {
  screens::PlayClick();  // before the flip: turning sound off still clicks, turning it on does not yet
  isSound = !isSound;
  ShowSwitch(isSound, soundOffBg.get(), soundCircle.get());
}

void CanvasSetting::OnClickFlashLigh() {
  screens::PlayClick();
  isLight = !isLight;
  ShowSwitch(isLight, lightOffBg.get(), lightCircle.get());
}

void CanvasSetting::ShowPrivacyOptionsForm() {
  const auto& show = consent().showPrivacyOptionsForm;
  if (!show) return;
  // The form may be dismissed after this screen is gone, so the callback holds a Ref to the button
  // and does not capture this.
  vesk::Ref<vesk::Button> button = privacyButton;
  show([button] {
    if (button) button->interactable = PrivacyRequired();
  });
}
