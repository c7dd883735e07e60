// The help popup: key lists split into localized paragraphs sharing their
// parameters, a plain text kept whole, a refused parameter type, and long
// texts that scroll while short ones sit at the top.
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/CommonUI/HelpPopup.h"
#include "tests/sources/CommonUI/popup_context.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <string>

namespace help_popup_test {
namespace {

class Help : public popup_test::PopupInContext {
protected:
    HelpPopup* show(const HelpPopup::PopupParam& param) {
        if (!PopupPage::show(HelpPopup::getPageName(), Page::Params(param), nullptr))
            return nullptr;
        auto* popup = dynamic_cast<HelpPopup*>(page_manager::getPopup(0, true));
        runFrames(3);
        return popup;
    }
    static std::vector<UIElement*> paragraphs(HelpPopup* popup) {
        std::vector<UIElement*> out;
        const UIElement* content = popup->getRoot()->findChild("Content");
        for (UIElement* child = content ? content->getFirstChild() : nullptr; child; child = child->getNext())
            out.push_back(child);
        return out;
    }
    static UIElement* scroller(HelpPopup* popup) { return popup->getRoot()->findChild("Scroller"); }
};

TEST_F(Help, KeyListGivesLocalizedParagraphsWithTheSameParameters) {
    HelpPopup::PopupParam param;
    param.title = "IDS_COMMON_HELP";
    param.text = "IDS_HELP_FIRST,IDS_HELP_SECOND";
    param.parameters = {{"&value", "42", nullptr, false}};
    HelpPopup* popup = show(param);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParagraphs(), std::vector<std::string>({"IDS_HELP_FIRST", "IDS_HELP_SECOND"}));
    const std::vector<UIElement*> shown = paragraphs(popup);
    ASSERT_EQ(shown.size(), 2u);
    std::vector<std::string> keys;
    for (UIElement* text : shown) {
        const UIPLocalizable* localizable = text->findProp<UIPLocalizable>();
        ASSERT_NE(localizable, nullptr);
        keys.push_back(localizable->getKey());
        ASSERT_EQ(localizable->getParams().size(), 1u);
        EXPECT_EQ(localizable->getParams()[0].tag, "&value");
        EXPECT_EQ(localizable->getParams()[0].value, "42");
    }
    EXPECT_EQ(keys, std::vector<std::string>({"IDS_HELP_FIRST", "IDS_HELP_SECOND"}));
    EXPECT_NE(popup->getRoot()->getChildByPath("Skin.Paper.Header"), nullptr);
}

TEST_F(Help, PlainTextWithCommasStaysOneParagraph) {
    HelpPopup::PopupParam param;
    param.title = "IDS_COMMON_HELP";
    param.text = "One, two, three";
    param.plain = true;
    HelpPopup* popup = show(param);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParagraphs(), std::vector<std::string>({"One, two, three"}));
    const std::vector<UIElement*> shown = paragraphs(popup);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->findProp<UIPLocalizable>(), nullptr);
}

TEST_F(Help, AnotherParameterTypeFailsCreation) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    test_support::logs().expectLog(test_support::checkReport("!\"Popup creating failed!\""));
    EXPECT_FALSE(
        PopupPage::show(HelpPopup::getPageName(), Page::Params(std::string("IDS_HELP_FIRST")), nullptr));
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

TEST_F(Help, TallTextScrollsShortTextSitsAtTheTop) {
    for (int lines : {1, 80}) {
        HelpPopup::PopupParam param;
        param.title = "IDS_COMMON_HELP";
        param.plain = true;
        for (int i = 0; i < lines; ++i)
            param.text += "A line of help text\n";
        HelpPopup* popup = show(param);
        ASSERT_NE(popup, nullptr);
        UIElement* list = scroller(popup);
        ASSERT_NE(list, nullptr);
        UIPScroller* scroll = list->findProp<UIPScroller>();
        const float contentHeight = scroll->getContainer()->getSize().y;
        EXPECT_EQ(contentHeight > list->getSize().y, lines > 1) << lines;
        EXPECT_EQ(scroll->getOffset().y, 0.0f);
        const UIElement* first = paragraphs(popup)[0];
        EXPECT_NEAR(first->getAbsPos().y, list->getAbsPos().y, 1.0f) << lines;
        if (lines > 1) {
            scroll->scrollTo(glm::vec2(0.0f, 100.0f));
            EXPECT_EQ(scroll->getOffset().y, 100.0f);
        }
        popup->closeImmediately();
        runFrames(2);
    }
}

} // namespace
} // namespace help_popup_test
