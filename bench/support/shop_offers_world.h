// The game context with an entered war base and a shop owner state whose
// offer pictures arrived at once as 4 x 4 files (so the cards' materials
// load) and whose icons come from the bundle's sprites, past the tutorial.
// Main thread only; one at a time.
#pragma once

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/shop_owner_state.h"
#include "bench/support/war_base_world.h"
#include "platform/metal/png_image.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Shop/Api/Shop.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bench_support {

inline bool answerOfferPicture(const image_loader::ImageInfos& infos,
                               const std::shared_ptr<shop::api::offer_images::Handler>& handler) {
    const image_loader::ImageInfos::ImageInfo image(infos.getImageInfo()->getUrl(), 0, 4, 4, String(".png"));
    String path;
    if (file::getFullPath(file::stDocuments, image.getTextureName().data(), path)) {
        std::filesystem::create_directories(std::filesystem::path(path.data()).parent_path());
        std::string error;
        png_io::write(path.data(), png_io::Image(4, 4), &error);
    }
    (*handler)(nullptr, &image);
    return true;
}

struct ShopFeatureRegistered {
    ShopFeatureRegistered() { shop::api::Shop::registerFeature(); }
};

class ShopOffersWorld : ShopFeatureRegistered, public WarBaseWorld {
public:
    ShopOffersWorld(proto_vantor::OwnerEnterResponse owner, std::vector<std::string> atlases) {
        GSProtocol::testing::setServerTime(kShopNow);
        startWorld();
        startUi(std::move(atlases));
        for (proto_vantor::OffersTab& tab : *owner.mutable_offers()->mutable_offers_tabs())
            tab.clear_icon_url();
        for (proto_vantor::Offer& offer : *owner.mutable_offers()->mutable_offers())
            offer.mutable_content()->clear_icon_url();
        shop::api::offer_images::testing::setImageRequest(answerOfferPicture);
        enter(envelopeOf(owner.SerializeAsString(), int32_t(kShopNow)));
        shop::api::offer_images::testing::setImageRequest(nullptr);
        if (auto* tutorial = tutorial_logic::api::TutorialLogic::get())
            tutorial->setCompleted(true);
    }
    ~ShopOffersWorld() {
        page_manager::shutdown();
        gameAPI::context::stop();
        stopUi();
        shop::api::Shop::registerFeature(false);
    }
    // The first offer of the first tab that holds offers.
    std::shared_ptr<shop::api::ShopOffer> firstOffer() const {
        shop::api::ShopOffersLogic* logic = shop::api::ShopOffersLogic::get();
        if (!logic)
            return nullptr;
        for (const auto& tab : logic->getTabs(true))
            for (const auto& offer : logic->getOffers(tab, true, false))
                return offer;
        return nullptr;
    }
};

// The shop benchmarks' owner state, parsed.
inline proto_vantor::OwnerEnterResponse shopOwnerState() {
    proto_vantor::OwnerEnterResponse owner;
    const std::string bytes = shopOwnerStateBytes();
    owner.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
    return owner;
}

} // namespace bench_support
