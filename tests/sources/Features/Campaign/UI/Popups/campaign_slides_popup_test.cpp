#include "sources/Features/Campaign/UI/Popups/CampaignSlidesPopup.h"

#include "TolmarEngine/native/core/file.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "tests/sources/Features/Campaign/UI/Popups/campaign_screens_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace campaign_slides_popup_test {
namespace {

using campaign::ui::CampaignSlidesPopup;
using gameAPI::Country;

class SlidesTest : public campaign_screens_test::CampaignScreensTest {
protected:
    // A region pack in the documents holding the given text files.
    static void addRegionPack(const std::string& country,
                              const std::vector<std::pair<std::string, std::string>>& files) {
        const std::string folder = "packs/region_" + country;
        ASSERT_TRUE(file::createDirectotyAtPath(file::stDocuments, folder.c_str()));
        for (const auto& [name, text] : files)
            ASSERT_TRUE(file::writeData(file::stDocuments, (folder + "/" + name + ".txt").c_str(),
                                        text.data(), unsigned(text.size()), true, false));
        ASSERT_TRUE(PacksManager::get()->addPack(String(folder.c_str()), file::stDocuments));
    }
};

TEST_F(SlidesTest, TextsComeFromTheRegionPack) {
    ASSERT_NO_FATAL_FAILURE(addRegionPack("france", {{"slides_eng", "one\ntwo\nthree"}}));
    EXPECT_EQ(CampaignSlidesPopup::getSlideText(Country::France, 1), "one");
    EXPECT_TRUE(CampaignSlidesPopup::isPackReady(Country::France));
    EXPECT_FALSE(CampaignSlidesPopup::isPackReady(Country(4)));
    // Without the pack the slides are not ready and have no text.
    EXPECT_EQ(CampaignSlidesPopup::getSlideText(Country(4), 1), "");
}

TEST_F(SlidesTest, AShortTextGivesEmptySlidesAndAReport) {
    ASSERT_NO_FATAL_FAILURE(addRegionPack("france", {{"slides_eng", "only"}}));
    const std::string check = test_support::checkReport("index > 0 && index <= strings.size()");
    test_support::logs().expectLog(check);
    EXPECT_EQ(CampaignSlidesPopup::getSlideText(Country::France, 1), "only");
    EXPECT_EQ(CampaignSlidesPopup::getSlideText(Country::France, 2), "");
    EXPECT_EQ(CampaignSlidesPopup::getSlideText(Country::France, 0), "");
    EXPECT_EQ(test_support::logs().count(check), 2u);
}

TEST_F(SlidesTest, ThePopupShowsThreeSlidesOfTheCountry) {
    ASSERT_NO_FATAL_FAILURE(addRegionPack("france", {{"slides_eng", "one\ntwo\nthree"}}));
    CampaignSlidesPopup::setCountry(Country::France);
    CampaignSlidesPopup popup;
    bool newSlide = true;
    EXPECT_TRUE(popup._isContentReady());
    EXPECT_TRUE(popup._hasNextStep(2, newSlide));
    EXPECT_FALSE(popup._hasNextStep(3, newSlide));
    EXPECT_EQ(std::string(popup._getSlideImage(2).data()), "slide_france_02");
    EXPECT_EQ(popup._getSlideText(3), "three");
    CampaignSlidesPopup::setCountry(Country(4));
    EXPECT_FALSE(popup._hasNextStep(1, newSlide));
}

} // namespace
} // namespace campaign_slides_popup_test
