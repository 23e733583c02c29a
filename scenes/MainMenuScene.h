#pragma once
// The "MainMenu" scene: the home screen over a nature landscape, the settings drawer, the world
// panel with one card per world, and the popups of the menu, all bound to MainMenuController.
//
// Objects that the controller's fields refer to carry the field names (`UIComponents`,
// `WorldPanel`, `desertLock`, `CoinText`, …); buttons are named after the operation they call
// (`showWorldSelection`, `PlayGame:D`, `SettingBtnClick`, `Mute`, `Sound`, `MusicBtnClick`, …),
// so scripts can press them by name.
namespace engine {
class Context;
}

void registerMainMenuScene(engine::Context& ctx);
