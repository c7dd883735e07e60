// The amplifier tab's summon helper over the entered owner: the emblem and
// blueprint chances of the information panel, the cards of a result, which
// never glow, and the summon it posts.
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Context/Protocol/Proto/summon.pb.h"
#include "sources/Features/ResourcesLogic/Api/ResourcesLogic.h"
#include "sources/Features/ResourcesLogic/UI/Summon/SummonUIHelper_Amplifiers.h"
#include "tests/support/game/equip_medals_fixture.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/summon_ui_doubles.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using resources_logic::ui::SummonUIHelper_Amplifiers;
using PackSize = gameAPI::BaseSummonLogic::PackSize;
using SummonType = SummonUIHelperBase::SummonType;
using Type = gameAPI::resource::Type;

constexpr unsigned kAmplifiersSummonConfig = 8;
constexpr const char* kSummonPath = "/proto_gs_api/summon/summon_amplifiers";

class SummonHelperAmplifiers : public game_test::PopupStageTest<game_test::EquipMedalsTest> {
protected:
    void registerFeatures(bool registered) override {
        resources_logic::api::ResourcesLogic::registerFeature(registered);
    }
    void SetUp() override {
        EquipMedalsTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(startStage({"warbase_hud", "items_summon", "equip_cards"}));
        SummonUIHelper_Amplifiers::install();
        SummonUIHelperBase::setListener(&page);
    }
    void TearDown() override {
        SummonUIHelperBase::resetListener();
        SummonUIHelper_Amplifiers::install(false);
        stopStage();
        EquipMedalsTest::TearDown();
    }

    // One set priced in the arena currency, with the given entries besides.
    static void setSet(const std::string& entries) {
        game_test::installConfigText(
            kAmplifiersSummonConfig,
            "<key>amplifier_sets</key><array><dict><key>unlock_condition</key><dict/>"
            "<key>summon_prices</key><dict><key>rating_arena_currency</key><dict>"
            "<key>1</key><integer>10</integer><key>10</key><integer>90</integer></dict>"
            "</dict>" +
                entries + "</dict></array>");
        SummonUIHelper_Amplifiers::getInstance();
    }
    static SummonUIHelper_Amplifiers& helper() {
        return *static_cast<SummonUIHelper_Amplifiers*>(
            SummonUIHelperBase::getHelper(SummonUIHelperBase::FeatureType::Amplifiers));
    }
    // The panel's chance lines: their count shown and percentage, in order.
    static std::vector<std::string> chanceLines() {
        std::vector<std::string> lines;
        for (const auto& [row, spacing] : helper()._getInfoContent(SummonType::Common)) {
            if (const UIElement* text = row->getChild("Text")) {
                const std::string shown = text->findProp<UIPText>()->getText();
                const size_t count = shown.find(" x");
                const size_t percent = shown.find("<clr:#0bff0b>");
                lines.push_back(shown.substr(count + 1, shown.find(' ', count + 1) - count - 1) + " " +
                                shown.substr(percent + 13, shown.find("%</clr>") - percent - 13));
            }
            row->destroy();
        }
        return lines;
    }

    game_test::RecordingSummonPage page;
};

TEST_F(SummonHelperAmplifiers, ThePanelShowsTheEmblemShareThenTheBlueprintsByTier) {
    const std::string blueprints = "<key>blueprint_sets</key><array>"
                                   "<dict><key>blueprint_tier</key><string>epic</string><key>chance</key>"
                                   "<integer>1</integer><key>count</key><integer>2</integer></dict>"
                                   "<dict><key>blueprint_tier</key><string>rare</string><key>chance</key>"
                                   "<integer>3</integer><key>count</key><integer>5</integer></dict></array>"
                                   "<key>emblem_set</key><dict><key>count</key><integer>4</integer></dict>";
    struct Case {
        std::string chances;
        std::vector<std::string> lines;
    };
    for (const Case& c : {Case{"<key>amplifier_type_chances</key><dict><key>emblem</key><integer>40</integer>"
                               "<key>blueprint</key><integer>60</integer></dict>",
                               {"x4 40.00", "x5 45.00", "x2 15.00"}},
                          Case{"", {"x4 100.00", "x5 75.00", "x2 25.00"}}}) {
        SCOPED_TRACE(c.chances);
        setSet(c.chances + blueprints);
        EXPECT_EQ(chanceLines(), c.lines);
    }
}

TEST_F(SummonHelperAmplifiers, EveryEntryOfAResultIsACardAndNoneGlows) {
    setSet("");
    setOwned(Type::RatingArenaCurrency, 100);
    helper()._onSummonButton(SummonType::Common, PackSize::One);
    const GSProtocol::RequestHandle posted = started(kSummonPath);
    ASSERT_NE(posted, GS_HANDLE_INVALID);
    proto_vantor::summon::SummonRequest request;
    ASSERT_TRUE(request.ParseFromString(messageOf(posted)));
    EXPECT_EQ(game_test::fieldsOf(request), "count: 1 payment_type: 3");
    proto_vantor::summon::SummonAmplifiersResponse reply;
    for (const auto& [type, amount] :
         {std::pair{Type::FactionEmblemGermany, 2}, std::pair{Type::FactionEmblemGermany, 1}}) {
        proto_vantor::Resource* entry = reply.add_resources();
        entry->set_resource_type(gameAPI::resource::typeToProto(type));
        entry->set_amount(amount);
    }
    answer(posted, reply);
    frame();
    ASSERT_EQ(helper().getResultCount(), 2u);
    for (uint32_t i = 0; i < 2; ++i) {
        UIElement* card = helper()._createCardFace(i);
        ASSERT_NE(card, nullptr);
        card->destroy();
        EXPECT_EQ(helper()._getCardRarity(i), 0u);
    }
    EXPECT_EQ(helper()._getPackPossibility(SummonType::Faction, PackSize::Ten), 138u);
}

} // namespace
