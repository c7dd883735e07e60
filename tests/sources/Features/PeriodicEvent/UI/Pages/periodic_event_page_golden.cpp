// The periodic event page on the tablet screen once the marker has landed:
// a field of columns 1, 3, 2, 3 with the boss in the last one, over the
// placeholder art and the game fonts, compared with its golden.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "tests/sources/Features/PeriodicEvent/UI/Pages/periodic_event_page_fixture.h"
#include "tests/support/engine/golden.h"

#include <memory>

namespace periodic_event_page_test {
namespace {

class PeriodicEventFrame : public PeriodicEventPageTest {
protected:
    void SetUp() override {
        PeriodicEventPageTest::SetUp();
        render::get()->setScreenSizeCoef(1.0f);
        // The view gives the render its size on the next frame.
        frames.setFrameBracket([this](const auto& updateAndDraw) { mView.frame(updateAndDraw); });
        frame();
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        frame();
        frames.setFrameBracket({});
        PeriodicEventPageTest::TearDown();
    }

    OffscreenMetalView mView{std::make_shared<mtl::Device>(), 1024, 768};
};

TEST_F(PeriodicEventFrame, TheFieldWithTheMarkerAndTheBoss) {
    using T = CellObjectType;
    LevelInfo level = levelOf({{T::Start},
                               {T::Reinforcement, T::Hospital, T::RepairShop},
                               {T::Enemy, T::MiniBoss},
                               {T::Enemy, T::Boss, T::Enemy}});
    level.cells[0].isCompleted = true;
    PeriodicEvent::testing::setMission({level}, 0, 0, kNow + 3600);
    page_manager::gotoPage(PeriodicEventPage::getPageName(), Page::Params());
    // 1.5 s at 60 frames a second: the HUD is in and the marker has landed.
    test_support::runShadingLast(*mView.device(), 90, [this] { frame(); });
    test_support::expectMatchesGolden(mView.lastPresented()->toImage(false), "periodic_event",
                                      "periodic_event_field", 2);
}

} // namespace
} // namespace periodic_event_page_test
