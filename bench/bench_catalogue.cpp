// Loading the eleven item catalogues as the first-loading screen does: read each file, parse it,
// build its container and run Init (the theme-score maps). The goal is within 2x of parsing the
// same bytes with nlohmann/json alone, so the reader adds little over the parser it rests on.
//
// The catalogues are read from $VESK_BENCH_DATA when set (a data/catalogue folder), else from the
// source tree's data/catalogue.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogue/CatalogueJson.h"

namespace {

std::filesystem::path CatalogueDir() {
  const char* env = std::getenv("VESK_BENCH_DATA");
  if (env && *env) return env;
  return std::filesystem::path(VESK_SOURCE_DIR) / "data" / "catalogue";
}

std::filesystem::path CatalogueFile(std::string_view name) {
  return CatalogueDir() / (std::string(name) + ".json");
}

// The eleven files' texts in ItemType order, read once.
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> out;
    ForEachCategory([&](auto tag) {
      using R = typename decltype(tag)::type;
      out.push_back(CatalogueJson::ReadTextFile(CatalogueFile(ItemCategory<R>::catalogueName)));
    });
    return out;
  }();
  return texts;
}

std::int64_t TotalBytes() {
  std::int64_t total = 0;
  for (const auto& text : Texts()) total += static_cast<std::int64_t>(text.size());
  return total;
}

// The whole load: files, parse, containers, Init.
void BM_LoadAllCatalogues(benchmark::State& state) {
  for (auto _ : state) {
    std::size_t records = 0;
    ForEachCategory([&](auto tag) {
      using R = typename decltype(tag)::type;
      auto container = CatalogueJson::LoadContainer<R>(CatalogueFile(ItemCategory<R>::catalogueName));
      container.Init();
      records += (container.*ItemCategory<R>::list).size();
      benchmark::DoNotOptimize(container);
    });
    benchmark::DoNotOptimize(records);
  }
  state.SetBytesProcessed(state.iterations() * TotalBytes());
}
BENCHMARK(BM_LoadAllCatalogues)->Unit(benchmark::kMicrosecond);

// The same without the file reads: what the asset database's text assets go through.
void BM_ContainersFromTexts(benchmark::State& state) {
  const auto& texts = Texts();
  for (auto _ : state) {
    std::size_t i = 0;
    ForEachCategory([&](auto tag) {
      using R = typename decltype(tag)::type;
      const std::string file(ItemCategory<R>::catalogueName);
      auto container = CatalogueJson::ContainerFromJson<R>(CatalogueJson::Parse(texts[i++], file), file);
      container.Init();
      benchmark::DoNotOptimize(container);
    });
  }
  state.SetBytesProcessed(state.iterations() * TotalBytes());
}
BENCHMARK(BM_ContainersFromTexts)->Unit(benchmark::kMicrosecond);

// The reference: nlohmann/json parsing the same bytes, nothing else.
void BM_NlohmannParseOnly(benchmark::State& state) {
  const auto& texts = Texts();
  for (auto _ : state) {
    for (const auto& text : texts) {
      auto doc = nlohmann::json::parse(text);
      benchmark::DoNotOptimize(doc);
    }
  }
  state.SetBytesProcessed(state.iterations() * TotalBytes());
}
BENCHMARK(BM_NlohmannParseOnly)->Unit(benchmark::kMicrosecond);

// The same with the insertion-ordered document the catalogue format uses.
void BM_NlohmannOrderedParseOnly(benchmark::State& state) {
  const auto& texts = Texts();
  for (auto _ : state) {
    for (const auto& text : texts) {
      auto doc = nlohmann::ordered_json::parse(text);
      benchmark::DoNotOptimize(doc);
    }
  }
  state.SetBytesProcessed(state.iterations() * TotalBytes());
}
BENCHMARK(BM_NlohmannOrderedParseOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
