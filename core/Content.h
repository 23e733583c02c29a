#pragma once
// Where the game's data files live. Content is looked up, not compiled in, so a packaged game, a
// build folder and a test run all find the same files.
#include <filesystem>
#include <string>
#include <string_view>

// The content folder: $VANTRELO_CONTENT when set, else the first of <executable dir>/../content,
// <executable dir>/content and the source tree's content/ that exists (the source tree's path
// when none does, so errors name a real place).
std::filesystem::path contentRoot();

// "line L, column C" (both from 1) of a byte offset in a content file's text, for error messages.
std::string lineAndColumn(std::string_view text, std::size_t offset);
