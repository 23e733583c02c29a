#pragma once
// The first scene of the game: the name over a sunny hill and a few bottles, counting down into
// "MainMenu". It also brings the animated level loader, which then survives every load.
namespace engine {
class Context;
}

// Whole seconds of the countdown; the main menu opens one second before it would reach zero.
inline constexpr float kSplashCountdown = 4;

void registerSplashScene(engine::Context& ctx);
