// Saving the player record: the goal is under 2 ms per SaveData for a player who owns every
// item, including the durable commit of the preferences and the backup copy.
//
// The data folder is $VESK_BENCH_DIR when set (point it at the disk you care about), else a
// fresh folder under the system temp dir.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchApp.h"
#include "engine/core/Core.h"
#include "progress/DataManager.h"
#include "progress/PlayerDataCodec.h"

namespace {

class BenchRun {
 public:
  BenchRun() : bench_("progress") {
    manager_ = vesk::GameObject::Create("DataManager")->AddComponent<DataManager>();
    manager_->LoadData();
  }
  DataManager& manager() { return *manager_; }

 private:
  BenchApp bench_;
  DataManager* manager_ = nullptr;
};

template <class E>
void OwnCategory(PlayerData& d, int category) {
  for (std::size_t type = 1; type < EnumCount<E>(); ++type)
    d.listItemOwned.push_back(category * 1000 + static_cast<int>(type));
}

// Every item of the eleven categories, a long style list and full progress everywhere else.
void FillCompletePlayer(PlayerData& d) {
  d.listItemOwned.clear();
  OwnCategory<HatType>(d, 0);
  OwnCategory<SkirtType>(d, 1);
  OwnCategory<ShirtType>(d, 2);
  OwnCategory<ShoeType>(d, 3);
  OwnCategory<EmotionType>(d, 4);
  OwnCategory<HairType>(d, 5);
  OwnCategory<FullDressType>(d, 6);
  OwnCategory<GlassType>(d, 7);
  OwnCategory<BagType>(d, 8);
  OwnCategory<WingType>(d, 9);
  OwnCategory<NeckType>(d, 10);
  for (int id = 1; id <= 60; ++id) d.listStyleOwned.push_back(id);
  for (int i = 0; i < 7; ++i) d.listDailyReceived.push_back(i);
  for (int i = 0; i < 4; ++i) d.listRemindNoti.push_back(100 + i);
  for (std::size_t t = 0; t < EnumCount<ThemePool>(); ++t) d.listWinTrack.emplace_back(static_cast<ThemePool>(t), 4);
  for (int id = 38; id < 46; ++id) d.listXmasCount.emplace_back(id, 2);
  d.coin = 123456;
  d.starEarn = 98765;
  d.curOutfit.type = StyleType::OutfitPack;
  d.curOutfit.styleId = 12;
  d.curOutfit.icon = "styles/icons/OutfitPack12";
  d.curOutfit.name = "Runway Queen";
  d.curOutfit.skinColorCode = "#E8C4A8";
  d.curOutfit.shirtType = 41;
  d.curOutfit.skirtType = 22;
  d.curEffect.type = StyleType::Effect;
  d.curEffect.styleId = 30;
  d.curEffect.effectTemplate = "effects/Sparkle";
}

void BM_SaveData_EveryItemOwned(benchmark::State& state) {
  BenchRun run;
  DataManager& dm = run.manager();
  FillCompletePlayer(dm.playerData);
  bool ok = true;
  for (auto _ : state) {
    dm.ChangeGold(1);  // a real change each time, as after a purchase
    ok = dm.SaveData() && ok;
  }
  if (!ok) state.SkipWithError("SaveData reported a failure");
  state.counters["items"] = static_cast<double>(dm.playerData.listItemOwned.size());
  state.counters["bytes"] = static_cast<double>(PlayerDataCodec::ToJson(dm.playerData).size());
}
BENCHMARK(BM_SaveData_EveryItemOwned)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The in-memory part of a save alone, to tell encoding cost from disk cost.
void BM_EncodeRecord_EveryItemOwned(benchmark::State& state) {
  PlayerData d;
  FillCompletePlayer(d);
  for (auto _ : state) benchmark::DoNotOptimize(PlayerDataCodec::ToJson(d));
}
BENCHMARK(BM_EncodeRecord_EveryItemOwned)->Unit(benchmark::kMicrosecond);

void BM_ParseRecord_EveryItemOwned(benchmark::State& state) {
  PlayerData d;
  FillCompletePlayer(d);
  const std::string text = PlayerDataCodec::ToJson(d);
  std::string error;
  for (auto _ : state) {
    PlayerData out;
    benchmark::DoNotOptimize(PlayerDataCodec::Parse(text, out, error));
  }
}
BENCHMARK(BM_ParseRecord_EveryItemOwned)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
