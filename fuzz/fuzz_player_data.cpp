// Saved player records from the preference store: any text must either be rejected with a
// reason or read into a record that writes back to the same record.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "progress/PlayerDataCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  PlayerData record;
  std::string error;
  if (!PlayerDataCodec::Parse(text, record, error)) {
    if (error.empty()) std::abort();  // a rejection must say why
    return 0;
  }
  PlayerData again;
  if (!PlayerDataCodec::Parse(PlayerDataCodec::ToJson(record), again, error) || !(again == record)) std::abort();
  return 0;
}
