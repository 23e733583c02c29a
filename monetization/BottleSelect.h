#pragma once
// The bottle shop: coins buy other looks for the bottles, and the chosen look is the one every
// bottle created afterwards wears. The component sits on the main menu's shop button, whose
// animator pulses ("BottleSelectBtnPopup") and whose child 0 (a badge) shows while some look is
// affordable and not yet owned; otherwise the button rests ("BottleSelectBtn") without the badge.
//
// The shop keeps no state of its own: ownership ("Purchased" + skin), the choice ("Selected")
// and the coins ("Coins", 100 for a new player) are saved keys, read again on every refresh.
// Skin 0 is always owned.
//
// Each child i of BottleContent is the item of skin i: child 1 its price label, child 2 its
// choose label ("Select" / "Selected"); the item is pressed to buy or choose that skin.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class BottleSelect : public engine::Component {
 public:
  std::vector<int> BottlePrice;  // coins per skin; its length is the number of skins
  engine::Ref<engine::GameObject> BottleContent;
  engine::Ref<engine::GameObject> BottleSelectPopup;
  // Interface texts, from the game's text table.
  std::string selectText = "Select";
  std::string selectedText = "Selected";
  std::string notEnoughCoinsText = "Not enough coins";

  static constexpr const char* kAttentionState = "BottleSelectBtnPopup";
  static constexpr const char* kRestState = "BottleSelectBtn";
  static constexpr const char* kPriceFile = "BottleShop.json";
  static constexpr int kMaxPrice = 1000000;

  // Reads the price list: {"formatVersion":1,"BottlePrice":[…]} with exactly `skins` whole
  // numbers from 0 to kMaxPrice. Throws std::runtime_error naming the file, the JSON path and
  // the problem.
  static std::vector<int> loadBottlePrice(const std::filesystem::path& file, int skins);
  // The same for text already in memory; `file` is only used in messages.
  static std::vector<int> parseBottlePrice(std::string_view text, const std::filesystem::path& file, int skins);

  // ---- bound to the shop's items and back button ----
  void BottlePurchaseClick(int Num);
  void BackBtnClick();

  // Puts prices and choose labels on the items from the saved keys (and stores "Purchased0").
  void SetAllValues();
  // Attention on (pulse and badge) while some skin is unowned and affordable.
  void LockObject();

  // True when the skin is owned (its key is not 0).
  bool owned(int skin) const;

  void awake() override;
  bool wantsUpdate() const override { return false; }
};
