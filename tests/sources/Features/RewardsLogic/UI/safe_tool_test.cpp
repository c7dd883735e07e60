// The safe popup's content with and without a discounted box.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/RewardsLogic/Api/SafeBox.h"
#include "sources/Features/RewardsLogic/UI/Popups/safe_tool.h"
#include "sources/Tools/UI/ui_dialog.h"
#include "sources/Tools/api_tools.h"
#include "tests/sources/CommonUI/page_engine.h"

#include <string>
#include <vector>

namespace safe_tool_test {

using gameAPI::resource::Type;
using rewards_logic::ui::safe_tool::openUpSafePopup;

struct Shown {
    std::string title;
    std::string caption;
    bool buttonContent = false;
};

class SafePopup : public page_test::PageEngine {
protected:
    void SetUp() override {
        PageEngine::SetUp();
        ui_dialog::setShowHook([this](const ui_dialog::Dialog& d) {
            dialogs.push_back({d.title, d.buttons.empty() ? "" : d.buttons[0].caption,
                               !d.buttons.empty() && d.buttons[0].content != nullptr});
            last = d;
            return true;
        });
    }
    void TearDown() override {
        dropLast();
        ui_dialog::setShowHook({});
        PopupPage::installToolkitHooks();
        PageEngine::TearDown();
    }
    void dropLast() {
        for (UIElement* elem : {last.content, last.buttons.empty() ? nullptr : last.buttons[0].content})
            if (elem)
                elem->destroy();
        last = {};
    }

    std::vector<Shown> dialogs;
    ui_dialog::Dialog last;
};

TEST_F(SafePopup, WithAndWithoutADiscountedBox) {
    gameAPI::Reward reward;
    reward.addItem(gameAPI::RewardItem(Type::Gold, 5), false);
    int pressed = 0;
    openUpSafePopup(
        reward, "IDS_SAFE_DESC", "IDS_SAFE_OPEN", "$4.99", [&pressed] { ++pressed; }, nullptr);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "IDS_QUESTS_SAFE_POPUP_TITLE");
    EXPECT_EQ(dialogs[0].caption, "$4.99");
    EXPECT_FALSE(dialogs[0].buttonContent);
    ASSERT_NE(last.content->findChild("Reward"), nullptr);
    // The button key stands inside the content, room to spare under it for
    // the dialog's button, which overhangs the content's foot.
    const UIElement* label = nullptr;
    for (const UIElement* child = last.content->getFirstChild(); child; child = child->getNext())
        if (const auto* text = child->findProp<UIPLocalizable>(); text && text->getKey() == "IDS_SAFE_OPEN")
            label = child;
    ASSERT_NE(label, nullptr);
    const Rect<float> labelBox = label->getScreenRect(), contentBox = last.content->getScreenRect();
    EXPECT_LE(labelBox.y + labelBox.h + 20.0f, contentBox.y + contentBox.h);
    EXPECT_EQ(last.closeEvent, 203);
    last.buttons[0].onClick();
    EXPECT_EQ(pressed, 1);
    dropLast();

    rewards_logic::api::SafeBox box;
    rewards_logic::api::SafeBoxTesting::setSale(box, 30, "safe_sale", api_tools::getServerTime() + 3600);
    openUpSafePopup(
        reward, "IDS_SAFE_DESC", "IDS_SAFE_OPEN", "$4.99", [&pressed] { ++pressed; }, &box);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].caption, "IDS_SAFE_OPEN");
    ASSERT_TRUE(dialogs[1].buttonContent);
    EXPECT_NE(last.buttons[0].content->findChild("Countdown"), nullptr);
    EXPECT_NE(last.buttons[0].content->findChild("OldPrice"), nullptr);
    dropLast();

    // Without a callback there is no button; an empty safe says so.
    openUpSafePopup(gameAPI::Reward(), "IDS_SAFE_DESC", "IDS_SAFE_OPEN", "$4.99", {}, &box);
    EXPECT_TRUE(last.buttons.empty());
    EXPECT_EQ(last.content->findChild("Reward"), nullptr);
    // It does not say it is full as well.
    std::vector<std::string> keys;
    for (const UIElement* child = last.content->getFirstChild(); child; child = child->getNext())
        if (const auto* text = child->findProp<UIPLocalizable>())
            keys.push_back(text->getKey());
    EXPECT_EQ(keys, std::vector<std::string>{"IDS_SAFE_IS_EMPTY"});
}

} // namespace safe_tool_test
