// Frames of the summon screens over the placeholder atlas and the game fonts,
// compared with committed goldens: a twelve-card result after open-all, and a
// new-item popup after its opening was skipped, its rays drawn from a fixed
// sequence of random values. Pixels worked out from the rarity colours keep
// the goldens honest.
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/math/math_common.h"
#include "tests/sources/Features/Summon/UI/summon_screen.h"
#include "tests/support/engine/golden.h"
#include "tests/support/game/card_fixture.h"

#include <memory>

namespace summon_frames {

constexpr uint32_t kWidth = 1024;
constexpr uint32_t kHeight = 768;

class SummonFrames : public summon_screen_test::SummonScreen {
protected:
    void SetUp() override {
        sequenceState() = 0;
        math::setRandomSource(&fixedSequence);
        SummonScreen::SetUp();
    }
    void TearDown() override {
        SummonScreen::TearDown();
        math::setRandomSource(nullptr);
    }
    static uint32_t& sequenceState() {
        static uint32_t state = 0;
        return state;
    }
    static uint32_t fixedSequence() { return sequenceState() = sequenceState() * 1664525u + 1013904223u; }

    // Sprites keep the buffers of the view that first drew them: the page
    // opens on this one.
    void beforePage() override {
        frames.setFrameBracket([this](const auto& updateAndDraw) { view.frame(updateAndDraw); });
        frames.frame();
        ASSERT_EQ(render::get()->getScreenSize(), glm::vec2(kWidth, kHeight));
    }
    png_io::Image lastFrame() { return view.lastPresented()->toImage(false); }

    OffscreenMetalView view{std::make_shared<mtl::Device>(), kWidth, kHeight};
};

TEST_F(SummonFrames, TwelveCardsAfterOpenAll) {
    helper->_onSummonButton(Type::Common, Pack::Ten);
    UIElement* result = showResult({0, 1, 3, 5, 7, 0, 2, 4, 6, 8, 1, 3});
    page_test::tap(result->getChild("OpenAllBtn"));
    // The flips end at 0.3 s and the glows fade out over 3 s.
    test_support::runShadingLast(*view.device(), 40, [this] { frames.frame(); });
    ASSERT_EQ(helper->getOpenedCards().size(), 12u);
    const png_io::Image image = lastFrame();
    UIElement* cards = cardsOf(result);
    // Faces on their rarity backgrounds, in the first two rows.
    for (const auto& [card, rarity] :
         {std::pair{"0", 0u}, std::pair{"2", 3u}, std::pair{"4", 7u}, std::pair{"6", 2u}, std::pair{"8", 6u}})
        EXPECT_EQ(game_test::material(cards->getChild(card)->findChild("Bkg")),
                  units_logic::ui::lib::getCardBkgImage(rarity));
    test_support::expectMatchesGolden(image, "common_ui", "summon_result_twelve_cards");
}

TEST_F(SummonFrames, ANewItemPopupAfterSkip) {
    ASSERT_TRUE(PopupPage::show("SummonTestNewItemPopup",
                                Page::Params(game_test::NewItemParam{3, 1, 2, {-300.0f, 100.0f}, 0.6f}),
                                nullptr));
    run(1);
    auto* popup = topPopup<game_test::TestNewItemPopup>();
    ASSERT_NE(popup, nullptr);
    page_test::tap(popup->getRoot()->getChild("SkipAnimBtn"));
    run(2);
    ASSERT_FALSE(popup->isOpening());
    const png_io::Image image = lastFrame();
    // The epic card stands above the glows at the centre.
    UIElement* card = popup->getRoot()->getChild("UnitCard");
    EXPECT_EQ(game_test::material(card->findChild("Bkg")), "icon_card_bkg_epic");
    // The journal button stands in the screen's top-left corner, clear of the card.
    const Rect<float> journal = popup->getRoot()->getChild("JournalBtn")->getScreenRect();
    const Rect<float> shown = card->getScreenRect();
    EXPECT_FLOAT_EQ(journal.x + journal.w * 0.5f, 81.0f);
    EXPECT_FLOAT_EQ(journal.y + journal.h * 0.5f, 32.0f);
    EXPECT_TRUE(journal.x + journal.w <= shown.x || journal.y + journal.h <= shown.y);
    test_support::expectMatchesGolden(image, "common_ui", "summon_new_item_popup");
}

} // namespace summon_frames
