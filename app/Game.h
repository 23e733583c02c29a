#pragma once
// The whole game as the vantrelo executable runs it: parses the command line, registers the
// scenes, hooks in the bot when asked, runs, and returns the exit code. main() is only this
// call, so a test or a fuzzer can run several games one after the other in one process.
#include <string>
#include <vector>

namespace app {

int playGame(const std::vector<std::string>& args);

}  // namespace app
