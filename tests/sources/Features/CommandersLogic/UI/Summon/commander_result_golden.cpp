// The frame of the commanders' summon result of a paid pack of ten with every
// card open and the repeat buttons shown, over the placeholder art and the
// game fonts, compared with its golden.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "sources/Features/CommandersLogic/Api/Logics/CommandersJournal.h"
#include "sources/Features/CommandersLogic/UI/Summon/SummonUIHelper_Commanders.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "tests/sources/Features/CommandersLogic/Api/commanders_fixture.h"
#include "tests/support/engine/golden.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/summon_logic_double.h"
#include "tests/support/game/summon_page_double.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using commanders_logic::ui::SummonUIHelper_Commanders;
using commanders_test::Commander;

class CommanderResultFrame : public game_test::PopupStageTest<commanders_test::CommandersTest> {
protected:
    void SetUp() override {
        CommandersTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(
            startStage({"commanders", "summon", "units_ui", "economy", "collections_summon"}, true));
        logic.name = "Commanders";
        logic.priceResource = commanders_test::Resource::EventPoints;
        logic.factionResource = commanders_test::Resource::CommanderFactionFolders;
        logic.setPrices("event_points", 10, 90);
        logic.setPrices("gold", 100, 900);
        SummonUIHelper_Commanders::install();
        SummonUIHelper_Commanders::getInstance()->setSummonLogic(&logic);
        SummonUIHelperBase::setListener(&page);
        SummonUIHelperBase::acquireCardEffectQueue();
        // The view gives the render its size on the next frame.
        frames.setFrameBracket([this](const auto& updateAndDraw) { mView->frame(updateAndDraw); });
        frame();
    }
    void TearDown() override {
        frames.setFrameBracket({});
        SummonUIHelperBase::resetListener();
        stopStage();
        SummonUIHelperBase::releaseCardEffectQueue();
        SummonUIHelper_Commanders::install(false);
        CommandersTest::TearDown();
    }

    std::unique_ptr<OffscreenMetalView> mView =
        std::make_unique<OffscreenMetalView>(std::make_shared<mtl::Device>(), 1024, 768);
    game_test::ScriptedSummonLogic logic;
    game_test::RecordingSummonPage page;
};

TEST_F(CommanderResultFrame, TenOpenCards) {
    const Commander::Name kinds[] = {Commander::Name::GZhukov, Commander::Name::KRokossovsky,
                                     Commander::Name::ERommel, Commander::Name::DEisenhower,
                                     Commander::Name::SBudyonny};
    std::vector<Commander> drawn(10);
    for (size_t i = 0; i < drawn.size(); ++i)
        ASSERT_TRUE(drawn[i].init(kinds[i % 5], Commander::Tier(static_cast<int>(i % 4)), 1, true));
    SummonUIHelper_Commanders* helper = SummonUIHelper_Commanders::getInstance();
    setOwned(commanders_test::Resource::EventPoints, 1000);
    helper->_onSummonButton(SummonUIHelperBase::SummonType::Common, SummonUIHelperBase::PackSize::Ten);
    ASSERT_EQ(logic.callbacks.size(), 1u);
    gameAPI::BaseSummonLogic::ResultInfo answer;
    answer.commanders = drawn;
    logic.callbacks[0](answer);
    // Names the journal knows already: no new-commander popup over the cards.
    commanders_logic::api::getCommandersJournal()->takeNewCommanders();
    UIElement* result = helper->createResult(false, false);
    UIElement::getScreen()->addChild(result);
    page.root = result;
    run(2);
    // Every card flips at once, and the flips, the glows and the result's
    // buttons are moved to their ends: drawn frames are dear.
    UIElement* cards = result->getChild("Cards");
    ASSERT_NE(cards, nullptr);
    if (cards->getChild("Cards"))
        cards = cards->getChild("Cards");
    for (int i = 0; i < 10; ++i)
        helper->_showCardAnim(cards->getChild(std::to_string(i).c_str()));
    for (int step = 0; step < 3; ++step) {
        run(1);
        ui_effects::advance(SummonUIHelperBase::kEffectsLabel, "", 5.0f);
    }
    run(2);
    ASSERT_EQ(helper->getOpenedCards().size(), 10u);
    frame();
    test_support::expectMatchesGolden(mView->lastPresented()->toImage(false), "commanders_summon",
                                      "commander_result_10", 2);
    page.root = nullptr;
    result->destroy();
    run(1);
}

} // namespace
