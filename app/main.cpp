// The vantrelo executable: parses the command line and runs the game.
#include <string>
#include <vector>

#include "app/Game.h"

int main(int argc, char** argv) { return app::playGame(std::vector<std::string>(argv + 1, argv + argc)); }
