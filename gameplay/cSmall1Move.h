#pragma once
// Scenery (a small cloud, a drifting prop) that travels from its start A to marker B, jumps back
// to A and travels again. A kinematic body on the moved object is carried as MoveLeftandRight
// describes; the jump back is a placement, not a step.
#include "gameplay/MoveLeftandRight.h"

class cSmall1Move : public movers::Loop {};
