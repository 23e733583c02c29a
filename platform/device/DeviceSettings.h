#pragma once
// Who the game is to the device and its store: the application's package id, its display name
// and the store's web address of an app page up to its id key. A packaged game reads them from
// content/device.json; the defaults below are what that file ships with, so a game whose file
// is missing or damaged still names itself correctly.
#include <filesystem>
#include <string>
#include <string_view>

namespace device {

struct DeviceSettings {
  std::string packageId = "com.vantrelo.game";
  std::string displayName = "Vantrelo";
  // What is shared and what the desktop opens for the store page: this address followed
  // directly by the package id.
  std::string body = "https://play.google.com/store/apps/details?id=";

  static constexpr const char* fileName = "device.json";

  // Reads and checks a settings file. Throws std::runtime_error naming the file, the JSON path
  // and the problem; the caller keeps the defaults then.
  static DeviceSettings load(const std::filesystem::path& file);
  // The same for text already in memory; `file` is only used in messages.
  static DeviceSettings parse(std::string_view text, const std::filesystem::path& file);
};

}  // namespace device
