#pragma once
// A platform that swings between its start A and the marker B forever; the same steps as
// MoveLeftandRight, kept as its own component because levels name it. The direction is
// whatever the marker makes it, up and down in the levels that use it.
#include "gameplay/MoveLeftandRight.h"

class MoveUpandDown : public movers::PingPong {};
