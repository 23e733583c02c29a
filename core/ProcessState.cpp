#include "core/ProcessState.h"

#include <map>
#include <stdexcept>

namespace ProcessState {

namespace {

// Built on first use: registrations run during static initialisation, in no fixed order.
std::map<std::string, Reset>& registry() {
  static std::map<std::string, Reset> entries;
  return entries;
}

}  // namespace

Registration::Registration(const char* name, Reset reset) {
  if (!registry().emplace(name, reset).second)
    throw std::logic_error(std::string("process state registered twice: ") + name);
}

std::vector<std::string> names() {
  std::vector<std::string> out;
  for (const auto& entry : registry()) out.push_back(entry.first);
  return out;
}

}  // namespace ProcessState

void resetProcessState() {
  for (const auto& entry : ProcessState::registry()) entry.second();
}
