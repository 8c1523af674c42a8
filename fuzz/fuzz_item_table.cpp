// Exported item tables fed to the importer. The first byte picks the category (ItemType order),
// the rest is the table text, imported into a copy of the committed catalogue. A refused table
// must say why and leave the catalogue exactly as it was; an accepted one may change only
// currencies, prices and scores, never the records, ids or asset keys.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/CatalogueJson.h"
#include "catalogue/DataConvert.h"
#include "catalogue/ItemCategory.h"

namespace {

template <ItemRecord R>
const typename ItemCategory<R>::Container& Committed() {
  static const auto container = CatalogueJson::LoadContainer<R>(
      std::filesystem::path(VESK_SOURCE_DIR) / "data" / "catalogue" / (std::string(ItemCategory<R>::catalogueName) + ".json"));
  return container;
}

void RequireReasons(const std::vector<DataConvert::Issue>& issues) {
  for (const auto& issue : issues)
    if (issue.message.empty() || issue.ToString().empty()) std::abort();
}

template <ItemRecord R>
void Check(std::string_view text) {
  using Traits = ItemCategory<R>;
  const auto& before = Committed<R>();
  auto after = before;
  const std::optional<TableText> table = TableText{std::string(Traits::tableName) + ".json", std::string(text)};
  const DataConvert::ImportResult result = DataConvert::Import<R>(table, &after);
  RequireReasons(result.errors);
  RequireReasons(result.warnings);
  if (!result.ok()) {
    if (!(after == before)) std::abort();
    return;
  }
  const auto& oldRecords = before.*Traits::list;
  const auto& newRecords = after.*Traits::list;
  if (oldRecords.size() != newRecords.size() || result.recordsUpdated > newRecords.size()) std::abort();
  for (std::size_t i = 0; i < newRecords.size(); ++i) {
    const R& a = oldRecords[i];
    const R& b = newRecords[i];
    if (a.type != b.type || a.itemId != b.itemId || a.afDeco != b.afDeco || a.afItem != b.afItem) std::abort();
    if constexpr (Traits::hasTypeGroup) {
      if (a.typeGroup != b.typeGroup) std::abort();
    }
  }
  // What the importer writes must read back as it was.
  const std::string file = std::string(Traits::catalogueName) + ".json";
  const auto reread = CatalogueJson::ContainerFromJson<R>(
      CatalogueJson::Parse(CatalogueJson::Dump(CatalogueJson::ContainerToJson<R>(after)), file), file);
  if (!(reread == after)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned pick = data[0] % 11;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  unsigned index = 0;
  ForEachCategory([&](auto tag) {
    if (index++ == pick) Check<typename decltype(tag)::type>(text);
  });
  return 0;
}
