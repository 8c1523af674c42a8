// Exported saves a player brings from elsewhere: any file must either be refused with a reason
// or give a record that exports and imports back to itself.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "progress/PlayerDataCodec.h"
#include "progress/SaveArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  PlayerData record;
  std::string recordText, error;
  if (!SaveArchive::Unwrap(text, record, recordText, error)) {
    if (error.empty()) std::abort();  // a refusal must say why
    return 0;
  }
  PlayerData again;
  std::string againText;
  if (!SaveArchive::Unwrap(SaveArchive::Wrap(PlayerDataCodec::ToJson(record)), again, againText, error) ||
      !(again == record))
    std::abort();
  return 0;
}
