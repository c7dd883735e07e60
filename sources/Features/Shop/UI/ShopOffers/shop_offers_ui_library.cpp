#include "sources/Features/Shop/UI/ShopOffers/shop_offers_ui_library.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferChain.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferPersonal.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferRetention.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Features/Shop/UI/ShopByHard/IShopOffersUI.h"
#include "sources/Features/Shop/UI/ShopByHard/shop_offers_ui_library.h"
#include "sources/Features/Shop/UI/ShopByHardPopupParams.h"
#include "sources/Features/Shop/UI/ShopOffers/ShopOfferChainUI.h"
#include "sources/Features/Shop/UI/ShopOffers/ShopOfferPersonalUI.h"
#include "sources/Features/Shop/UI/ShopOffers/ShopOfferRetentionUI.h"
#include "sources/Features/Shop/UI/ShopOffers/ShopOfferUI.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <algorithm>
#include <string>
#include <vector>

namespace shop::ui::lib_offers {
namespace {

// The left strip leaves the premium shop's tab column free.
constexpr float kLeftInset = 215.0f;

UIElement* createCard(api::ShopOffer* offer, IShopOffersUI* owner, ShopOfferChainUI::ChainInfo& chain) {
    if (auto* step = dynamic_cast<api::ShopOfferChain*>(offer))
        return ShopOfferChainUI::createOfferItem(step, owner, chain);
    if (auto* retention = dynamic_cast<api::ShopOfferRetention*>(offer))
        return ShopOfferRetentionUI::createOfferItem(retention, owner);
    if (auto* personal = dynamic_cast<api::ShopOfferPersonal*>(offer))
        return ShopOfferPersonalUI::createOfferItem(personal, owner);
    return ShopOfferUI::createOfferItem(offer, owner);
}

void addCollectAllLine(UIElement* parent) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S15;
    style.shadow = true;
    style.shadowOffset = {0.0f, 2.0f};
    if (UIElement* text = ui_lib::text::createLocalized("IDS_SHOPS_CHAIN_OFFER_COLLECT_ALL", {800.0f, -1.0f},
                                                        style, {80.0f, -210.0f}, true))
        parent->addChild(text);
}

} // namespace

void createContent(UIElement* reference, UIElement* parent, IShopOffersUI* owner,
                   std::shared_ptr<api::ShopOffer> currentOffer, bool centred,
                   gameAPI::Feature::Type source) {
    if (!TOLMAR_SOFT_ASSERT(currentOffer) || !TOLMAR_SOFT_ASSERT(parent) || !TOLMAR_SOFT_ASSERT(owner))
        return;
    api::ShopOffersLogic* logic = api::ShopOffersLogic::get();
    const api::ShopOffersLogic::OfferList offers =
        logic ? logic->getOffers(currentOffer->getTab(), true, false) : api::ShopOffersLogic::OfferList();

    UIElement* scroller = ui_lib::scroller::create("OffersScroller", {10.0f, 10.0f}, {0.0f, 0.0f});
    if (centred) {
        scroller->setAlignAndAnchor(4, 4);
        scroller->setPos({0.0f, 15.0f}, true);
    } else {
        scroller->setAlignAndAnchor(3, 3);
        scroller->setPos({kLeftInset, 35.0f}, true);
    }
    parent->addChild(scroller);

    ShopOfferChainUI::ChainInfo chain = ShopOfferChainUI::getChainInfo(offers);
    if (chain.hasChain) {
        addCollectAllLine(parent);
        // The chain's current step: its first with purchases left.
        const auto step =
            std::find_if(offers.begin(), offers.end(), [](const std::shared_ptr<api::ShopOffer>& offer) {
                return offer->isChainOffer() && offer->getAvailableCount() != 0;
            });
        if (step != offers.end())
            currentOffer = *step;
    }

    UIPScroller* scroll = scroller->getProp<UIPScroller>();
    float x = 0.0f;
    float target = 0.0f;
    for (const std::shared_ptr<api::ShopOffer>& offer : offers) {
        UIElement* card = createCard(offer.get(), owner, chain);
        if (!card)
            continue;
        card->setPos({x, 0.0f}, true);
        scroll->addElement(card);
        if (offer == currentOffer)
            target = x;
        x += card->getSize().x;
    }
    scroll->updateContent();

    scroller->getProp<UIPScreenResizable>()->setCallback(
        [reference, centred](UIElement* strip) {
            const float content = strip->getProp<UIPScroller>()->getContainer()->getSize().x;
            // A reference narrower than the inset leaves no room, not a negative one.
            const float room =
                reference ? std::max(0.0f, reference->getSize().x - (centred ? 0.0f : kLeftInset)) : content;
            strip->setSize({std::min(content, room), centred ? 395.0f : 450.0f});
            // The content spans the strip's height, so that a card anchored
            // middle-left (a lone personal card) sits centred in the strip.
            UIElement* container = strip->getProp<UIPScroller>()->getContainer();
            container->setSize({container->getSize().x, strip->getSize().y});
        },
        true);

    reportShownOffers(scroller, owner, source);
    scroller->setEventHandler([scroller, owner, source](unsigned, unsigned code, uint64_t) {
        if (code == UIPScroller::Scrolled)
            reportShownOffers(scroller, owner, source);
        return true;
    });
    if (target != 0.0f)
        scroll->scrollTo({target, 0.0f});
}

void reportShownOffers(UIElement* scroller, IShopOffersUI* owner, gameAPI::Feature::Type source) {
    api::ShopOffersLogic* logic = api::ShopOffersLogic::get();
    UIPScroller* scroll = scroller ? scroller->findProp<UIPScroller>() : nullptr;
    if (!logic || !scroll || !scroll->getContainer() || !owner)
        return;
    const float offset = scroll->getOffset().x;
    const float width = scroller->getSize().x;
    api::ShopOffersLogic::OfferList shown;
    for (UIElement* card = scroll->getContainer()->getFirstChild(); card; card = card->getNext()) {
        const float x = card->getPos().x;
        if (x + card->getSize().x <= offset || x >= offset + width || card->getName().empty())
            continue;
        const std::shared_ptr<api::ShopOffer> offer = logic->findOffer(card->getName());
        if (!TOLMAR_SOFT_ASSERT(offer))
            continue;
        shown.push_back(offer);
    }
    if (!owner->_addShownOffers(shown))
        return;
    logic->markOffersSeen(ShopByHardPopupParams::isOffersPopupMode(), owner->isTabChangeFromPopup(), shown,
                          owner->getPopupId(), source);
    std::vector<std::string> products;
    for (const std::shared_ptr<api::ShopOffer>& offer : shown)
        products.push_back(offer->mProductId.data());
    game_analytics::logViewItemList("TempOffers", products);
}

void installStrip(bool installed) {
    setStripBuilder(installed ? &createContent : nullptr);
}

} // namespace shop::ui::lib_offers
