// Offers logics loaded from owner states in text form: offer and tab texts
// that list, and offer pictures that either arrive inside the request or are
// kept until a test delivers them. Main thread of the test only; the logic a
// test makes is removed with ShopOffersLogic::testing::remove.
#pragma once

#include "TolmarEngine/native/core/file.h"
#include "platform/metal/png_image.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/offer_images.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace shop_test {

// A picture arrives as a `width` × `height` file where the loader keeps it,
// so the materials made from it load.
inline void answerWithPicture(const String& url, shop::api::offer_images::Handler& handler, uint32_t width,
                              uint32_t height) {
    const image_loader::ImageInfos::ImageInfo image(url, 0, width, height, String(".png"));
    String path;
    EXPECT_TRUE(file::getFullPath(file::stDocuments, image.getTextureName().data(), path));
    std::filesystem::create_directories(std::filesystem::path(path.data()).parent_path());
    std::string error;
    EXPECT_TRUE(png_io::write(path.data(), png_io::Image(width, height), &error)) << error;
    handler(nullptr, &image);
}

// Installs the image request for its lifetime.
class OfferPictures {
public:
    explicit OfferPictures(bool instant) {
        asked().clear();
        shop::api::offer_images::testing::setImageRequest(instant ? answerAtOnce : keep);
    }
    ~OfferPictures() { shop::api::offer_images::testing::setImageRequest(nullptr); }
    OfferPictures(const OfferPictures&) = delete;
    OfferPictures& operator=(const OfferPictures&) = delete;

    // Every kept picture whose requester still waits arrives, or only those
    // whose address holds `part`.
    static void deliver(const std::string& part = "") {
        for (const Asked& each : asked())
            if (part.empty() || each.url.find(part) != std::string::npos)
                if (const auto handler = each.handler.lock())
                    answer(each.url, *handler);
    }

    // The kept pictures whose address holds `part` fail to download.
    static void fail(const std::string& part) {
        for (const Asked& each : asked())
            if (each.url.find(part) != std::string::npos)
                if (const auto handler = each.handler.lock())
                    (*handler)(nullptr, nullptr);
    }

private:
    struct Asked {
        std::string url;
        std::weak_ptr<shop::api::offer_images::Handler> handler;
    };
    static std::vector<Asked>& asked() {
        static std::vector<Asked> list;
        return list;
    }
    static void answer(const std::string& url, shop::api::offer_images::Handler& handler) {
        answerWithPicture(String(url.c_str()), handler, 4, 4);
    }
    static bool keep(const image_loader::ImageInfos& infos,
                     const std::shared_ptr<shop::api::offer_images::Handler>& handler) {
        asked().push_back({infos.getImageInfo()->getUrl().data(), handler});
        return true;
    }
    static bool answerAtOnce(const image_loader::ImageInfos& infos,
                             const std::shared_ptr<shop::api::offer_images::Handler>& handler) {
        answer(infos.getImageInfo()->getUrl().data(), *handler);
        return true;
    }
};

inline proto_vantor::OwnerEnterResponse ownerState(const std::string& text) {
    proto_vantor::OwnerEnterResponse state;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &state)) << text;
    return state;
}

// An offer of tab `tabId` with a background picture, `count` purchases of
// 10 gold for `product` and the given end; `extra` adds fields.
inline std::string offerText(const std::string& id, const std::string& tabId, int64_t end,
                             const std::string& extra = "", int count = 1, const std::string& product = "free") {
    return "offer_id: '" + id + "' shop_tab_id: '" + tabId + "' purchase_product_id: '" + product +
           "' available_count: " +
           std::to_string(count) + " end_timestamp: " + std::to_string(end) +
           " reward { reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD amount: 10 "
           "} } } content { localised_backgrounds { url: 'https://cdn.test/" +
           id + ".png' format: 'png' width: 4 height: 4 localization: 1 } } " + extra;
}

// Offers show once the context's tutorial is behind the player.
inline void passTutorial() {
    tutorial_logic::api::TutorialLogic* tutorial = tutorial_logic::api::TutorialLogic::get();
    ASSERT_NE(tutorial, nullptr);
    tutorial->setCompleted(true);
}

// A test-made logic loaded from the owner state `text`, its pictures there.
inline shop::api::ShopOffersLogic* loadOffersLogic(const std::string& text) {
    const OfferPictures pictures(true);
    shop::api::ShopOffersLogic* logic = shop::api::ShopOffersLogic::testing::create();
    logic->load(ownerState(text));
    return logic;
}

// An end no test's clock reaches.
inline constexpr int64_t kFarEnd = 4000000000;

// A limited-by-popup offer `id` running until kFarEnd.
inline std::string limitedState(const std::string& id) {
    return "offers { offers { " + offerText(id, "", kFarEnd, "offer_type: LIMITED_BY_POPUP") + " } }";
}

// One tab "t" holding the offers of `offerTexts`.
inline std::string tabState(const std::vector<std::string>& offerTexts) {
    std::string text = "offers { offers_tabs { tab_id: 't' } ";
    for (const std::string& offer : offerTexts)
        text += "offers { " + offer + " } ";
    return text + "}";
}

} // namespace shop_test
