#pragma once
// The settings panel: haptics, music, sound and flash-light switches, and the privacy options.

#include <functional>

#include "engine/ui/Button.h"
#include "screens/UICanvas.h"

/// Settings; `isSound` gates every one-shot sound, the music switch starts and stops the music. Nothing is
/// stored: each switch starts from its scene value at every launch.
class CanvasSetting : public UICanvas {
 public:
  CanvasSetting() = default;
  CanvasSetting(const CanvasSetting&) = default;

  /// The "off" backgrounds of the four switches.
  vesk::Ref<vesk::GameObject> hapticOffBg, musicOffBg, soundOffBg, lightOffBg;
  bool isHaptic = true;
  bool isMusic = true;
  bool isSound = true;
  bool isLight = true;
  /// The switch knobs.
  vesk::Ref<vesk::RectTransform> hapticCircle, musicCircle, soundCircle, lightCircle;
  vesk::Ref<vesk::Button> privacyButton;
  /// Export and import of the save through a fixed file in the data folder (save-export.json).
  vesk::Ref<vesk::Button> exportSaveButton, importSaveButton;

  /// Knob x of a switch that is on (off: the negative).
  static constexpr float kKnobX = 30.0f;

  /// The consent service's answers; unset (no consent service in this run) means no privacy options.
  struct ConsentHooks {
    /// Whether the privacy options must be offered.
    std::function<bool()> privacyOptionsRequired;
    /// Shows the privacy options form and calls the argument when it is dismissed.
    std::function<void(std::function<void()>)> showPrivacyOptionsForm;
  };
  static ConsentHooks& consent();

  /// First activation: the privacy button appears only when the consent service requires it.
  void Start() override;
  void OnOpen() override;
  void OnClose() override;
  void OnClickClose();
  void OnClickHaptic();
  void OnClickMusic();
  void OnClickSound();
  void OnClickFlashLigh();
  void ShowPrivacyOptionsForm();
  /// Writes the live record to save-export.json in the data folder; the toast says where or why not.
  void OnClickExportSave();
  /// Checks save-export.json whole, keeps the current save aside and installs it; the toast says how it went.
  void OnClickImportSave();

 private:
  static void ShowSwitch(bool on, vesk::GameObject* offBg, vesk::RectTransform* knob);
  static bool PrivacyRequired();
};
