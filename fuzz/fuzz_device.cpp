// The device settings (content/device.json): any bytes give a package id, a name and a store
// address the share and store links can be built from, or one error line naming the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/device/DeviceSettings.h"

namespace {

bool printable(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20) return false;
  return !s.empty() && s.size() <= 256;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const device::DeviceSettings s = device::DeviceSettings::parse(text, "device.json");
    if (!printable(s.packageId) || !printable(s.displayName) || !printable(s.body)) std::abort();
    if (s.body.rfind("https://", 0) != 0 || s.body.back() != '=') std::abort();
    // The id is appended to the address as it is: nothing in it may start a new part of a link.
    if (s.packageId.find_first_of("/?&#=%: ") != std::string::npos || s.packageId.find('.') == std::string::npos)
      std::abort();
  } catch (const std::runtime_error& e) {
    const std::string what = e.what();
    if (what.rfind("device.json: ", 0) != 0 || what.find('\n') != std::string::npos || what.size() > 400) std::abort();
  }
  return 0;
}
