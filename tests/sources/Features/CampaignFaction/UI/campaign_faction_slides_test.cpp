#include "sources/Features/CampaignFaction/UI/CampaignFactionSlidesListPopup.h"
#include "sources/Features/CampaignFaction/UI/CampaignFactionSlidesPopup.h"

#include "sources/CommonUI/DownloadPopup.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/sources/Features/CampaignFaction/UI/campaign_faction_screens_fixture.h"
#include "tests/support/base/paths.h"
#include "tests/support/game/content_packs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace campaign_faction_slides_test {
namespace {

using campaign_faction::api::CampaignFactionMilitaryOperations;
using campaign_faction::ui::CampaignFactionSlidesListPopup;
using campaign_faction::ui::CampaignFactionSlidesPopup;
using campaign_faction::ui::splitSlideText;
using Pages = std::vector<std::string>;
using Type = CampaignFactionMilitaryOperations::Type;

// `length` characters of "x", with a space at each of `spaces`.
std::string textWithSpaces(size_t length, std::vector<size_t> spaces) {
    std::string text(length, 'x');
    for (size_t at : spaces)
        text[at] = ' ';
    return text;
}

TEST(SplitSlideText, LongTextGoesToThreePagesCutAtSpacesWithMarks) {
    std::string text;
    for (int i = 0; text.size() < 2000; ++i)
        text += "word" + std::to_string(i % 10) + " ";
    text.resize(2000);
    const Pages pages = splitSlideText(text, 800);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].substr(pages[0].size() - 4), " ...");
    EXPECT_EQ(pages[1].substr(0, 4), "... ");
    EXPECT_EQ(pages[1].substr(pages[1].size() - 4), " ...");
    EXPECT_EQ(pages[2].substr(0, 4), "... ");
    // Each cut dropped one space: put back together the pages give the text.
    const std::string first = pages[0].substr(0, pages[0].size() - 4);
    const std::string second = pages[1].substr(4, pages[1].size() - 8);
    const std::string third = pages[2].substr(4);
    EXPECT_LE(first.size(), 800u);
    EXPECT_LE(second.size(), 800u);
    EXPECT_EQ(first + " " + second + " " + third, text);
}

TEST(SplitSlideText, ACutNeedsABreakBeyondTheLimitAfterTheCandidate) {
    // The only space lies within the limit: nothing follows it to cut at.
    EXPECT_EQ(splitSlideText(textWithSpaces(1000, {300}), 800), Pages{textWithSpaces(1000, {300})});
    // Both spaces lie beyond it: the first is the candidate, the second cuts.
    const Pages pages = splitSlideText(textWithSpaces(1000, {900, 950}), 800);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], std::string(900, 'x') + " ...");
    EXPECT_EQ(pages[1], "... " + std::string(49, 'x') + " " + std::string(49, 'x'));
    // Short and empty texts are one page as they are.
    EXPECT_EQ(splitSlideText("a b c", 800), Pages{"a b c"});
    EXPECT_EQ(splitSlideText("", 800), Pages{""});
}

TEST(SplitSlideText, TheLimitCountsCharactersNotBytes) {
    // 600 two-byte letters, a line break, 300 more: 901 characters, 1,801 bytes.
    std::string cyrillic;
    for (int i = 0; i < 600; ++i)
        cyrillic += "\xD0\x96";
    const std::string tail = cyrillic.substr(0, 600);
    // Within 1,000 characters it stays whole although its bytes pass 1,000.
    EXPECT_EQ(splitSlideText(cyrillic + "\n" + tail, 1000).size(), 1u);
    const Pages pages = splitSlideText(cyrillic + "\n" + tail + " " + tail, 800);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], cyrillic + " ...");
    EXPECT_EQ(pages[1], "... " + tail + " " + tail);
}

TEST(SplitSlideText, RandomTextsAgreeWithTheModel) {
    // Words of Latin and Cyrillic letters between spaces and line breaks.
    std::mt19937 random(17);
    const char* letters[] = {"a", "b", "\xD0\x96", "\xD1\x8F"};
    nlohmann::json cases = nlohmann::json::array();
    std::vector<Pages> ours;
    for (int c = 0; c < 60; ++c) {
        std::string text;
        const int length = int(random() % 2500);
        const int wordLength = 1 + int(random() % (c % 3 == 0 ? 400 : 12));
        for (int i = 0; i < length; ++i)
            text += int(random() % wordLength) == 0 ? (random() % 8 ? " " : "\n") : letters[random() % 4];
        const size_t limit = 50 + random() % 900;
        cases.push_back({{"text", text}, {"limit", limit}});
        ours.push_back(splitSlideText(text, limit));
    }
    oracle::TempDir dir;
    std::ofstream(dir.file("cases.json")) << nlohmann::json{{"cases", cases}}.dump();
    const oracle::Result model = oracle::run(
        oracle::python() + " " + test_support::sourceDir() +
        "/tests/sources/Features/CampaignFaction/UI/slide_pages_model.py " + dir.file("cases.json"));
    ASSERT_EQ(model.status, 0);
    std::istringstream lines(model.out);
    size_t split = 0;
    for (size_t i = 0; i < ours.size(); ++i) {
        std::string line;
        ASSERT_TRUE(std::getline(lines, line)) << "case " << i;
        EXPECT_EQ(ours[i], nlohmann::json::parse(line).get<Pages>()) << "case " << i;
        split += ours[i].size() > 1;
    }
    // The cases reach both cut and whole texts.
    EXPECT_GT(split, 5u);
    EXPECT_LT(split, ours.size());
}

class SlidesTest : public campaign_faction_screens_test::FactionScreensTest {
protected:
    void SetUp() override {
        FactionScreensTest::SetUp();
        downloader::ui::registerPopups();
        ASSERT_NO_FATAL_FAILURE(enter());
    }
    CampaignFactionSlidesPopup* openSlides(Type type) {
        CampaignFactionSlidesPopup::setOperation(type);
        CampaignFactionSlidesPopup::show(true, nullptr);
        run(3);
        return dynamic_cast<CampaignFactionSlidesPopup*>(page_manager::getPopup(0, true));
    }
    // Taps on until the slide index changes or the popup closes.
    void nextStep(CampaignFactionSlidesPopup* popup) {
        popup->_nextSlide();
        run(90);
    }
};

TEST_F(SlidesTest, AMissingPackOffersTheDownloadInstead) {
    EXPECT_FALSE(CampaignFactionSlidesPopup::isPackReady());
    EXPECT_EQ(openSlides(Type::Kurskaya), nullptr);
    EXPECT_NE(dynamic_cast<downloader::ui::DownloadPopup*>(page_manager::getPopup(0, true)), nullptr);
}

TEST_F(SlidesTest, TheListOpensTheSlidesOnceTheDownloadBroughtThePack) {
    auto* list = open<CampaignFactionSlidesListPopup>();
    ASSERT_NE(list, nullptr);
    CampaignFactionSlidesPopup::setOperation(Type::Kurskaya);
    // Without the pack the closed download opens nothing.
    list->onPopupClosed("DownloadPopup", Page::Params());
    run(3);
    EXPECT_EQ(page_manager::getPopup(0, true), list);
    ASSERT_NO_FATAL_FAILURE(game_test::installContentPack("iri_slides"));
    list->onPopupClosed("DownloadPopup", Page::Params());
    run(3);
    EXPECT_EQ(topName(), CampaignFactionSlidesPopup::getPageName());
}

TEST_F(SlidesTest, SlidesShowTheDateThenEveryPageOfASlideBeforeTheNext) {
    ASSERT_NO_FATAL_FAILURE(game_test::installContentPack("iri_slides"));
    CampaignFactionSlidesPopup* popup = openSlides(Type::Kurskaya);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getSlideIndex(), 1u);
    EXPECT_EQ(popup->_getSlideTitle(1), "July 1943");
    EXPECT_EQ(popup->_getSlideTitle(2), "");
    EXPECT_TRUE(popup->_getSlideImage(1).empty());
    EXPECT_TRUE(popup->_getSlideImage(9).empty());
    EXPECT_EQ(std::string(popup->_getSlideImage(2).data()), "kurskaya_image_2");

    // Slide 2's 2,000 characters are three pages: two more taps stay on it.
    nextStep(popup);
    EXPECT_EQ(popup->getSlideIndex(), 2u);
    EXPECT_EQ(popup->getQueuedPages(), 2u);
    nextStep(popup);
    nextStep(popup);
    EXPECT_EQ(popup->getSlideIndex(), 2u);
    EXPECT_EQ(popup->getQueuedPages(), 0u);
    nextStep(popup);
    EXPECT_EQ(popup->getSlideIndex(), 3u);

    bool newSlide = true;
    EXPECT_TRUE(popup->_hasNextStep(11, newSlide));
    EXPECT_FALSE(popup->_hasNextStep(12, newSlide));
}

TEST_F(SlidesTest, ASlideAfterAnUnpassedMissionIsLockedToItsFirstPage) {
    ASSERT_NO_FATAL_FAILURE(game_test::installContentPack("iri_slides"));
    // Bagration's first slide follows mission 16, beyond level 10.
    CampaignFactionSlidesPopup* popup = openSlides(Type::Bagration);
    ASSERT_NE(popup, nullptr);
    const UIElement* slide = popup->getRoot()->getChild("Slide");
    ASSERT_NE(slide, nullptr);
    EXPECT_NE(slide->getChild("Line"), nullptr);
    EXPECT_NE(slide->getChild("Blur"), nullptr);
    EXPECT_NE(slide->getChild("Fade"), nullptr);
    const UIElement* warning = slide->getChild("Lock");
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(popup->getQueuedPages(), 0u);

    // Kurskaya's first slide follows mission 3, passed: no overlay.
    popup->closeImmediately();
    run(3);
    popup = openSlides(Type::Kurskaya);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getRoot()->getChildByPath("Slide.Blur"), nullptr);
}

TEST_F(SlidesTest, TheListGroupsOperationsByFactionAndMarksThemSeenOnClose) {
    auto* list = open<CampaignFactionSlidesListPopup>();
    ASSERT_NE(list, nullptr);
    using Item = CampaignFactionSlidesListPopup::Item;
    using F = gameAPI::Unit::Faction;
    // Operations in the logic's order.
    const std::vector<Item> expected = {{F::Ussr, Type::Num},       {F::Num, Type::Kurskaya},
                                        {F::Num, Type::Stalingrad}, {F::Num, Type::Bagration},
                                        {F::America, Type::Num},    {F::Num, Type::Husky},
                                        {F::Num, Type::Torch}};
    EXPECT_EQ(list->getItems(), expected);

    // Kurskaya's missions all lie below level 10, one of stalingrad's three,
    // none of bagration's: dimmed with its button off.
    UIElement* kurskaya = list->_createItem(1);
    EXPECT_NE(textAt(kurskaya, "Area.Text").find("(100%)"), std::string::npos)
        << textAt(kurskaya, "Area.Text");
    UIElement* stalingrad = list->_createItem(2);
    EXPECT_NE(textAt(stalingrad, "Area.Text").find("(33%)"), std::string::npos);
    EXPECT_FLOAT_EQ(stalingrad->getAlpha(), 1.0f);
    EXPECT_FALSE(stalingrad->getChildByPath("Area.Button")->isDisabled());
    UIElement* bagration = list->_createItem(3);
    EXPECT_NE(textAt(bagration, "Area.Text").find("(0%)"), std::string::npos);
    EXPECT_FLOAT_EQ(bagration->getAlpha(), 0.65f);
    EXPECT_TRUE(bagration->getChildByPath("Area.Button")->isDisabled());
    UIElement::destroyElement(bagration);
    UIElement::destroyElement(kurskaya);
    UIElement::destroyElement(stalingrad);

    ASSERT_TRUE(CampaignFactionMilitaryOperations::get()->hasNewSlides(Type::Kurskaya));
    list->close();
    run(60);
    EXPECT_EQ(page_manager::getPopup(0, true), nullptr);
    EXPECT_FALSE(CampaignFactionMilitaryOperations::get()->hasNewSlides(Type::Kurskaya));
}

} // namespace
} // namespace campaign_faction_slides_test
