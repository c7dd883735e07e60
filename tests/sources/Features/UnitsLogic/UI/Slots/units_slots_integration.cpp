// The slot purchase through real libcurl against the loopback fixture
// server: Buy in the offer of two packs sends one buy_unit_slots per pack,
// each with its own gold, as protoc decodes the recorded batch.
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/CommonUI/common_popups.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/UI/Slots/units_slots_ui.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_loopback.h"
#include "tests/support/game/game_fonts.h"
#include "tests/support/game/owner_fixture.h"
#include "tests/support/game/protocol_fixture.h"
#include "tests/support/game/ui_library_start.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

namespace api = units_logic::api;

class UnitsSlotsLoopback : public game_test::ContextLoopback {
protected:
    void adjustStart(app::InitParams& params) override {
        game_test::linkBundleWithFonts(mBundle);
        std::snprintf(params.dataPath, sizeof(params.dataPath), "%s", mBundle.path().c_str());
    }
    void SetUp() override {
        ContextLoopback::SetUp();
        common_ui::registerPopups();
        ASSERT_TRUE(server.scenario("units_summon.textproto"));
        api::UnitsLogic::registerFeature();
        ASSERT_NO_FATAL_FAILURE(startContext());
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        ASSERT_NE(api::UnitsLogic::get(), nullptr);
        ASSERT_NO_FATAL_FAILURE(game_test::loadGameFonts());
        ASSERT_NO_FATAL_FAILURE(game_test::startUILibrary());
        ASSERT_TRUE(Material::loadAtlas("units_ui", "packs/features/units_ui", file::stData));
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        if (app::getInitCount() > 0)
            Material::unloadAtlas("units_ui");
        game_test::stopUILibrary();
        gameAPI::context::stop();
        api::UnitsLogic::registerFeature(false);
        ContextLoopback::TearDown();
    }

    static YesNoDialog* dialog() {
        return page_manager::getPopupsCount() ? dynamic_cast<YesNoDialog*>(page_manager::getPopup(0, true))
                                              : nullptr;
    }

private:
    oracle::TempDir mBundle;
};

TEST_F(UnitsSlotsLoopback, BuyingTwoPacksSendsOnePurchasePerPack) {
    gameAPI::UnitsInventory& inventory = PlayerProfile::getUnitsInventory();
    const uint32_t held = static_cast<uint32_t>(inventory.getUnits().size());
    const uint32_t firstPack = 10; // the unit configs' packs: 10 for 100 gold, 20 for 250
    const unsigned needed = inventory.getFreeSlots() + firstPack + 1;
    const uint32_t slotsBefore = inventory.getUnitSlots();
    const uint64_t goldBefore = PlayerProfile::get().getResourceAmount(gameAPI::resource::Type::Gold);
    ASSERT_GE(goldBefore, 350u);

    units_logic::ui::lib::showBuyUnitSlotsPopup(true, needed);
    for (int i = 0; i < 30; ++i)
        page_manager::update(0.016f);
    YesNoDialog* shown = dialog();
    ASSERT_NE(shown, nullptr);
    test_support::tap(shown->getRoot()->findChild("Button"));

    EXPECT_EQ(inventory.getUnitSlots(), slotsBefore + 30);
    EXPECT_EQ(inventory.getUnits().size(), held);
    EXPECT_EQ(PlayerProfile::get().getResourceAmount(gameAPI::resource::Type::Gold), goldBefore - 350);
    EXPECT_EQ(api::UnitsLogic::get()->getBoughtSlotPacks(), 2u);

    gameAPI::protocol::flushUserActions();
    ASSERT_TRUE(pumpUntil([] { return gameAPI::protocol::testing::applyRequestsInFlight().empty(); }));
    const auto records = recordsOf(game_test::kApplyPath);
    ASSERT_EQ(records.size(), 1u);
    const auto text = proto_test::Protoc::decode("proto_vantor.ApplyOwnerActionRequest", "owner.proto",
                                                 messageOf(records[0]));
    ASSERT_TRUE(text.has_value());
    // Each purchase as protoc prints it, in the order sent.
    std::vector<std::string> purchases;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("buy_unit_slots {") != std::string::npos)
            purchases.emplace_back();
        else if (!purchases.empty() && purchases.back().empty() &&
                 line.find("gold_count:") != std::string::npos)
            purchases.back() = line.substr(line.find_first_not_of(' '));
    }
    EXPECT_EQ(purchases, (std::vector<std::string>{"gold_count: 100", "gold_count: 250"})) << *text;
}

} // namespace
