// The shop's prices (content/BottleShop.json): any bytes give one whole price per bottle skin
// within the shop's range, or one error line naming the file, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "monetization/BottleSelect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  constexpr int kSkins = 8;
  try {
    const std::vector<int> prices = BottleSelect::parseBottlePrice(text, "BottleShop.json", kSkins);
    if (prices.size() != static_cast<size_t>(kSkins)) std::abort();
    for (int p : prices)
      if (p < 0 || p > BottleSelect::kMaxPrice) std::abort();
  } catch (const std::runtime_error& e) {
    const std::string what = e.what();
    if (what.rfind("BottleShop.json: ", 0) != 0 || what.find('\n') != std::string::npos || what.size() > 400)
      std::abort();
  }
  return 0;
}
