#pragma once
// The game's one place for sound, and three small screen effects: flying coins, flying stars and a
// burst of happy or sad faces.

#include "engine/assets/Sprite.h"
#include "engine/audio/AudioSource.h"
#include "foundation/SceneSingleton.h"
#include "gameplay/SoundInfor.h"

/// Sounds and effects (scene singleton). The settings' sound switch silences every one-shot.
class FeelingManager : public SceneSingleton<FeelingManager> {
 public:
  FeelingManager() = default;
  FeelingManager(const FeelingManager&) = default;

  SoundInfor clickSound, bgSound, circleSound, timeUpSound, photoSound, clapSoundPerform, voteSound, drumSound,
      clapSoundWin, addGoldSound, wearFailSound;
  /// The music source and the source of every one-shot; made on the manager's object.
  vesk::Ref<vesk::AudioSource> BackgroundSound, SoundOne;
  /// Templates of one flying coin, one flying star and one face.
  vesk::Ref<vesk::GameObject> gold, star, emo;
  /// Where the effects fly.
  vesk::Ref<vesk::Transform> efxHolder;
  vesk::Ref<vesk::Sprite> fun1, fun2, fun3, sad1, sad2, sad3;

  void Start() override;
  /// Plays an entry once, unless the sound switch is off or the entry has no clip.
  void PlaySoundOneShot(const SoundInfor& infor);
  /// Starts the music unless it already plays (the music switch is not consulted).
  void PlayBackgroundSound(const SoundInfor& infor, bool loop);
  void StopBgMusic();
  /// 15 to 24 coins fly from `startPos` to `endPos`.
  void GetGoldFx(vesk::Vector3 startPos, vesk::Vector3 endPos);
  /// `startCount` stars fly from `startPos` to `endPos`; each arrival plays `addGoldSound`.
  void GetStarFx(vesk::Vector3 startPos, vesk::Vector3 endPos, int startCount);
  /// Ten faces rise from `startPos`, happy when `isFun`.
  void ShowEmotionFx(vesk::Vector3 startPos, bool isFun);
  vesk::Task ie_ShowEmotionFx(vesk::Vector3 startPos, bool isFun);

  /// Plays the entry `entry` of the scene's manager, when there is one.
  static void PlaySound(SoundInfor FeelingManager::*entry);

 private:
  void EnsureSources();
  void Fly(const vesk::GameObject* prefab, vesk::Vector3 startPos, vesk::Vector3 endPos, float firstLegMax, bool isStar);
};
