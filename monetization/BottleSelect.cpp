/*
 * Loads and checks the price list of the bottle shop, and keeps the shop's items and its button in
 * step with the saved keys. A press changes those keys first; SetAllValues then redraws the items
 * from them and LockObject decides whether the button should draw attention. The length of
 * BottlePrice sets how many skins these loops cover, so an empty list leaves nothing to buy.
 * Missing child objects or components are skipped.
 */
#include "monetization/BottleSelect.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "audio/SoundGate.h"
#include "core/SavedKeys.h"
#include "platform/device/Device.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Context.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/SettingsFile.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "presentation/UIBase.h"

namespace {

constexpr std::uintmax_t kMaxFileBytes = 16 * 1024;

using engine::settings::fail;

// Returns null for a null parent or an index out of range, so lookups can be nested, as in
// childOf(childOf(content, i), 1), with one check at the end.
engine::GameObject* childOf(engine::GameObject* go, int index) {
  if (!go || index < 0 || index >= go->transform().childCount()) return nullptr;
  engine::Transform* c = go->transform().child(index);
  return c ? &c->gameObject() : nullptr;
}

engine::Text* textOf(engine::GameObject* go) { return go ? go->getComponent<engine::Text>() : nullptr; }

}  // namespace

std::vector<int> BottleSelect::loadBottlePrice(const std::filesystem::path& file, int skins) {
  return parseBottlePrice(engine::settings::readSmallFile(file, kMaxFileBytes), file, skins);
}

std::vector<int> BottleSelect::parseBottlePrice(std::string_view text, const std::filesystem::path& file, int skins) {
  // Checked here as well as in the file read, because this function can also be called directly
  // with text in memory.
  if (text.size() > kMaxFileBytes) fail(file, "/", "the file is larger than " + std::to_string(kMaxFileBytes) + " bytes");
  const nlohmann::json root = engine::settings::parseVersionedObject(text, file, {"formatVersion", "BottlePrice"});

  auto table = root.find("BottlePrice");
  if (table == root.end()) fail(file, "/BottlePrice", "required field is missing");
  if (!table->is_array()) fail(file, "/BottlePrice", "expected an array of prices in coins, got " + table->dump());
  if (static_cast<int>(table->size()) != skins)
    fail(file, "/BottlePrice",
         "expected " + std::to_string(skins) + " prices (one per bottle skin), got " + std::to_string(table->size()));
  std::vector<int> out;
  for (std::size_t i = 0; i < table->size(); ++i) {
    const nlohmann::json& v = (*table)[i];
    const std::string where = "/BottlePrice/" + std::to_string(i);
    if (!v.is_number()) fail(file, where, "expected a whole number of coins, got " + v.dump());
    // Read as a double so that 100.0 passes as a whole number while 2.5 is refused. The range is
    // checked before the cast, so the value fits an int.
    const double d = v.get<double>();
    if (d != std::floor(d) || d < 0 || d > kMaxPrice)
      fail(file, where, "expected a whole number from 0 to " + std::to_string(kMaxPrice) + ", got " + v.dump());
    out.push_back(static_cast<int>(d));
  }
  return out;
}

void BottleSelect::awake() {
  // This order matters on a first run: SetAllValues stores skin 0 as owned, and without that
  // LockObject could count it as a skin still to be bought.
  SetAllValues();
  LockObject();
}

bool BottleSelect::owned(int skin) const { return context().prefs().getInt(SavedKeys::Purchased(skin), 0) != 0; }

void BottleSelect::SetAllValues() {
  engine::PrefStore& prefs = context().prefs();
  engine::GameObject* content = BottleContent.get();
  const int skins = static_cast<int>(BottlePrice.size());
  for (int i = 0; i < skins; ++i)
    if (engine::Text* price = textOf(childOf(childOf(content, i), 1)))
      price->setText(std::to_string(BottlePrice[static_cast<std::size_t>(i)]));

  // Stored before the loop below, which would otherwise show skin 0 as unowned to a new player.
  prefs.setInt(SavedKeys::Purchased(0), 1);

  const int selected = prefs.getInt(SavedKeys::Selected, 0);
  for (int i = 0; i < skins; ++i) {
    engine::GameObject* item = childOf(content, i);
    engine::GameObject* price = childOf(item, 1);
    engine::GameObject* choose = childOf(item, 2);
    if (owned(i)) {
      if (choose) choose->setActive(true);
      if (price) price->setActive(false);
      if (engine::Text* t = textOf(choose)) t->setText(i == selected ? selectedText : selectText);
    } else {
      if (price) price->setActive(true);
      if (choose) choose->setActive(false);
    }
  }
}

void BottleSelect::LockObject() {
  const int coins = context().prefs().getInt(SavedKeys::Coins, SavedKeys::kCoinsDefault);
  auto* anim = gameObject().getComponent<engine::Animator>();
  engine::GameObject* badge = childOf(&gameObject(), 0);
  const int skins = static_cast<int>(BottlePrice.size());
  for (int i = 0; i < skins; ++i) {
    // The first match is enough to settle the result. A price equal to the balance counts as
    // affordable: 100 coins reach a skin that costs 100.
    if (!owned(i) && BottlePrice[static_cast<std::size_t>(i)] <= coins) {
      if (anim) anim->play(kAttentionState);
      if (badge) badge->setActive(true);
      return;
    }
  }
  if (anim) anim->play(kRestState);
  if (badge) badge->setActive(false);
}

void BottleSelect::BottlePurchaseClick(int Num) {
  engine::Context& ctx = context();
  engine::PrefStore& prefs = ctx.prefs();
  SoundGate::click(ctx);
  // An item that is not in the price list is no skin to buy.
  if (Num >= 0 && Num < static_cast<int>(BottlePrice.size())) {
    const int price = BottlePrice[static_cast<std::size_t>(Num)];
    const int coins = prefs.getInt(SavedKeys::Coins, SavedKeys::kCoinsDefault);
    // Ownership is tested before the price, so choosing an owned skin costs nothing and works with
    // any balance.
    if (owned(Num)) {
      prefs.setInt(SavedKeys::Selected, Num);
    } else if (coins >= price) {
      // Buying also chooses the skin.
      prefs.setInt(SavedKeys::Coins, coins - price);
      // Selected and Purchased are written together with the new balance, so the refresh below
      // sees the whole purchase: with 150 coins and a price of 100, 50 remain and the item reads
      // as selected.
      prefs.setInt(SavedKeys::Selected, Num);
      prefs.setInt(SavedKeys::Purchased(Num), 1);
    } else {
      // Nothing changes; the player is told why (a desktop player too, not only on Android).
      ctx.service<device::Device>().showToast(notEnoughCoinsText);
    }
  }
  // Both run whatever the outcome. After a purchase the smaller balance may put the remaining
  // skins out of reach, and LockObject then returns the button to rest.
  SetAllValues();
  LockObject();
}

void BottleSelect::BackBtnClick() {
  SoundGate::click(context());
  UIBase::close(BottleSelectPopup.get());
  LockObject();
}
