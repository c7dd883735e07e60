// The operations map's first view on the tablet screen: the tiles at scale 4,
// the countries' names, operation 3 current with its flare, 2 previous, 1
// passed and 4, 5 locked with their routes, the header over it, compared
// with its golden.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "tests/sources/Features/PeriodicEvent/UI/Pages/periodic_event_map_fixture.h"
#include "tests/support/engine/golden.h"

#include <memory>

namespace periodic_event_map_test {
namespace {

class PeriodicEventMapFrame : public PeriodicEventMapTest {
protected:
    void SetUp() override {
        PeriodicEventMapTest::SetUp();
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
        PeriodicEventMapTest::TearDown();
    }

    OffscreenMetalView mView{std::make_shared<mtl::Device>(), 1024, 768};
};

TEST_F(PeriodicEventMapFrame, TheFirstViewCentredOnTheCurrentOperation) {
    page_manager::gotoPage(PeriodicEventMapPage::getPageName(), Page::Params());
    // 1 s at 60 frames a second: the header is in, the flare between sweeps.
    test_support::runShadingLast(*mView.device(), 60, [this] { frame(); });
    test_support::expectMatchesGolden(mView.lastPresented()->toImage(false), "periodic_event",
                                      "periodic_event_map", 2);
}

} // namespace
} // namespace periodic_event_map_test
