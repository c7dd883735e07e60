// The item window over a vertical scroller: which lines of a grid exist as
// the list scrolls, what the owner is told, the run's length, and a scroll
// after the window is gone.
#include "sources/Tools/UI/library/ui_library_item_window.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "tests/sources/Tools/UI/library/ui_library_engine.h"

#include <memory>
#include <vector>

namespace ui_library_item_window_test {

using ui_lib::scroller::ItemWindow;

// 100 items of 40 units, three a line, a line every 50 units, in a list
// 300 units tall.
class ItemWindowTest : public ui_library_test::UILibraryEngine {
protected:
    static constexpr size_t kItems = 100, kPerLine = 3;
    static constexpr float kPitch = 50.0f;

    void SetUp() override {
        UILibraryEngine::SetUp();
        list = ui_lib::scroller::createVertical({100.0f, 300.0f}, {0.0f, 0.0f});
        window = std::make_unique<ItemWindow>(
            [this](size_t index, float along) {
                made.push_back(index);
                UIElement* item = ui_lib::empty::create({40.0f, 40.0f}, {0.0f, along});
                item->setAlignHV(0, 0);
                list->getProp<UIPScroller>()->addElement(item);
                return item;
            },
            [this](size_t index, UIElement* item) {
                EXPECT_EQ(window->item(index), nullptr) << "forgotten before it is told";
                EXPECT_FALSE(item->isDeleted()) << "told before it goes";
                released.push_back(index);
            });
        window->watch(list);
    }
    void TearDown() override {
        window.reset();
        list->destroy();
        UILibraryEngine::TearDown();
    }
    void scrollTo(float offset) { list->getProp<UIPScroller>()->scrollTo({0.0f, offset}); }
    static std::vector<size_t> range(size_t first, size_t end) {
        std::vector<size_t> indices;
        for (size_t i = first; i < end; ++i)
            indices.push_back(i);
        return indices;
    }

    UIElement* list = nullptr;
    std::unique_ptr<ItemWindow> window;
    std::vector<size_t> made;
    std::vector<size_t> released;
};

TEST_F(ItemWindowTest, TheLinesWithinAPitchOfTheViewExistAsTheListScrolls) {
    window->reset(kItems, 0.0f, kPitch, kPerLine);
    EXPECT_FLOAT_EQ(window->length(), 0.0f) << "no item measured yet";
    window->update(list);
    // Lines starting up to 350: lines 0 to 7.
    EXPECT_EQ(made, range(0, 24));
    EXPECT_EQ(window->firstMade(), 0u);
    EXPECT_EQ(window->endMade(), 24u);
    EXPECT_FLOAT_EQ(window->length(), 33.0f * kPitch + 40.0f) << "34 lines, the last one 40 tall";
    ASSERT_NE(window->item(5), nullptr);
    EXPECT_FLOAT_EQ(window->item(5)->getPos().y, kPitch) << "the second line";

    list->getProp<UIPScroller>()->getContainer()->setSize({100.0f, window->length()});
    made.clear();
    scrollTo(500.0f);
    // Lines starting in [450, 850]: lines 9 to 17.
    EXPECT_EQ(released, range(0, 24));
    EXPECT_EQ(made, range(27, 54));
    EXPECT_EQ(window->item(0), nullptr);
    EXPECT_NE(window->item(53), nullptr);

    released.clear();
    made.clear();
    scrollTo(550.0f);
    EXPECT_EQ(released, range(27, 30));
    EXPECT_EQ(made, range(54, 57));
}

TEST_F(ItemWindowTest, AnEmptyRunMakesNothingAndAScrollAfterTheWindowDoesNothing) {
    window->reset(0, 0.0f, kPitch, kPerLine);
    window->update(list);
    EXPECT_TRUE(made.empty());
    EXPECT_FLOAT_EQ(window->length(), 0.0f);

    window->reset(kItems, 0.0f, kPitch, kPerLine);
    window->update(list);
    list->getProp<UIPScroller>()->getContainer()->setSize({100.0f, window->length()});
    const size_t before = made.size();
    window.reset();
    scrollTo(500.0f);
    EXPECT_EQ(made.size(), before);
    EXPECT_TRUE(released.empty());
}

} // namespace ui_library_item_window_test
