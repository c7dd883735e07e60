// The equipment tab's summon helper over the entered equipment owner: the
// order of a result, the tier chances of the information panel, the button
// markers, the cards of a result and the summon buttons as the summon base
// runs them.
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Context/Protocol/Proto/summon.pb.h"
#include "sources/Features/EquipLogic/Api/Logics/EquipSummonLogic.h"
#include "sources/Features/EquipLogic/UI/Summon/SummonUIHelper_Equips.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/equip_medals_fixture.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/summon_context.h"
#include "tests/support/game/summon_ui_doubles.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using equip_logic::ui::SummonUIHelper_Equips;
using gameAPI::Equip;
using gameAPI::Unit;
using PackSize = gameAPI::BaseSummonLogic::PackSize;
using SummonType = SummonUIHelperBase::SummonType;
using Type = gameAPI::resource::Type;

constexpr unsigned kEquipmentsSummonConfig = 21;
constexpr const char* kSummonPath = "/proto_gs_api/summon/summon_equipments";
constexpr const char* kPrices = "<key>summon_prices</key><dict><key>single_arena_currency</key><dict>"
                                "<key>1</key><integer>10</integer><key>10</key><integer>90</integer></dict>"
                                "<key>gold</key><dict><key>1</key><integer>100</integer><key>10</key>"
                                "<integer>900</integer></dict></dict>";
// Rare infantry heads gain power with their grade.
constexpr const char* kStats =
    "<key>equipment</key><dict><key>infantry_head</key><dict><key>rare</key><array>"
    "<dict><key>hp</key><real>10</real></dict><dict><key>hp</key><real>20</real></dict>"
    "<dict><key>hp</key><real>30</real></dict></array></dict></dict>";

class SummonHelperEquips : public game_test::PopupStageTest<game_test::EquipMedalsTest> {
protected:
    void registerFeatures(bool registered) override {
        equip_logic::api::EquipLogic::registerFeature(registered);
        units_logic::api::UnitsLogic::registerFeature(registered);
    }
    // The units summon's faction, which the faction summon shows.
    proto_vantor::OwnerEnterResponse ownerState() override {
        proto_vantor::OwnerEnterResponse response = EquipMedalsTest::ownerState();
        EXPECT_TRUE(google::protobuf::TextFormat::MergeFromString(
            "summon { current_faction: USSR faction_update_timestamp: 999000 }", &response));
        return response;
    }
    void SetUp() override {
        EquipMedalsTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(58, kStats));
        game_test::sendConfigsApplied({58});
        // With the effects, whose patterns a result's cards register.
        ASSERT_NO_FATAL_FAILURE(startStage({"warbase_hud", "warbase_popups", "items_summon"}, true));
        gameAPI::SummonFree::testing::resetSwitches();
        setSetsWithChances("");
        SummonUIHelper_Equips::install();
        SummonUIHelperBase::setListener(&page);
    }
    void TearDown() override {
        SummonUIHelperBase::resetListener();
        SummonUIHelper_Equips::install(false);
        gameAPI::SummonFree::testing::resetSwitches();
        stopStage();
        EquipMedalsTest::TearDown();
    }

    // One reached set with the prices and the given "equipment_tier_chances" entries.
    static void setSetsWithChances(const std::string& chances) {
        game_test::installConfigText(
            kEquipmentsSummonConfig,
            std::string("<key>free_summons_on</key><true/><key>equipment_sets</key><array>"
                        "<dict><key>unlock_condition</key><dict/>") +
                kPrices + "<key>equipment_tier_chances</key><dict>" + chances + "</dict></dict></array>");
    }
    static SummonUIHelper_Equips& helper() {
        return *static_cast<SummonUIHelper_Equips*>(
            SummonUIHelperBase::getHelper(SummonUIHelperBase::FeatureType::Equips));
    }
    static equip_logic::api::EquipSummonLogic& logic() { return *equip_logic::api::getEquipSummonLogic(); }

    // The posted summon's fields, answered with the pieces (proto tier, grade).
    std::string answerSummon(const std::vector<std::pair<int, int>>& pieces) {
        const GSProtocol::RequestHandle posted = started(kSummonPath);
        if (posted == GS_HANDLE_INVALID)
            return "none";
        proto_vantor::summon::SummonRequest request;
        EXPECT_TRUE(request.ParseFromString(messageOf(posted)));
        proto_vantor::summon::SummonEquipmentsResponse reply;
        for (const auto& [tier, grade] : pieces) {
            proto_vantor::EquipmentInfo* piece = reply.add_equipments();
            piece->set_equip_type(proto_vantor::EquipType(1));
            piece->set_tier(proto_vantor::EquipmentTier(tier));
            piece->set_grade(static_cast<uint32_t>(grade));
            piece->set_faction(proto_vantor::Faction(1));
        }
        answer(posted, reply);
        frame();
        return game_test::fieldsOf(request);
    }
    static std::vector<std::pair<Equip::Tier, uint32_t>> shown() {
        std::vector<std::pair<Equip::Tier, uint32_t>> pieces;
        for (const Equip::Info& info : helper().getSummonedEquips())
            pieces.emplace_back(info.tier, info.grade);
        return pieces;
    }
    // The texts of the panel's tier lines, in order.
    static std::vector<std::string> chanceLines(SummonType type) {
        std::vector<std::string> lines;
        for (const auto& [row, spacing] : helper()._getInfoContent(type)) {
            if (const UIElement* text = row->getChild("Text"))
                if (const UIPText* prop = text->findProp<UIPText>())
                    lines.push_back(prop->getText());
            row->destroy();
        }
        return lines;
    }

    game_test::RecordingSummonPage page;
};

TEST_F(SummonHelperEquips, ASpecialOfferResultIsSortedByTierThenPowerACommonOneKeepsTheServerOrder) {
    // (proto tier, grade): rare at grade 0, epic, rare at grade 1.
    const std::vector<std::pair<int, int>> pieces{{3, 0}, {5, 0}, {3, 1}};
    game_test::offerOldPlayersSummon("equipments", 20, 100);
    game_test::setConfigInt(53, "special_summon_for_oldplayers.equipments", "discount", 25);
    logic().getSpecialOffer().init(gameAPI::Feature::Type::EquipLogic);
    ASSERT_TRUE(logic().getSpecialOffer().tryStart(gameAPI::SummonSpecialOffer::Type::ForOldPlayers));
    // As the summon popup does when it opens the tab.
    SummonUIHelper_Equips::getInstance();
    setOwned(Type::Gold, 10000);
    helper()._onSummonButton(SummonType::SpecialOffer, PackSize::One);
    EXPECT_NE(answerSummon(pieces), "none");
    EXPECT_EQ(shown(), (std::vector<std::pair<Equip::Tier, uint32_t>>{
                           {Equip::Tier::Epic, 0}, {Equip::Tier::Rare, 1}, {Equip::Tier::Rare, 0}}));

    setOwned(Type::SingleArenaCurrency, 100);
    helper()._onSummonButton(SummonType::Common, PackSize::One);
    EXPECT_NE(answerSummon(pieces), "none");
    EXPECT_EQ(shown(), (std::vector<std::pair<Equip::Tier, uint32_t>>{
                           {Equip::Tier::Rare, 0}, {Equip::Tier::Epic, 0}, {Equip::Tier::Rare, 1}}));
    EXPECT_EQ(helper()._getCardRarity(1), 3u) << "epic as a unit tier";
}

TEST_F(SummonHelperEquips, EveryLookUpChoosesTheSetOfTheLogicTheOwnersEnterMade) {
    ASSERT_TRUE(helper().isSummonTypeAvailable(SummonType::Common));
    EXPECT_TRUE(logic().getCurrentSet().isValid());
    // Entered again, as after a battle: the logic is made anew, the helper stays.
    gameAPI::context::stop();
    gameAPI::context::start();
    ASSERT_NO_FATAL_FAILURE(enterOwner(ownerState()));
    EXPECT_FALSE(logic().getCurrentSet().isValid());
    setOwned(Type::SingleArenaCurrency, 100);
    EXPECT_EQ(helper()._getPackCount(SummonType::Common, PackSize::Ten), 10u);
    EXPECT_TRUE(logic().getCurrentSet().isValid());
}

TEST_F(SummonHelperEquips, TheInfoPanelListsThePositiveChancesOfTheFirstTenByTier) {
    struct Case {
        const char* chances;
        std::vector<std::string> percents;
    };
    const auto entry = [](const char* tier, int chance) {
        return std::string("<key>") + tier + "</key><integer>" + std::to_string(chance) + "</integer>";
    };
    std::string eleven;
    for (const char* tier : {"crude", "common", "rare", "rare_plus", "epic", "epic_plus", "legendary",
                             "legendary_plus", "heroic", "heroic_plus", "ascended"})
        eleven += entry(tier, 10);
    const std::string mixed = entry("epic", 10) + entry("common", 60) + entry("rare", 30) + entry("crude", 0);
    const std::string zeros = entry("common", 0) + entry("rare", 0);
    for (const Case& c :
         {Case{mixed.c_str(), {"60.00", "30.00", "10.00"}},
          Case{eleven.c_str(), std::vector<std::string>(10, "10.00")}, Case{zeros.c_str(), {}}}) {
        SCOPED_TRACE(c.chances);
        setSetsWithChances(c.chances);
        SummonUIHelper_Equips::getInstance();
        const std::vector<std::string> lines = chanceLines(SummonType::Common);
        ASSERT_EQ(lines.size(), c.percents.size());
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_NE(lines[i].find("<clr:#0bff0b>" + c.percents[i] + "%</clr>"), std::string::npos)
                << lines[i];
    }
}

TEST_F(SummonHelperEquips, EachPackButtonHasItsMarkerTheOfferNone) {
    struct Case {
        SummonType type;
        PackSize pack;
        uint32_t possibility;
    };
    for (const Case& c :
         {Case{SummonType::Common, PackSize::One, 125}, Case{SummonType::Common, PackSize::Ten, 126},
          Case{SummonType::Faction, PackSize::One, 127}, Case{SummonType::Faction, PackSize::Ten, 128},
          Case{SummonType::SpecialOffer, PackSize::One, 154}})
        EXPECT_EQ(helper()._getPackPossibility(c.type, c.pack), c.possibility);
}

TEST_F(SummonHelperEquips, ACardOutsideTheResultIsReportedAndNotBuilt) {
    setOwned(Type::SingleArenaCurrency, 100);
    helper()._onSummonButton(SummonType::Common, PackSize::One);
    ASSERT_NE(answerSummon({{2, 0}, {3, 0}, {5, 0}}), "none");
    ASSERT_EQ(helper().getResultCount(), 3u);
    test_support::logs().expectLog(
        test_support::checkReport("!\"(int)index\" \" greater than \" \"(int)mSummonedEquips.size()-1\""));
    EXPECT_EQ(helper()._createCardFace(3), nullptr);
    UIElement* face = helper()._createCardFace(2);
    ASSERT_NE(face, nullptr);
    face->destroy();
}

TEST_F(SummonHelperEquips, TheSummonButtonsPayFreeThenOwnCurrencyThenGoldAndFactionFolders) {
    logic().getSummonFree().init(gameAPI::Feature::Type::EquipLogic, proto_vantor::DailyCounter());
    setOwned(Type::Gold, 10000);
    setOwned(Type::EquipmentFactionFolders, 100);
    struct Step {
        SummonType type;
        PackSize pack;
        uint64_t currency;
        int paymentType;
        uint32_t payment;
    };
    const auto request = [](SummonType type, PackSize pack, int paymentType) {
        const uint32_t count =
            type == SummonType::Faction ? logic().getFactionSummonCount(pack) : logic().getPackCount(pack);
        return "count: " + std::to_string(count) + " payment_type: " + std::to_string(paymentType);
    };
    // Payment types of the request: 1 free, 2 gold, 3 the arena currency, 4
    // faction folders. A gold-paid common summon keeps the own currency's tag.
    for (const Step& s :
         {Step{SummonType::Common, PackSize::One, 0, 1, 227},
          Step{SummonType::Common, PackSize::One, 90, 3, 6}, Step{SummonType::Common, PackSize::One, 0, 2, 6},
          Step{SummonType::Faction, PackSize::One, 0, 4, 7}}) {
        SCOPED_TRACE(s.paymentType);
        // The common item offers the free summon only for the first step.
        UIElement* item = helper().createItem(s.type, s.paymentType == 1);
        setOwned(Type::SingleArenaCurrency, s.currency);
        helper()._onSummonButton(s.type, s.pack);
        EXPECT_EQ(answerSummon({{2, 0}}), request(s.type, s.pack, s.paymentType));
        EXPECT_EQ(helper().getLastPayment(), s.payment);
        if (s.paymentType == 2) {
            // Still short of the currency, the result's repeat of ten asks the gold price.
            UIElement* result = helper().createResult(false, false);
            const UIElement* repeat = result->getChild("Pack1Btn");
            const UIElement* value = repeat ? repeat->findChild("Value") : nullptr;
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->findProp<UIPText>()->getText(), "900");
            result->destroy();
        }
        if (item)
            item->destroy();
    }
}

} // namespace
