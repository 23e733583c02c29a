#include "app/BuildId.h"

#include "BuildIdValue.h"  // written at every build by app/build-id.cmake

namespace app {

std::string buildId() { return VANTRELO_BUILD_ID; }

}  // namespace app
