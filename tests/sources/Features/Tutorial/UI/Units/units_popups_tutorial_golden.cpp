// The upgrade lesson's unit info on a tablet screen (1024 × 768), compared
// with its committed golden: at the moment of the upgrade button the lesson's
// own row raises the attributes, the upgrade cost and the button above the
// shade and points the hand at the button.
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/Features/Tutorial/UI/Scripts/base_lessons.h"
#include "sources/Features/Tutorial/UI/Units/UnitInfoPopup_Tutorial.h"
#include "sources/Features/Tutorial/UI/Units/UnitsInventoryPopup_Tutorial.h"
#include "sources/Features/Tutorial/UI/Widgets/tutorial_performer.h"
#include "sources/Features/Tutorial/UI/Widgets/tutorial_widgets.h"
#include "sources/Features/Tutorial/UI/tutorial_scripts.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "sources/Features/UnitsLogic/UI/Info/UnitInfoPopup.h"
#include "tests/sources/Features/UnitsLogic/UI/Info/unit_info_popup_fixture.h"
#include "tests/support/engine/golden.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace units_tutorial_test {
namespace {

namespace scripts = tutorial_logic::ui::scripts;
namespace steps = tutorial_logic::ui::steps;
namespace lib = tutorial_logic::ui::lib;
using tutorial_logic::ui::UnitInfoPopup_Tutorial;

// The hand, the instructor and the bubble's tail.
constexpr const char* kLayerAtlases[] = {"tutorial", "battle_vyx_upgrades", "warbase_popups"};

class UpgradeLessonFrame : public unit_info_test::UnitInfoTest {
protected:
    void SetUp() override {
        UnitInfoTest::SetUp();
        tutorial_logic::ui::registerUnitsPopups();
        for (const char* atlas : kLayerAtlases)
            ASSERT_TRUE(
                Material::loadAtlas(atlas, (std::string("packs/features/") + atlas).c_str(), file::stData));
        scripts::setRows(scripts::baseLessonRows());
        scripts::setPerformer(&tutorial_logic::ui::widgets::scriptPerformer());
        steps::testing::forgetAbandon();
        tutorial_logic::ui::widgets::install(tutorial_logic::ui::widgets::Pages::Own);
        lib::init();
        BasePage::setPageNameSuffix("_Tutorial");
        tutorial_logic::api::TutorialLogic::get()->setCompleted(false);
        // The view gives the render its size on the next frame.
        gs_test::EngineTest::frames.setFrameBracket(
            [this](const auto& updateAndDraw) { mView.frame(updateAndDraw); });
        frame();
    }
    void TearDown() override {
        BasePage::setPageNameSuffix(nullptr);
        page_manager::shutdown();
        page_manager::init();
        frame();
        gs_test::EngineTest::frames.setFrameBracket({});
        lib::remove();
        tutorial_logic::ui::widgets::uninstall();
        scripts::setPerformer(nullptr);
        scripts::setRows({});
        if (app::getInitCount() > 0)
            for (const char* atlas : kLayerAtlases)
                Material::unloadAtlas(atlas);
        UnitInfoTest::TearDown();
    }

    OffscreenMetalView mView{std::make_shared<mtl::Device>(), 1024, 768};
};

TEST_F(UpgradeLessonFrame, TheUpgradeButtonsMomentRaisesItsThreeElementsWithTheHandUnderTheShade) {
    mView.device()->setMode(mtl::Device::Mode::Record);
    tutorial_logic::api::TutorialLogic& tutorial = *tutorial_logic::api::TutorialLogic::get();
    tutorial.setGlobalStep(4);
    tutorial.setLocalStep(6);
    auto* info = open<UnitInfoPopup_Tutorial>(units_logic::ui::UnitInfoPopup::getPageName(),
                                              Page::Params(unit(unit_info_test::kFirstLevel).get()));
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(steps::step({4, 7}));
    for (UIElement* raised : {info->getParams(), info->getUpgradeCost(), info->getUpgradeButton()}) {
        ASSERT_NE(raised, nullptr);
        EXPECT_GE(raised->getGlobalZOrder(), lib::kLayerZ) << raised->getName().data();
    }
    ASSERT_TRUE(lib::hasHand());
    ASSERT_NE(lib::testing::shade(), nullptr);
    // The hand's loop is at its start again after two seconds.
    test_support::runShadingLast(*mView.device(), 40, [this] { frame(); });
    test_support::expectMatchesGolden(mView.lastPresented()->toImage(false), "tutorial_ui",
                                      "unit_info_upgrade_lesson", 2);
}

} // namespace
} // namespace units_tutorial_test
