// The bottle shop run headless from the main menu: what a new player sees, buying and choosing
// by the items' buttons, the toast when the coins do not cover a price, the shop button's
// attention, and the chosen look on the bottles of the next level.
#include <optional>
#include <ostream>
#include <string>

#include "LevelScenario.h"
#include "core/SavedKeys.h"
#include "gameplay/Pig.h"
#include "monetization/BottleSelect.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Input.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"
#include "scenes/MainMenuScene.h"

namespace {

// The prices the game ships with (content/BottleShop.json), worked out once here.
constexpr int kSkin1Price = 100;
constexpr int kSkin2Price = 150;

struct Shop : LevelScenario {
  void SetUp() override {
    LevelScenario::SetUp();
    registerMainMenuScene(ctx);
    ctx.registerScene("LEVEL_SELECT_new", [](engine::Context& c) { c.createObject("levelSelectStub"); });
  }
  void openMenu() {
    ASSERT_TRUE(ctx.loadSceneNow("MainMenu"));
    frames(1);
  }
  void openShop() {
    openMenu();
    ASSERT_TRUE(engine::Button::clickNamed(ctx, "BottlePurchaseBtnClick"));
    frames(1);
  }
  void buy(int skin) {
    ASSERT_TRUE(engine::Button::clickNamed(ctx, "BottlePurchaseClick:" + std::to_string(skin)));
    frames(1);
  }
  BottleSelect& shop() { return *ctx.findObjectOfType<BottleSelect>(true); }
  engine::GameObject* item(int skin) {
    return ctx.findIncludingInactive("BottlePurchaseClick:" + std::to_string(skin));
  }
  engine::GameObject* part(int skin, int child) { return &item(skin)->transform().child(child)->gameObject(); }
  // The choose label's text when it shows, else the price label's (with a "$" in front).
  std::string label(int skin) {
    engine::GameObject* choose = part(skin, 2);
    engine::GameObject* price = part(skin, 1);
    EXPECT_NE(choose->activeSelf(), price->activeSelf()) << "skin " << skin << " shows one label of the two";
    if (choose->activeSelf()) return choose->getComponent<engine::Text>()->text();
    return "$" + price->getComponent<engine::Text>()->text();
  }
  bool attention() {
    engine::GameObject& button = shop().gameObject();
    const bool badge = button.transform().child(0)->gameObject().activeSelf();
    const std::string state = button.getComponent<engine::Animator>()->currentState();
    EXPECT_EQ(badge, state == BottleSelect::kAttentionState) << "the badge shows exactly while the button pulses";
    return badge;
  }
  int pref(const std::string& key, int def = -1) { return ctx.prefs().getInt(key, def); }
  int toasts() { return static_cast<int>(ctx.trace().linesOf("device").size()); }
};

TEST_F(Shop, ANewPlayerOwnsAndWearsTheFirstSkinAndIsShownWhatTheCoinsBuy) {
  openShop();
  EXPECT_EQ(ctx.find("CoinText")->getComponent<engine::Text>()->text(), "100");
  EXPECT_EQ(pref("Purchased0"), 1) << "skin 0 is stored as owned";
  EXPECT_EQ(pref("Selected", 0), 0);
  EXPECT_EQ(label(0), "Selected");
  EXPECT_EQ(label(1), "$" + std::to_string(kSkin1Price));
  EXPECT_EQ(label(2), "$" + std::to_string(kSkin2Price));
  ASSERT_GE(shop().BottlePrice.size(), 6u) << "at least six skins to choose from";
  for (int i = 1; i < static_cast<int>(shop().BottlePrice.size()); ++i) EXPECT_EQ(label(i)[0], '$') << "skin " << i;
  EXPECT_TRUE(attention()) << "100 coins buy skin 1 at once";
}

struct BuyCase {
  const char* name;
  int coins;
  std::optional<int> ownedBefore;    // a skin already bought
  std::optional<int> freeSkin;       // a skin whose price is set to 0 for this case
  int click;
  int coinsAfter, selectedAfter;
  bool ownedAfter;
  bool toast;
};
void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.name; }

struct Buying : Shop, ::testing::WithParamInterface<BuyCase> {};

TEST_P(Buying, TakesThePriceOnceAndChoosesTheSkin) {
  const BuyCase& c = GetParam();
  ctx.prefs().setInt("Coins", c.coins);
  if (c.ownedBefore) ctx.prefs().setInt(SavedKeys::Purchased(*c.ownedBefore), 1);
  openShop();
  if (c.freeSkin) shop().BottlePrice[static_cast<size_t>(*c.freeSkin)] = 0;
  buy(c.click);

  EXPECT_EQ(pref("Coins"), c.coinsAfter);
  EXPECT_EQ(pref("Selected", 0), c.selectedAfter);
  EXPECT_EQ(pref(SavedKeys::Purchased(c.click), 0) == 1, c.ownedAfter);
  EXPECT_EQ(label(c.selectedAfter), "Selected");
  if (c.selectedAfter != 0) {
    EXPECT_EQ(label(0), "Select") << "one skin is chosen at a time";
  }
  EXPECT_EQ(toasts(), c.toast ? 1 : 0);
  if (c.toast) {
    const auto line = ctx.trace().linesOf("device").at(0);
    EXPECT_EQ(line["call"], "toast");
    EXPECT_EQ(line["text"], "Not enough coins");
    ASSERT_NE(ctx.find("toast"), nullptr) << "a desktop player sees the toast";
    EXPECT_EQ(ctx.find("toastText")->getComponent<engine::Text>()->text(), "Not enough coins");
  }
  // A second click on the same item never charges again.
  buy(c.click);
  EXPECT_EQ(pref("Coins"), c.coinsAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Buying,
    ::testing::Values(BuyCase{"exactly_enough_leaves_nothing", kSkin1Price, {}, {}, 1, 0, 1, true, false},
                      BuyCase{"more_than_enough", 400, {}, {}, 2, 400 - kSkin2Price, 2, true, false},
                      BuyCase{"one_coin_short_changes_nothing", kSkin1Price - 1, {}, {}, 1, kSkin1Price - 1, 0, false,
                              true},
                      BuyCase{"an_owned_skin_is_only_chosen", 20, 2, {}, 2, 20, 2, true, false},
                      BuyCase{"a_free_skin_is_bought_for_nothing", 0, {}, 5, 5, 0, 5, true, false}));

TEST_F(Shop, ASkinOutsideThePriceListBuysNothing) {
  ctx.prefs().setInt("Coins", 5000);
  openShop();
  const int skins = static_cast<int>(shop().BottlePrice.size());
  for (int num : {skins, -1}) shop().BottlePurchaseClick(num);
  EXPECT_EQ(pref("Coins"), 5000);
  EXPECT_EQ(pref("Selected", 0), 0);
  EXPECT_EQ(pref(SavedKeys::Purchased(skins), 0), 0);
  EXPECT_EQ(label(0), "Selected");
}

TEST_F(Shop, TheAttentionFollowsAnyAffordableSkinWhateverItsPlace) {
  // Skins 1 and 2 owned: only skin 3 (250) is left within reach of 260 coins.
  ctx.prefs().setInt("Coins", 260);
  ctx.prefs().setInt("Purchased1", 1);
  ctx.prefs().setInt("Purchased2", 1);
  openShop();
  EXPECT_TRUE(attention());
  buy(3);
  EXPECT_EQ(pref("Coins"), 10);
  EXPECT_FALSE(attention()) << "10 coins buy nothing more";
  ASSERT_TRUE(engine::Button::clickNamed(ctx, "BackBtnClick"));
  frames(70);  // the shop leaves with its exit before it is off
  EXPECT_EQ(ctx.find("BottlePurchasePanel"), nullptr);
  EXPECT_FALSE(attention());
}

TEST_F(Shop, LeavingByTheBackKeyRefreshesTheAttentionToo) {
  ctx.prefs().setInt("Coins", 50);
  openShop();
  EXPECT_FALSE(attention());
  ctx.prefs().setInt("Coins", 120);  // coins that arrived while the shop stood open
  engine::InputEvent back;
  back.kind = engine::InputEvent::Kind::Back;
  ctx.input().queueEvent(back);
  frames(70);  // the shop leaves with its exit before it is off
  EXPECT_EQ(ctx.find("BottlePurchasePanel"), nullptr);
  EXPECT_TRUE(attention());
}

TEST_F(Shop, SeventyCoinsAndAThreeStarWinTurnTheAttentionOnAtTheNextMenu) {
  ctx.prefs().setInt("Coins", 70);
  openMenu();
  EXPECT_FALSE(attention()) << "70 coins buy no skin";

  load(smallLevel(3));
  ASSERT_TRUE(untilReady());
  throwBall({-1.44f * 0.966f, -1.44f * 0.259f});  // the level's winning throw, with the first ball
  frames(400);
  ASSERT_EQ(ctx.prefs().getInt("level3"), 3);
  EXPECT_EQ(pref("Coins"), 100);

  openMenu();
  EXPECT_TRUE(attention());
}

TEST_F(Shop, TheChosenSkinIsTheLookOfEveryBottleOfTheNextLevel) {
  ctx.prefs().setInt("Coins", 400);
  openShop();
  buy(2);
  ASSERT_EQ(pref("Selected"), 2);
  load(smallLevel(3));
  ASSERT_TRUE(untilReady());
  frames(120);  // the build-up has shown every piece, bottles included
  int bottles = 0;
  for (Pig* pig : ctx.findObjectsOfType<Pig>()) {
    engine::GameObject* b = &pig->gameObject();
    ++bottles;
    auto* r = b->getComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(r && r->sprite) << b->name();
    EXPECT_EQ(r->sprite->name.rfind("bottle_2_", 0), 0u) << b->name() << " wears " << r->sprite->name;
  }
  EXPECT_GT(bottles, 0);
}

}  // namespace
