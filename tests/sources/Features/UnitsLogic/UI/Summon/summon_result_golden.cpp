// The frame of the summon popup's result of ten units with every card open,
// over the placeholder art and the game fonts, compared with its golden.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "tests/sources/Features/UnitsLogic/UI/Summon/summon_screens_fixture.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "tests/support/engine/golden.h"

#include <gtest/gtest.h>

#include <memory>

namespace summon_screens_test {
namespace {

class SummonResultFrame : public SummonScreensTest {
protected:
    void SetUp() override {
        SummonScreensTest::SetUp();
        // The view gives the render its size on the next frame.
        frames.setFrameBracket([this](const auto& updateAndDraw) { mView->frame(updateAndDraw); });
        frame();
    }
    void TearDown() override {
        SummonScreensTest::TearDown();
        frames.setFrameBracket({});
    }

    std::unique_ptr<OffscreenMetalView> mView =
        std::make_unique<OffscreenMetalView>(std::make_shared<mtl::Device>(), 1024, 768);
};

TEST_F(SummonResultFrame, TenOpenCards) {
    SummonPopup* popup = openSummon();
    ASSERT_NE(popup, nullptr);
    setOwned(Resource::Folders, 10);
    helper()->_onSummonButton(SummonUIHelperBase::SummonType::Common, SummonUIHelperBase::PackSize::Ten);
    std::vector<Drawn> drawn;
    const proto_vantor::UnitTier tiers[] = {proto_vantor::COMMON_UNIT, proto_vantor::RARE_UNIT,
                                            proto_vantor::EPIC_UNIT};
    // Kinds the journal knows already: no new-unit presentation over the cards.
    for (int i = 0; i < 10; ++i)
        drawn.emplace_back(i % 2 ? proto_vantor::PANZER_IV : proto_vantor::T_34, tiers[i % 3], 1);
    answerSummon("/proto_gs_api/owner/summon_units_by_folders", drawn);
    settle(popup);
    // Every card flips at once, and the flips, the glows and the result's
    // buttons are moved to their ends: drawn frames are dear.
    UIElement* cards = at(popup, "Skin.Content.Result.Cards");
    ASSERT_NE(cards, nullptr);
    for (int i = 0; i < 10; ++i)
        helper()->_showCardAnim(cards->getChild(std::to_string(i).c_str()));
    for (int step = 0; step < 3; ++step) {
        run(1);
        ui_effects::advance(SummonUIHelperBase::kEffectsLabel, "", 5.0f);
        ui_effects::advance(popup->getName(), "", 5.0f);
    }
    settle(popup);
    ASSERT_EQ(helper()->getOpenedCards().size(), 10u);
    ASSERT_EQ(top<SummonPopup>(), popup);
    frame();
    test_support::expectMatchesGolden(mView->lastPresented()->toImage(false), "units_summon", "summon_result_10",
                                      2);
}

} // namespace
} // namespace summon_screens_test
