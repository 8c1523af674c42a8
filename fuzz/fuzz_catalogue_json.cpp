// Catalogue assets and icon tables as they arrive from the asset database. The first byte picks
// the file (even: a catalogue, odd: its icon table; the eleven categories in ItemType order), the
// rest is its text. Any text is either refused with a reason, or read into containers that write
// back to the same values; Init must cope with whatever was accepted.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "catalogue/CatalogueJson.h"
#include "catalogue/ItemCategory.h"

namespace {

template <ItemRecord R>
void CheckCatalogue(std::string_view text) {
  using Traits = ItemCategory<R>;
  const std::string file = std::string(Traits::catalogueName) + ".json";
  typename Traits::Container container;
  try {
    container = CatalogueJson::ContainerFromJson<R>(CatalogueJson::Parse(text, file), file);
  } catch (const CatalogueDataError& e) {
    if (e.problem().empty() || e.file() != file) std::abort();
    return;
  }
  container.Init();
  const std::string saved = CatalogueJson::Dump(CatalogueJson::ContainerToJson<R>(container));
  typename Traits::Container again = CatalogueJson::ContainerFromJson<R>(CatalogueJson::Parse(saved, file), file);
  again.Init();
  if (!(again == container)) std::abort();
}

template <ItemRecord R>
void CheckIconTable(std::string_view text) {
  using Traits = ItemCategory<R>;
  const std::string file = std::string(Traits::iconTableName) + ".json";
  typename Traits::IconContainer table;
  try {
    table = CatalogueJson::IconTableFromJson<R>(CatalogueJson::Parse(text, file), file);
  } catch (const CatalogueDataError& e) {
    if (e.problem().empty() || e.file() != file) std::abort();
    return;
  }
  const std::string saved = CatalogueJson::Dump(CatalogueJson::IconTableToJson<R>(table));
  const auto again = CatalogueJson::IconTableFromJson<R>(CatalogueJson::Parse(saved, file), file);
  if (!(again == table)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned pick = data[0] % 22;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  unsigned index = 0;
  ForEachCategory([&](auto tag) {
    using R = typename decltype(tag)::type;
    if (index == pick / 2) {
      if (pick % 2 == 0) {
        CheckCatalogue<R>(text);
      } else {
        CheckIconTable<R>(text);
      }
    }
    ++index;
  });
  return 0;
}
