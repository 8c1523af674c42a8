// GameSettings.json and BuildSettings.json as found on the device: any text is either refused
// with a reason and the record left untouched, or read into values that save and read back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/BuildSettings.h"
#include "services/GameSettings.h"

namespace {

template <class T>
void Check(std::string_view text) {
  T record;
  const std::string before = vesk::ToJsonText(record);
  std::string error;
  if (!vesk::FillFromJsonText(record, text, error)) {
    if (error.empty() || vesk::ToJsonText(record) != before) std::abort();
    return;
  }
  const std::string saved = vesk::ToJsonText(record, 2);
  T again;
  if (!vesk::FillFromJsonText(again, saved, error) || vesk::ToJsonText(again, 2) != saved) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Check<Tolvar::GameSettings>(text);
  Check<Tolvar::BuildSettings>(text);
  return 0;
}
