#pragma once
// The game's process-wide state, and the one way back to what a fresh process holds.
//
// A few statics outlive the scenes on purpose (`Global`, the level clock, the level phase and the
// panel mirrors, the persistent holders' `Instance`s, the timed run's count, ...). Each one
// registers how to return to its fresh-process value, right beside its declaration, and
// `resetProcessState()` runs them all. Anything that plays more than one game in one process
// calls it first: the runner, every test fixture, the fuzzers. Then a second game sees exactly
// what a new process would, and a static added later cannot be forgotten by one fixture and
// remembered by another.
//
// Registrations are inline variables in the headers that declare the statics: every program
// that can touch a static includes its header and so also carries its reset. (A registration in
// a source file of a static library would be dropped by the linker whenever nothing else in
// that file is used.)
#include <string>
#include <vector>

namespace ProcessState {

using Reset = void (*)();

// Registers one group of statics under a name (for messages); registering a name twice is a
// programming error and throws std::logic_error.
class Registration {
 public:
  Registration(const char* name, Reset reset);
};

// The names registered so far, in alphabetical order.
std::vector<std::string> names();

}  // namespace ProcessState

// Puts every registered static back to its fresh-process value. Objects themselves are not
// touched: handles to them are simply dropped.
void resetProcessState();
