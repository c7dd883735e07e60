// An offer's contents and the offers tabs over a recording image request:
// which pictures are asked for in which language, readiness, the sprite
// fallbacks, titles by language, failed and refused downloads, entries of
// unknown languages, and the tabs' process-wide ids.
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOfferContent.h"

#include "TolmarEngine/native/common/localization.h"
#include "sources/Context/Protocol/Proto/offers.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffer.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOffersTab.h"
#include "tests/sources/Features/Shop/Api/shop_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace shop_offer_content_test {
namespace {

using shop::api::ShopOffer;
using shop::api::ShopOffersTab;
using test_support::logs;
namespace images = shop::api::offer_images;

struct Asked {
    std::string url;
    std::weak_ptr<images::Handler> handler;
};
std::vector<Asked> gAsked;
bool gRefuse = false;
int gPictureEvents = 0;

bool recordRequest(const image_loader::ImageInfos& infos, const std::shared_ptr<images::Handler>& handler) {
    if (gRefuse)
        return false;
    gAsked.push_back({infos.getImageInfo()->getUrl().data(), handler});
    return true;
}
void onPicture() {
    ++gPictureEvents;
}

class ContentTest : public shop_test::ShopContextTest {
protected:
    void SetUp() override {
        gAsked.clear();
        gRefuse = false;
        gPictureEvents = 0;
        ShopContextTest::SetUp();
        images::testing::setImageRequest(recordRequest);
        event::regHandler<game_event::Id::ShopOfferPictureLoaded, onPicture>();
        plist::Elem languages = game_test::configDict(0, "languages");
        ASSERT_TRUE(languages.isValid());
        for (int language = 0; language < images::kNumLanguages; ++language)
            languages.addBool(localization::getLanguageName(language), true);
        game_test::sendConfigsApplied({0});
        speak(0);
        ASSERT_NO_FATAL_FAILURE(enter());
    }
    void TearDown() override {
        speak(0);
        event::unregHandler<game_event::Id::ShopOfferPictureLoaded, onPicture>();
        images::testing::setImageRequest(nullptr);
        ShopContextTest::TearDown();
    }

    static void speak(int language) { ASSERT_TRUE(localization::setLanguage(language, false)) << language; }
    template <class Message> static Message parse(const std::string& text) {
        Message message;
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message)) << text;
        return message;
    }
    // An offer with 10 gold as its reward and `content` (text format).
    static std::shared_ptr<ShopOffer> offerWith(const std::string& content, const std::string& titles = "") {
        auto offer = std::make_shared<ShopOffer>();
        EXPECT_TRUE(
            offer->load(parse<proto_vantor::Offer>("offer_id: 'o' shop_tab_id: 't' reward { reward_items { "
                                                   "reward_item_type: RESOURCE resource_info { "
                                                   "resource_type: GOLD amount: 10 } } } content { " +
                                                   content + " } " + titles)));
        return offer;
    }
    static std::string url(const std::string& address, int localization) {
        return "{ url: '" + address +
               "' format: 'png' width: 4 height: 4 localization: " + std::to_string(localization) + " }";
    }
    // Answers the latest recorded request for `address` with an image record (the
    // material is made on first use) or with nothing (a failure).
    static void answer(const std::string& address, bool withImage) {
        for (auto it = gAsked.rbegin(); it != gAsked.rend(); ++it) {
            const Asked& asked = *it;
            if (asked.url != address)
                continue;
            const std::shared_ptr<images::Handler> handler = asked.handler.lock();
            ASSERT_NE(handler, nullptr) << address;
            const image_loader::ImageInfos::ImageInfo image(String(address.c_str()), 0, 4, 4, String(".png"));
            (*handler)(nullptr, withImage ? &image : nullptr);
            return;
        }
        ADD_FAILURE() << "not asked for " << address;
    }
    static std::vector<std::string> askedUrls() {
        std::vector<std::string> urls;
        for (const Asked& asked : gAsked)
            urls.push_back(asked.url);
        return urls;
    }
};

TEST_F(ContentTest, OnlyTheCurrentLanguagesBackgroundIsAskedForAndEnglishServesTheOthers) {
    speak(1);
    const std::shared_ptr<ShopOffer> offer = offerWith(
        "localised_backgrounds " + url("https://cdn.test/en.png", 1) + " localised_backgrounds " +
        url("https://cdn.test/de.png", 3) + " localised_backgrounds " + url("https://cdn.test/ru.png", 2));
    EXPECT_EQ(askedUrls(), std::vector<std::string>{"https://cdn.test/ru.png"});
    speak(4);
    const std::shared_ptr<ShopOffer> englishOnly =
        offerWith("localised_backgrounds " + url("https://cdn.test/e.png", 1));
    EXPECT_EQ(askedUrls().back(), "https://cdn.test/e.png") << "English for a language without its own";
}

TEST_F(ContentTest, ReadinessWaitsForEachDownloadAndFollowsALanguageChange) {
    struct Case {
        const char* name;
        std::string content;
        std::vector<std::string> answered;
        bool readyWithoutBackground;
        bool readyWithBackground;
        bool hasIcon;
    };
    const std::string background = "localised_backgrounds " + url("https://cdn.test/bg.png", 1);
    const std::string icon = "icon_url " + url("https://cdn.test/icon.png", 1);
    const Case cases[] = {
        {"nothing to download", "", {}, true, false, true},
        {"background asked", background, {}, false, false, true},
        {"background arrived", background, {"https://cdn.test/bg.png"}, true, true, true},
        {"icon asked", background + " " + icon, {"https://cdn.test/bg.png"}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<ShopOffer> offer = offerWith(c.content);
        for (const std::string& address : c.answered)
            answer(address, true);
        EXPECT_EQ(offer->isContentOfKindReady(0, false), c.readyWithoutBackground);
        EXPECT_EQ(offer->isContentOfKindReady(0, true), c.readyWithBackground);
        EXPECT_EQ(offer->hasIcon(), c.hasIcon);
    }
    // A language change since the request: ready without, and with only a
    // background already held, until the background is asked for again.
    const std::shared_ptr<ShopOffer> waiting = offerWith(background);
    speak(5);
    EXPECT_TRUE(waiting->isContentOfKindReady(0, false));
    EXPECT_FALSE(waiting->isContentOfKindReady(0, true));
    EXPECT_FALSE(waiting->isContentOfKindReady(1, false)) << "no content of kind 1";
}

TEST_F(ContentTest, FailedAndRefusedDownloadsRemoveTheOffer) {
    struct Case {
        const char* name;
        std::string content;
        bool refuse;
        const char* failedUrl;
        const char* log;
    };
    const Case cases[] = {
        {"icon fails", "icon_url " + url("https://cdn.test/i.png", 1), false, "https://cdn.test/i.png",
         "Fail to load icon for offer 'o'. Removing offer...\n"},
        {"background fails", "localised_backgrounds " + url("https://cdn.test/b.png", 1), false,
         "https://cdn.test/b.png", "Fail to load material for offer 'o'. Removing offer...\n"},
        {"icon refused", "icon_url " + url("https://cdn.test/i.png", 1), true, nullptr,
         "Fail to load icon for offer 'o'. Removing offer...\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gRefuse = c.refuse;
        gPictureEvents = 0;
        const std::shared_ptr<ShopOffer> offer = offerWith(c.content);
        if (c.failedUrl)
            answer(c.failedUrl, false);
        EXPECT_TRUE(offer->mIsRemoved);
        EXPECT_TRUE(logs().contains(c.log));
        EXPECT_EQ(gPictureEvents, 1);
        EXPECT_TRUE(offer->isContentOfKindReady(0, false)) << "nothing is loading any more";
        gRefuse = false;
    }
}

TEST_F(ContentTest, TitlesFallBackToEnglishAndUnknownLanguagesAreSkipped) {
    const std::shared_ptr<ShopOffer> offer = offerWith(
        "localised_backgrounds " + url("https://cdn.test/x.png", 19),
        "title { text: 'Pack' localization: english } title { text: 'Paket' localization: german } "
        "title { text: 'none' localization: localisation_not_set } title { text: 'far' localization: 19 }");
    EXPECT_TRUE(askedUrls().empty());
    EXPECT_TRUE(logs().contains("Skipped a background of 'o' with localization 19\n"));
    EXPECT_TRUE(logs().contains("Skipped a title of 'o' with localization 0\n"));
    EXPECT_TRUE(logs().contains("Skipped a title of 'o' with localization 19\n"));
    const struct {
        int language;
        const char* title;
    } cases[] = {{0, "Pack"}, {2, "Paket"}, {1, "Pack"}, {17, "Pack"}};
    for (const auto& c : cases) {
        speak(c.language);
        EXPECT_STREQ(offer->getName().data(), c.title) << c.language;
    }
    EXPECT_STREQ(offerWith("")->getName().data(), "") << "no English title";
}

TEST_F(ContentTest, TabsTakeTitlesByLanguageIconsAndIdsThatNeverRepeat) {
    ShopOffersTab titled;
    titled.load(parse<proto_vantor::OffersTab>(
        "tab_id: 'main' title: 'Plain' priority: 4 localized_title { text: 'Quatre' localization: 4 } "
        "localized_title { text: 'English' localization: english } localized_title { text: 'x' localization: "
        "0 }"));
    const struct {
        int language;
        const char* title;
    } titles[] = {{3, "Quatre"}, {0, "English"}, {7, "English"}};
    for (const auto& c : titles) {
        speak(c.language);
        EXPECT_STREQ(titled.getTitle().data(), c.title) << c.language;
    }
    EXPECT_TRUE(titled.hasIcon()) << "the sprite without an address";
    EXPECT_EQ(titled.getPriority(), 4u);
    EXPECT_STREQ(titled.getId().data(), "main");

    ShopOffersTab plain;
    plain.load(parse<proto_vantor::OffersTab>("tab_id: 'p' title: 'Plain' localized_title { text: 'R' "
                                              "localization: russian }"));
    speak(5);
    EXPECT_STREQ(plain.getTitle().data(), "Plain");

    ShopOffersTab failing;
    failing.load(
        parse<proto_vantor::OffersTab>("tab_id: 'f' icon_url " + url("https://cdn.test/tab.png", 1)));
    logs().expectLog("Fail to load tab icon at url: '/tab.png'\n");
    answer("https://cdn.test/tab.png", false);
    EXPECT_FALSE(failing.hasIcon());
    EXPECT_EQ(gPictureEvents, 0);

    // The ids count on across every load, also of a new set of tabs.
    EXPECT_NE(titled.getUID(), ShopOffersTab::UID_INVALID);
    EXPECT_EQ(plain.getUID(), titled.getUID() + 1);
    EXPECT_EQ(failing.getUID(), titled.getUID() + 2);
    ASSERT_NO_FATAL_FAILURE(enter());
    ShopOffersTab reloaded;
    reloaded.load(parse<proto_vantor::OffersTab>("tab_id: 'main'"));
    EXPECT_EQ(reloaded.getUID(), titled.getUID() + 3);
}

TEST_F(ContentTest, AnOfferIsAvailableWithItsPicturesItsTabsIconPurchasesAndTime) {
    auto tab = std::make_shared<ShopOffersTab>();
    tab->load(parse<proto_vantor::OffersTab>("tab_id: 't'"));
    const std::shared_ptr<ShopOffer> offer =
        offerWith("localised_backgrounds " + url("https://cdn.test/a.png", 1));
    offer->mEndTime = shop_test::kNow + 10;
    offer->mAvailableCount = 1;
    offer->setTab(tab);
    EXPECT_FALSE(offer->isAvailable(true, false, nullptr)) << "background still loading";
    answer("https://cdn.test/a.png", true);
    EXPECT_TRUE(offer->isAvailable(true, false, nullptr));
    offer->mAvailableCount = 0;
    EXPECT_FALSE(offer->isAvailable(true, false, nullptr));
    EXPECT_TRUE(offer->isAvailable(false, false, nullptr)) << "unchecked";
    tab.reset();
    logs().expectLog(test_support::checkReport("getTab()"));
    EXPECT_TRUE(offer->isAvailable(false, false, nullptr)) << "without its tab";
}

} // namespace
} // namespace shop_offer_content_test
