#pragma once
// Where the slingshot is in one shot: waiting for a grab, held by the player, or done until the
// level controller brings the next ball.
enum class SlingshotState : int { Idle = 0, UserPulling = 1, BirdFlying = 2 };
