// The VYX battle page as drawn on a tablet (1024 × 640) where each HUD first
// shows: the before-battle HUD, with an offer and the mercenary on its
// upgrades panel, once "ShowHUD" has ended, the battle HUD
// with a wave banner, the battle HUD with the headquarters hint on a
// defence-buildings field, and the battle HUD with the spells menu open over its
// circular hole, and the new unit roll after its reveal; compared with their
// goldens.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/math/math_common.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "tests/sources/Features/Battle/UI/VYX/vyx_page_fixture.h"
#include "tests/support/engine/golden.h"

namespace vyx_battle_page_test {
namespace {

template <class Page> class Frames : public Page {
protected:
    void SetUp() override {
        Page::SetUp();
        // The view gives the render its size on the next frame.
        this->frames.setFrameBracket([this](const auto& updateAndDraw) { view->frame(updateAndDraw); });
        // Only the compared frame is shaded; the ones before are recorded.
        recordFrames();
        this->frame();
    }
    void recordFrames() { view->device()->setMode(mtl::Device::Mode::Record); }
    // `count` frames, shading only the last; the frames after are shaded too.
    void runShadingLast(int count) {
        test_support::runShadingLast(*view->device(), count, [this] { this->frame(); });
    }
    void TearDown() override {
        Page::TearDown();
        this->frames.setFrameBracket({});
    }

    std::unique_ptr<OffscreenMetalView> view =
        std::make_unique<OffscreenMetalView>(std::make_shared<mtl::Device>(), 1024, 640);
};
using VYXPageFrames = Frames<VYXPage>;
using VYXFullPanelFrames = Frames<VYXFullPanel>;
using VYXHQHintFrames = Frames<VYXHQHint>;

TEST_F(VYXFullPanelFrames, TheBeforeBattleHUDWithAnOfferAndTheMercenary) {
    ASSERT_NE(open(), nullptr);
    runShadingLast(framesIn(3.0f));
    test_support::expectMatchesGolden(view->lastPresented()->toImage(false), "battle_ui", "vyx_before_battle",
                                      2);
}

TEST_F(VYXPageFrames, TheBattleHUDWithAWaveBanner) {
    VYXBattlePage* page = open();
    ASSERT_NO_FATAL_FAILURE(startBattle());
    battlefield()->setPaused(true);
    page->vyx_onNewWave();
    page->vyx_onNotification(battle::api::BattlefieldListener::vyx_NotificationType(0));
    runShadingLast(framesIn(0.5f));
    test_support::expectMatchesGolden(view->lastPresented()->toImage(false), "battle_ui", "vyx_battle_wave",
                                      2);
}

TEST_F(VYXHQHintFrames, TheBattleHUDWithTheHeadquartersHint) {
    VYXBattlePage* page = open();
    ASSERT_NO_FATAL_FAILURE(startBattle());
    battlefield()->setPaused(true);
    ASSERT_NE(find("__content.HQHint"), nullptr);
    // A grey ground in place of the field, which this program does not draw,
    // so the hint's black shadows show.
    UIElement* ground = ui_lib::image::create("Ground", "_white_4x4_", {0.0f, 0.0f});
    ground->setSize(glm::vec2(1024.0f, 640.0f));
    ground->getProp<UIPImage>()->setColor(0xFF8090A0u);
    ground->setZOrder(-1000);
    page->getRoot()->addChild(ground);
    runShadingLast(framesIn(0.5f));
    test_support::expectMatchesGolden(view->lastPresented()->toImage(false), "battle_ui", "vyx_hq_hint", 2);
}

TEST_F(VYXPageFrames, TheSpellsMenuOverItsCircularHole) {
    installChargeableSpells();
    VYXBattlePage* page = open();
    ASSERT_NO_FATAL_FAILURE(startBattle());
    ASSERT_NO_FATAL_FAILURE(chargeSpell(0, 100));
    InputEvent touch = test_support::oneFinger(onScreen({100.0f, 50.0f}), 0);
    page->getSpellsUI()->onUnhandledTouch(touch);
    ASSERT_TRUE(page->getSpellsUI()->isMenuOpen());
    runShadingLast(1);
    test_support::expectMatchesGolden(view->lastPresented()->toImage(false), "battle_ui", "vyx_spells_menu",
                                      2);
}

// The same draws every run: the look-alikes' kinds and power marks.
uint32_t fixedDraw() {
    return 0x9E3779B9u;
}

TEST_F(VYXPageFrames, TheNewUnitRollAfterItsReveal) {
    game_test::setConfigJson(27, "vyx.additional_hero.hero_selection", "roll_time", R"("1s")");
    ASSERT_NE(open(), nullptr);
    // The popup opens over a screenshot of the page's last frame.
    runShadingLast(framesIn(1.5f));
    ASSERT_NO_FATAL_FAILURE(giveT34Hero());
    math::setRandomSource(&fixedDraw);
    ASSERT_TRUE(PopupPage::show("VYXNewUnitPopup", Page::Params(false), nullptr));
    frame();
    recordFrames();
    ASSERT_GE(frames.pumpUntil(
                  [] {
                      const auto* roll = topPopup<battle::VYXNewUnitPopup>();
                      return roll && roll->isRollFinished();
                  },
                  600),
              0);
    runShadingLast(framesIn(1.4f));
    math::setRandomSource(nullptr);
    test_support::expectMatchesGolden(view->lastPresented()->toImage(false), "battle_ui", "vyx_new_unit_roll",
                                      2);
}

} // namespace
} // namespace vyx_battle_page_test
