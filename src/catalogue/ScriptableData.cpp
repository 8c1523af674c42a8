#include "catalogue/ScriptableData.h"

#include <cmath>

#include "catalogue/CatalogueAssets.h"

namespace {

// The millisecond part (0 to 999) of the device's local time, as the loading log lines print it.
std::string Millisecond() {
  vesk::Application* app = vesk::Application::Current();
  if (!app) return "0";
  const double seconds = app->deviceClock().NowLocalSeconds();
  const long long ms = static_cast<long long>(std::floor(seconds * 1000.0));
  // The remainder of a negative number is zero or negative in C++, so 1000 is added and the
  // remainder taken again: -1 becomes 999, while 1234 stays 234.
  return std::to_string(((ms % 1000) + 1000) % 1000);
}

}  // namespace

void ScriptableData::Awake() {
  SceneSingleton<ScriptableData>::Awake();
  // StartLoading makes the same call, so Install has to stay harmless when repeated.
  CatalogueAssets::Install();
}

void ScriptableData::StartLoading() {
  CatalogueAssets::Install();
  vesk::Debug::Log("Start Lod: " + Millisecond());
  vesk::Ref<ScriptableData> self(this);
  // Handlers go through a Ref: a load may finish after this holder is gone.
  auto start = [&](const std::string& key, void (ScriptableData::*handler)(Handle&), int position) {
    // Both captures are copies, because `self` and `handler` are locals that may be gone when the
    // load completes.
    vesk::LoadAssetAsync<vesk::TextAsset>(key).Completed += [self, handler](Handle& h) {
      if (ScriptableData* data = self.get()) (data->*handler)(h);
    };
    // Stamps the moment the request was issued; the handler logs the arrival.
    vesk::Debug::Log("Start Lod" + std::to_string(position) + ": " + Millisecond());
  };
  start(hatRef, &ScriptableData::OnLoadDoneHat, 1);
  start(shirtRef, &ScriptableData::OnLoadDoneShirt, 2);
  start(shoeRef, &ScriptableData::OnLoadDoneShoe, 3);
  start(skirtRef, &ScriptableData::OnLoadDoneSkirt, 4);
  start(hairRef, &ScriptableData::OnLoadDoneHair, 5);
  start(emoRef, &ScriptableData::OnLoadDoneEmotion, 6);
  start(dressRef, &ScriptableData::OnLoadDoneDress, 7);
  start(wingRef, &ScriptableData::OnLoadDoneWing, 8);
  start(neckRef, &ScriptableData::OnLoadDoneNeck, 9);
  start(glassRef, &ScriptableData::OnLoadDoneGlass, 10);
  start(bagRef, &ScriptableData::OnLoadDoneBag, 11);
}

bool ScriptableData::IsLoadDone() const {
  return scriptableHat && scriptableShirt && scriptableShoe && scriptableSkirt && scriptableHair && scriptableEmotion &&
         scriptableFullDress && scriptableWing && scriptableNeck && scriptableGlass && scriptableBag;
}

// Defines one completion handler. `Word` must be a string literal, as it is joined to its
// neighbours by literal concatenation.
#define VESK_LOAD_DONE(Method, Record, Field, Word)                     \
  void ScriptableData::Method(Handle& handle) {                         \
    Field = CatalogueAssets::ToContainer<Record>(handle.Result());      \
    vesk::Debug::Log("load " Word " done: " + Millisecond());           \
  }
VESK_LOAD_DONE(OnLoadDoneHat, HatData, scriptableHat, "hat")
VESK_LOAD_DONE(OnLoadDoneShirt, ShirtData, scriptableShirt, "shirt")
VESK_LOAD_DONE(OnLoadDoneShoe, ShoeData, scriptableShoe, "shoe")
VESK_LOAD_DONE(OnLoadDoneSkirt, SkirtData, scriptableSkirt, "skirt")
VESK_LOAD_DONE(OnLoadDoneHair, HairData, scriptableHair, "hair")
VESK_LOAD_DONE(OnLoadDoneEmotion, EmotionData, scriptableEmotion, "emotion")
VESK_LOAD_DONE(OnLoadDoneDress, DressData, scriptableFullDress, "dress")
VESK_LOAD_DONE(OnLoadDoneWing, WingData, scriptableWing, "wing")
VESK_LOAD_DONE(OnLoadDoneNeck, NeckData, scriptableNeck, "neck")
VESK_LOAD_DONE(OnLoadDoneGlass, GlassData, scriptableGlass, "glass")
VESK_LOAD_DONE(OnLoadDoneBag, BagData, scriptableBag, "bag")
#undef VESK_LOAD_DONE
