#pragma once
// Which build of the game this is, as a recording names it: "<version> <commit>" when the
// sources were a git checkout at build time, with "+<digest>" when they held changes not yet
// committed (a digest of those changes and of the new files' contents), and the bare version
// when there was no git. The build step works it out anew at every build and rewrites it only
// when it changed, so two builds of the same sources agree and any change to them shows.
#include <string>

namespace app {

std::string buildId();

}  // namespace app
