#include "sources/Features/Campaign/UI/Popups/CampaignSlidesMenuPopup.h"

#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/Features/Campaign/UI/Popups/CampaignSlidesPopup.h"
#include "sources/CommonUI/DownloadPopup.h"
#include "sources/Services/downloader/UI/download_popup_logic.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "tests/sources/Features/Campaign/UI/Popups/campaign_screens_fixture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/recording_popup.h"

#include <gtest/gtest.h>

#include <string>

namespace campaign_slides_menu_popup_test {
namespace {

using campaign::ui::CampaignSlidesMenuPopup;
using campaign::ui::CampaignSlidesPopup;
using campaign_ui_test::materialOf;
using gameAPI::Country;

// A list whose validator refuses every index.
class EmptyList : public iri::SlidesListPopup {
public:
    static const char* getPageName() { return "EmptySlidesList"; }
    const char* _getTitle() override { return "IDS_SLIDES_SLIDES"; }
    UIElement* _createItem(unsigned int) override { return nullptr; }
    bool _isValidItem(unsigned int) override { return false; }
};
PopupCreator<EmptyList> gEmptyListCreator{"EmptySlidesList", {0, 0}};

// "DownloadPopup": the packs it was asked for.
class DownloadRecorder : public PopupPage {
public:
    static downloader::api::Packs& asked() {
        static downloader::api::Packs packs;
        return packs;
    }
    bool _validateCreationParam(Params& params) override {
        if (params.holds<downloader::ui::DownloadPopupLogic::Param>())
            asked() = params.getValue<downloader::ui::DownloadPopupLogic::Param>().packs;
        return true;
    }
};
PopupCreator<game_test::RecordingPopupFor<downloader::ui::DownloadPopup, DownloadRecorder>> gDownloadCreator{
    "DownloadPopup", {3, 3}};

class SlidesMenuTest : public campaign_screens_test::CampaignScreensTest {
protected:
    static UIPDynamicScroller* listOf(PopupPage* popup) {
        UIElement* list = popup->getRoot()->getChildByPath("Skin.Paper.Scroller");
        return list ? list->findProp<UIPDynamicScroller>() : nullptr;
    }
};

TEST_F(SlidesMenuTest, CountriesAheadOfTheCampaignAreLocked) {
    ASSERT_NO_FATAL_FAILURE(enterAt(5, 0));
    CampaignSlidesMenuPopup* popup = open<CampaignSlidesMenuPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(listOf(popup), nullptr);
    for (unsigned index : {0u, 5u, 6u, 47u}) {
        UIElement* item = popup->_createItem(index);
        UIElement* area = item->getFirstChild();
        const bool locked = index > 5;
        EXPECT_EQ(area->getChild("Button") != nullptr, !locked) << index;
        EXPECT_EQ(materialOf(area->getChild("Lock")), locked ? "slide_icon_lock" : "") << index;
        EXPECT_FLOAT_EQ(area->getAlpha(), locked ? 0.7f : 1.0f) << index;
        UIElement::destroyElement(item);
    }
    EXPECT_TRUE(popup->_isValidItem(47));
    EXPECT_FALSE(popup->_isValidItem(48));
}

TEST_F(SlidesMenuTest, AMissingPackIsDownloadedBeforeItsSlides) {
    ASSERT_NO_FATAL_FAILURE(enterAt(5, 0));
    CampaignSlidesMenuPopup* popup = open<CampaignSlidesMenuPopup>();
    ASSERT_NE(popup, nullptr);
    UIElement* item = popup->_createItem(3);
    DownloadRecorder::asked().clear();
    ASSERT_TRUE(test_support::tapElement(item->getFirstChild()->getChild("Button")));
    run(3);
    EXPECT_EQ(popup->getWaitingCountry(), Country(3));
    ASSERT_EQ(DownloadRecorder::asked().size(), 1u);
    EXPECT_EQ(std::string(DownloadRecorder::asked()[0].data()), "region_tunisia");
    UIElement::destroyElement(item);
    // The download's end opens the slides of the country that waited.
    popup->onPopupClosed("DownloadPopup", Page::Params());
    EXPECT_EQ(popup->getWaitingCountry(), Country::Num);
    EXPECT_EQ(CampaignSlidesPopup::getCountry(), Country(3));
}

TEST_F(SlidesMenuTest, AListRefusingTheFirstIndexIsEmptyAndRebuildsFromTheTop) {
    ASSERT_NO_FATAL_FAILURE(enterAt(5, 0));
    EmptyList* empty = open<EmptyList>();
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(listOf(empty), nullptr);
    EXPECT_EQ(listOf(empty)->getNumItems(), 0u);
    PopupPage::closeAllPopups();
    run(30);

    CampaignSlidesMenuPopup* popup = open<CampaignSlidesMenuPopup>();
    ASSERT_NE(popup, nullptr);
    UIPDynamicScroller* list = listOf(popup);
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->getNumItems(), 0u);
    list->scroll(glm::vec2(0.0f, -300.0f));
    run(3);
    popup->_createContent();
    run(2);
    EXPECT_EQ(list->getFirstIndex(), 0);
}

} // namespace
} // namespace campaign_slides_menu_popup_test
