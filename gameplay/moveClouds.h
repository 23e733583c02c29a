#pragma once
// A cloud that drifts from its start A to marker B, jumps back to A and drifts again, so the
// sky never runs out of clouds.
#include "gameplay/MoveLeftandRight.h"

class moveClouds : public movers::Loop {};
