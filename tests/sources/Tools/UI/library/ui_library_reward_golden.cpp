// A frame of one reward grid at scale 0.35, anchored at its top-left corner:
// five resource cards three to a row, the short last row centred, each with
// a small lock; compared with a committed golden, with the cards' places
// worked out from the grid's rules and their half-size pictures' colours
// from the placeholder images.
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "tests/sources/Tools/UI/library/ui_library_frames.h"

namespace ui_library_reward_frames {

using gameAPI::resource::Type;

class RewardFrames : public ui_library_test::UILibraryFramesOf<340, 240> {};

TEST_F(RewardFrames, FiveCardsAtAThirdOfTheirSize) {
    gameAPI::Reward reward;
    for (const auto& [type, amount] :
         {std::pair{Type::Gold, 150u}, std::pair{Type::Steel, 2000u}, std::pair{Type::Oil, 750u},
          std::pair{Type::Money, 12000u}, std::pair{Type::UnitExp, 40u}})
        reward.addItem(gameAPI::RewardItem(type, amount), false);
    ui_tools::AlignScope topLeft(0, 0);
    UIElement* grid = ui_lib::reward::available(reward, true, true, 0.35f, {12.5f, 15.0f}, 3,
                                                ui_lib::reward::LockedType::Small, 0.0f, 0.0f, false,
                                                ui_lib::reward::CollectedType::Marker);
    ASSERT_NE(grid, nullptr);
    UIElement::getScreen()->addChild(grid);
    // 3 columns of 300 by 2 rows of 300, at 0.35.
    EXPECT_EQ(grid->getSize(), glm::vec2(315.0f, 210.0f));
    frames.frame();
    const png_io::Image image = lastFrame();
    // Card centres: columns 105 apart from the grid's middle, the last row's
    // two shifted right by half a column; rows 105 high.
    const auto centreOf = [grid](const char* card) { return grid->getChild(card)->getAbsCenter(); };
    const float middle = 12.5f + 315.0f / 2.0f;
    EXPECT_NEAR(centreOf("ResCard_3000").x, middle - 105.0f, 0.5f);
    EXPECT_NEAR(centreOf("ResCard_3002").x, middle + 105.0f, 0.5f);
    EXPECT_NEAR(centreOf("ResCard_3003").x, middle - 52.5f, 0.5f);
    EXPECT_NEAR(centreOf("ResCard_3004").x, middle + 52.5f, 0.5f);
    EXPECT_NEAR(centreOf("ResCard_3000").y, 15.0f + 52.5f, 0.5f);
    EXPECT_NEAR(centreOf("ResCard_3004").y, 15.0f + 157.5f, 0.5f);
    // Half-size pictures: money has one of its own, unlike at full size.
    const auto colourAt = [&image](const glm::vec2& at) {
        const uint8_t* p = image.pixel(uint32_t(at.x), uint32_t(at.y));
        return glm::ivec3(p[0], p[1], p[2]);
    };
    EXPECT_EQ(colourAt(centreOf("ResCard_3000")), glm::ivec3(220, 120, 40));
    EXPECT_EQ(colourAt(centreOf("ResCard_3003")), glm::ivec3(90, 170, 60));
    test_support::expectMatchesGolden(image, "ui_library", "reward_grid_035");
    grid->destroy();
}

} // namespace ui_library_reward_frames
