// Amount texts such as "1.23 K": parsing either throws the documented error or gives a number
// whose display texts can be produced without faults.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "progress/BigNumber.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    BigNumber n = BigNumber::ParseFromCharacterFormat(text);
    n.Normalize();
    (void)n.ToString();
    (void)n.ToString2();
    (void)n.ToCharacterFormat();
    (void)n.ToInt();
    (void)n.ToLong();
    (void)(n + n).sqrt();
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
