// The tutorial layer over an empty screen, compared with its goldens: the
// instructor on the left, an angry enemy on the right with the bottom fade,
// and a tapping hand over a raised button through the shade.
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "tests/sources/Features/Tutorial/UI/Widgets/tutorial_widgets_fixture.h"
#include "tests/support/game/popup_frame.h"

namespace tutorial_widgets_test {
namespace {

// Over a light page, so that the shade and the fades show.
class LayerFrame : public game_test::PopupFrameTest<TutorialWidgets> {
protected:
    void SetUp() override {
        PopupFrameTest::SetUp();
        mPage = UIElement::createChild("Page", UIElement::getScreen(), 0, true);
        mPage->getProp<UIPImage>()->setMaterial("_white_4x4_", false);
        mPage->getProp<UIPImage>()->setColor(0xFF9AA8B8);
        mPage->setSize({1024, 768});
    }
    void TearDown() override {
        mPage->destroy();
        PopupFrameTest::TearDown();
    }

    UIElement* mPage = nullptr;
};

TEST_F(LayerFrame, TheInstructorOnTheLeft) {
    step([] { lib::showHelper("IDS_TUTORIAL_FIRST_BATTLE_HELPER_1", 0, {1, 5}, lib::BoyAlign::Left, true); });
    expectGolden(60, "tutorial", "helper_0_left", 2);
}

TEST_F(LayerFrame, AnAngryEnemyOnTheRight) {
    step([] { lib::showText("IDS_TUTORIAL_FIRST_BATTLE_ENEMY_1", 3, lib::BoyAlign::Right, true); });
    expectGolden(60, "tutorial", "enemy_3_right", 2);
}

TEST_F(LayerFrame, AHandOverARaisedButtonThroughTheShade) {
    UIElement* button = UIElement::createChild("Button", UIElement::getScreen(), 5, true);
    button->getProp<UIPImage>()->setMaterial("_white_4x4_", false);
    button->getProp<UIPImage>()->setColor(0xFF2E8B57);
    button->setAbsPos({440, 340});
    button->setSize({160, 80});
    lib::highlight(button, true);
    step([button] { lib::addHand(button, 0, true, -1); });
    // 0.6 s: the hand has come to its point.
    expectGolden(36, "tutorial", "hand_raised_button", 2);
    button->destroy();
}

} // namespace
} // namespace tutorial_widgets_test
