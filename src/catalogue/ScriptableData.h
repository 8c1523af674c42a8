#pragma once
// Loads the eleven item catalogues by key while the first-loading screen shows, and keeps them for
// the rest of the process. Loading is done once all eleven have arrived.

#include <string>

#include "catalogue/ItemData.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/assets/TextAsset.h"
#include "foundation/SceneSingleton.h"

/// The process-wide holder of the loaded item catalogues.
class ScriptableData : public SceneSingleton<ScriptableData> {
 public:
  // Asset keys of the catalogues (data/assets.json).
  std::string hatRef = "catalogue/HatData";
  std::string shirtRef = "catalogue/ShirtData";
  std::string shoeRef = "catalogue/ShoeData";
  std::string skirtRef = "catalogue/SkirtData";
  std::string hairRef = "catalogue/HairData";
  std::string emoRef = "catalogue/EmotionData";
  std::string dressRef = "catalogue/DressData";
  std::string wingRef = "catalogue/WingData";
  std::string neckRef = "catalogue/NeckData";
  std::string glassRef = "catalogue/GlassData";
  std::string bagRef = "catalogue/BagData";
  // The loaded catalogues (owned by the run's asset database); null until each arrives.
  ScriptableHat* scriptableHat = nullptr;
  ScriptableShirt* scriptableShirt = nullptr;
  ScriptableShoe* scriptableShoe = nullptr;
  ScriptableSkirt* scriptableSkirt = nullptr;
  ScriptableHair* scriptableHair = nullptr;
  ScriptableEmotion* scriptableEmotion = nullptr;
  ScriptableDress* scriptableFullDress = nullptr;
  ScriptableWing* scriptableWing = nullptr;
  ScriptableNeck* scriptableNeck = nullptr;
  ScriptableGlass* scriptableGlass = nullptr;
  ScriptableBag* scriptableBag = nullptr;

  /// Starts the eleven loads (hat, shirt, shoe, skirt, hair, emotion, dress, wing, neck, glass, bag)
  /// and returns without waiting.
  void StartLoading();
  /// True once all eleven catalogues are present (tested in the loading order). A catalogue that
  /// cannot be loaded or read keeps this false (its error is logged).
  bool IsLoadDone() const;

  /// Completion handlers: store the container and log its arrival.
  using Handle = vesk::AsyncOperationHandle<vesk::TextAsset>;
  void OnLoadDoneHat(Handle& handle);
  void OnLoadDoneShirt(Handle& handle);
  void OnLoadDoneShoe(Handle& handle);
  void OnLoadDoneSkirt(Handle& handle);
  void OnLoadDoneHair(Handle& handle);
  void OnLoadDoneEmotion(Handle& handle);
  void OnLoadDoneDress(Handle& handle);
  void OnLoadDoneWing(Handle& handle);
  void OnLoadDoneNeck(Handle& handle);
  void OnLoadDoneGlass(Handle& handle);
  void OnLoadDoneBag(Handle& handle);

  void Awake() override;
};
