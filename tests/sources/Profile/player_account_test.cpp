// The player's account in the game context: the display name's fallbacks with
// the short id kept in the save, the name and avatar events, and purchases
// that make the player a buyer.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Profile/PlayerSave.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/support/game/context_fixture.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace player_account_test {

constexpr unsigned kPurchasesConfig = 2;

struct NameEvents : event::SmartListener {
    int names = 0;
    int avatars = 0;
    NameEvents() {
        regEvent<game_event::Id::PlayerNameChanged>([this] { ++names; });
        regEvent<game_event::Id::PlayerAvatarChanged>([this] { ++avatars; });
    }
};

class Account : public game_test::ContextTest {
protected:
    void TearDown() override {
        PlayerAccount::setGameServiceNameSource(nullptr);
        math::setRandomSource(nullptr);
        ContextTest::TearDown();
    }
    PlayerAccount& enterNamed(const char* name) {
        proto_vantor::OwnerEnterResponse response;
        response.mutable_profile()->mutable_player_info()->set_name(name);
        response.mutable_profile()->mutable_player_info()->set_purchase_sum(2.5f);
        beginSession();
        enterOwner(response);
        return PlayerProfile::get().getAccount();
    }
    static int storedShortId() {
        return gameAPI::context::getPlayerSave()->getElement("player_account.def_name_id", nullptr).getInt(-1);
    }
};

TEST_F(Account, TheDisplayNameFallsBackToTheServiceNameThenTheRecruitWithTheShortId) {
    PlayerAccount& account = enterNamed("");
    const std::string shortId = account.getShortId().data();
    EXPECT_TRUE(std::regex_match(shortId, std::regex("[0-9]{4}"))) << shortId;
    EXPECT_EQ(std::stoi(shortId), storedShortId());
    EXPECT_GE(storedShortId(), 1);
    EXPECT_EQ(std::string(account.getDisplayName()), std::string(ui_tools::localize("IDS_COMMON_RECRUIT")) + " " +
                                                         shortId);

    PlayerAccount::setGameServiceNameSource([] { return "Falcon"; });
    EXPECT_STREQ(account.getDisplayName(), "Falcon");
    account.setName("Kestrel");
    EXPECT_STREQ(account.getDisplayName(), "Kestrel");
}

TEST_F(Account, TheShortIdIsPaddedAndSurvivesARestart) {
    // The smallest value the generator can give.
    math::setRandomSource([] { return uint32_t{0}; });
    enterNamed("");
    const String first = PlayerProfile::get().getAccount().getShortId();
    EXPECT_EQ(first, "0001");
    math::setRandomSource([] { return uint32_t{4000000000u}; });
    gameAPI::context::stop();
    gameAPI::context::shutdown();
    enterNamed("");
    EXPECT_EQ(PlayerProfile::get().getAccount().getShortId(), first);
}

TEST_F(Account, OnlyANewNameIsAnnounced) {
    PlayerAccount& account = enterNamed("Kestrel");
    NameEvents events;
    account.setName("Kestrel");
    EXPECT_EQ(events.names, 0);
    account.setName("Heron");
    EXPECT_EQ(events.names, 1);
    EXPECT_STREQ(account.getDisplayName(), "Heron");
    account.setAvatarNum(7);
    EXPECT_EQ(events.avatars, 1);
    EXPECT_EQ(account.getAvatarNum(), 7);
}

TEST_F(Account, OnlyABoughtPurchaseCountsTowardsTheSum) {
    plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem(root).addDict("items").addDict("coins").addString("def_price", "$1.99");
    ASSERT_TRUE(config::set(kPurchasesConfig, root, nullptr));
    PlayerAccount& account = enterNamed("Kestrel");
    ASSERT_FALSE(account.isBuyer());
    for (int kind : {0, 2, 3}) {
        SCOPED_TRACE(kind);
        purchase::Response response;
        response.kind = kind;
        response.itemName = "coins";
        event::send<event::Id::PurchaseFinished>(&response);
        EXPECT_FALSE(account.isBuyer());
        EXPECT_DOUBLE_EQ(account.getPurchaseSum(), 2.5);
    }
    purchase::Response bought;
    bought.kind = purchase::Response::KindBought;
    bought.itemName = "coins";
    event::send<event::Id::PurchaseFinished>(&bought);
    EXPECT_TRUE(account.isBuyer());
    EXPECT_DOUBLE_EQ(account.getPurchaseSum(), 2.5 + 1.99);
}

} // namespace player_account_test
