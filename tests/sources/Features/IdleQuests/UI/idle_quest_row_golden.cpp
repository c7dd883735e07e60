// A legendary idle quest's row, not started, over the placeholder art and the
// game fonts, compared with its golden.
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "sources/Features/IdleQuests/UI/idle_quests_ui_lib.h"
#include "tests/sources/Features/IdleQuests/UI/idle_quests_popup_fixture.h"
#include "tests/support/engine/golden.h"

#include <memory>

namespace idle_quests_ui_test {
namespace {

class IdleQuestRowFrame : public IdleQuestsPopupTest {
protected:
    void SetUp() override {
        IdleQuestsPopupTest::SetUp();
        // The view gives the render its size on the next frame.
        frames.setFrameBracket([this](const auto& updateAndDraw) { mView.frame(updateAndDraw); });
        frame();
    }
    void TearDown() override {
        if (mRow)
            mRow->destroy();
        frame();
        frames.setFrameBracket({});
        IdleQuestsPopupTest::TearDown();
    }

    OffscreenMetalView mView{std::make_shared<mtl::Device>(), 1024, 768};
    UIElement* mRow = nullptr;
};

TEST_F(IdleQuestRowFrame, ALegendaryQuestNotStarted) {
    // Protocol tier 6 is the game's legendary (5).
    const std::unique_ptr<idle_quests::api::IdleQuest> quest = loadQuest(6, 0, gold(250), "golden_row");
    mRow = idle_quests::ui::lib::questRow(quest.get(), false);
    mRow->setPos({0.0f, 340.0f});
    UIElement::getScreen()->addChild(mRow);
    frame();
    test_support::expectMatchesGolden(mView.lastPresented()->toImage(false), "idle_quests",
                                      "idle_quest_row_tier_5", 2);
}

} // namespace
} // namespace idle_quests_ui_test
