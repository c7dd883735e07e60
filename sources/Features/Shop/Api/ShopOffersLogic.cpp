#include "sources/Features/Shop/Api/ShopOffersLogic.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/chain_offers.pb.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/personal_offers.pb.h"
#include "sources/Context/context.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOffer/ShopOfferContent.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferPersonal.h"
#include "sources/Features/Shop/Api/Logics/ShopOffers/ShopOfferRetention.h"
#include "sources/Features/Shop/Api/Logics/ShopSubscription.h"
#include "sources/Features/Shop/Api/Logics/shop_checks.h"
#include "sources/Features/Shop/Api/Shop.h"
#include "sources/Features/Shop/Api/shop_protocol.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"
#include "sources/Tools/time_tools.h"

#include <algorithm>
#include <string>
#include <utility>

namespace shop::api {
namespace shop_offers_logic {

constexpr const char* kSeenPrefix = "shop_temp.seen";
// The tab whose offers the shop never shows; their ids are told seen once
// every shown offer has been seen.
constexpr const char* kAdvertisingTab = "advertising_offer";
constexpr int kVyxGameplay = 3;
constexpr int64_t kDay = 86400;

std::unique_ptr<ShopOffersLogic>& instance() {
    static std::unique_ptr<ShopOffersLogic> logic;
    return logic;
}

// The game session of the last pushed offer; outlives every logic, so the
// push delay holds across owner enters of one session.
int gForcedOfferSession = 0;

plist::Elem configRoot(int index) {
    return plist::Elem(config::getNum() > index ? config::get(index) : nullptr);
}

// The saved name of an offer's seen mark; empty for an id that would nest or
// collide in the save, which then keeps no mark.
String seenName(const ShopOffer& offer) {
    return isSafeSavedNamePart(offer.mId) ? String("%s.%s", kSeenPrefix, offer.mId.data()) : String();
}

// Until the basic tutorial is behind the player only video-paid chain steps
// show, and only to players of the VYX rules. Taken once per question, as
// neither changes while one is answered.
class Withholding {
public:
    Withholding() : mTutorialPassed(tutorial_logic::api::isBasicTutorialPassed()) {
        const PlayerProfile* profile = PlayerProfile::getInstance();
        mVyx = profile && profile->getGameplayType() == kVyxGameplay;
    }
    // Equal for two takings that withhold the same offers.
    int key() const { return (mTutorialPassed ? 2 : 0) + (mVyx ? 1 : 0); }
    bool operator()(const ShopOffer& offer) const {
        if (mTutorialPassed)
            return false;
        return !(mVyx && offer.mProductId == ShopOffer::kAdvertising &&
                 dynamic_cast<const ShopOfferChain*>(&offer));
    }

private:
    bool mTutorialPassed = false;
    bool mVyx = false;
};

// Offers mostly come in their order already; those are left as they are.
template <class Offer> void sortByPriority(std::vector<std::shared_ptr<Offer>>& offers) {
    const auto before = [](const auto& a, const auto& b) { return a->mPriority < b->mPriority; };
    if (!std::is_sorted(offers.begin(), offers.end(), before))
        std::stable_sort(offers.begin(), offers.end(), before);
}

} // namespace shop_offers_logic

using namespace shop_offers_logic;

ShopOffersLogic* ShopOffersLogic::get() {
    if (ShopOffersLogic* made = instance().get())
        return made;
    Shop* shop = Shop::get();
    return shop ? &shop->getOffersLogic() : nullptr;
}

ShopOffersLogic::~ShopOffersLogic() {
    for (const std::shared_ptr<ShopOffersTab>& tab : mOffersTabs)
        for (const std::shared_ptr<ShopOffer>& offer : tab->getOffers())
            offer->detachFromShop();
    for (const std::shared_ptr<ShopOfferLimitedByPopup>& offer : mLimitedOffers)
        offer->detachFromShop();
    for (const std::shared_ptr<ShopOfferNoAds>& offer : mNoAdsOffers)
        offer->detachFromShop();
}

// Loading

bool ShopOffersLogic::load(const proto_vantor::OwnerEnterResponse& response) {
    const proto_vantor::PlayerOffers& offers = response.offers();
    for (const proto_vantor::OffersTab& tabInfo : offers.offers_tabs()) {
        auto tab = std::make_shared<ShopOffersTab>();
        tab->load(tabInfo);
        mOffersTabs.push_back(std::move(tab));
    }
    for (const proto_vantor::Offer& offer : offers.offers())
        _addOffer(offer);
    loadPersonalOffers(response.personal_offers().personal_offers());
    _loadChains(response);
    _loadSeenMarks();
    return true;
}

void ShopOffersLogic::_addOffer(const proto_vantor::Offer& offerInfo) {
    if (findOffer(String(offerInfo.offer_id().c_str())))
        return;
    switch (offerInfo.offer_type()) {
    case proto_vantor::OfferType::LIMITED_BY_POPUP: {
        auto offer = std::make_shared<ShopOfferLimitedByPopup>();
        if (offer->load(offerInfo))
            mLimitedOffers.push_back(std::move(offer));
        return;
    }
    case proto_vantor::OfferType::PREBATTLE_OFFER: {
        auto offer = std::make_shared<ShopOfferNoAds>();
        if (offer->load(offerInfo))
            mNoAdsOffers.push_back(std::move(offer));
        return;
    }
    case proto_vantor::OfferType::RETENTION_OFFER: {
        auto offer = std::make_shared<ShopOfferRetention>();
        if (offer->load(offerInfo))
            _hangInTab(offer);
        return;
    }
    default: {
        auto offer = std::make_shared<ShopOffer>();
        if (offer->load(offerInfo))
            _hangInTab(offer);
        return;
    }
    }
}

void ShopOffersLogic::loadPersonalOffers(
    const google::protobuf::RepeatedPtrField<proto_vantor::PersonalOffer>& offers) {
    for (const proto_vantor::PersonalOffer& info : offers) {
        if (findOffer(String(info.offer().offer_id().c_str())))
            continue;
        auto offer = std::make_shared<ShopOfferPersonal>();
        if (offer->load(info))
            _hangInTab(offer);
    }
    _linkCompanions(offers);
}

void ShopOffersLogic::_linkCompanions(
    const google::protobuf::RepeatedPtrField<proto_vantor::PersonalOffer>& offers) {
    for (const proto_vantor::PersonalOffer& info : offers) {
        const std::shared_ptr<ShopOffer> offer = findOffer(String(info.offer().offer_id().c_str()));
        if (!TOLMAR_SOFT_ASSERT(offer != nullptr))
            continue;
        auto* personal = dynamic_cast<ShopOfferPersonal*>(offer.get());
        if (!personal || !personal->mHasCompanion ||
            personal->mCompanionType != ShopOfferPersonal::CompanionType::None)
            continue;
        const std::shared_ptr<ShopOfferPersonal> personalOfferCompanionPtr =
            std::dynamic_pointer_cast<ShopOfferPersonal>(findOffer(personal->mCompanionOfferId));
        if (!TOLMAR_SOFT_ASSERT(personalOfferCompanionPtr != nullptr))
            continue;
        personalOfferCompanionPtr->setCompanionOfferId(personal->mId);
        personal->setCompanionType(personalOfferCompanionPtr->mCompanionType);
    }
}

void ShopOffersLogic::_loadChains(const proto_vantor::OwnerEnterResponse& response) {
    for (const proto_vantor::PlayerOffersChain& chain : response.offer_chains().chains()) {
        auto info = std::make_shared<ShopOfferChain::ChainInfo>();
        info->init(chain.offers_chain_id().c_str(), chain.ad_watch_cooldown(), chain.ad_watch_count(),
                   chain.ad_last_watch_timestamp(), chain.ad_max_watch_count(), chain.ad_watch_delay(),
                   chain.actual_ad_last_watch_timestamp());
        for (const proto_vantor::Offer& step : chain.offers()) {
            if (findOffer(String(step.offer_id().c_str())))
                continue;
            auto offer = std::make_shared<ShopOfferChain>();
            if (offer->load(step, chain.offers_tab().tab_id().c_str(), chain.start_timestamp(),
                            chain.end_timestamp(), info))
                _hangInTab(offer);
        }
    }
}

bool ShopOffersLogic::_hangInTab(const std::shared_ptr<ShopOffer>& offer) {
    if (offer->mTabIDBackend == kAdvertisingTab) {
        if (_isAdvertisingIdKept(offer->mId))
            return true;
        const auto* step = dynamic_cast<const ShopOfferChain*>(offer.get());
        if (!step || !step->getChainInfo()) {
            mAdvertisingOfferIds.push_back(offer->mId);
            return true;
        }
        const String& chainId = step->getChainInfo()->mChainId;
        auto chain = std::find_if(mAdvertisingChains.begin(), mAdvertisingChains.end(),
                                  [&](const AdvertisingChain& kept) { return kept.chainId == chainId; });
        if (chain == mAdvertisingChains.end())
            chain = mAdvertisingChains.insert(mAdvertisingChains.end(), AdvertisingChain{chainId, {}});
        chain->offerIds.push_back(offer->mId);
        return true;
    }
    const std::shared_ptr<ShopOffersTab> tab = findTabById(offer->mTabIDBackend);
    if (!TOLMAR_SOFT_ASSERT(tab))
        return false;
    offer->setTab(tab);
    tab->addOffer(offer);
    ++mOffersRevision;
    if (const auto* retention = dynamic_cast<const ShopOfferRetention*>(offer.get());
        retention && retention->getReward().isCollected())
        tab->setPriority(ShopOfferRetention::kStartedTabPriority);
    return true;
}

bool ShopOffersLogic::_isAdvertisingIdKept(const String& offerId) const {
    if (std::find(mAdvertisingOfferIds.begin(), mAdvertisingOfferIds.end(), offerId) !=
        mAdvertisingOfferIds.end())
        return true;
    return std::any_of(
        mAdvertisingChains.begin(), mAdvertisingChains.end(), [&](const AdvertisingChain& chain) {
            return std::find(chain.offerIds.begin(), chain.offerIds.end(), offerId) != chain.offerIds.end();
        });
}

void ShopOffersLogic::_loadSeenMarks() {
    const Shop* shop = Shop::get();
    if (!shop)
        return;
    for (const std::shared_ptr<ShopOffersTab>& tab : mOffersTabs)
        for (const std::shared_ptr<ShopOffer>& offer : tab->getOffers()) {
            const String name = seenName(*offer);
            if (!name.empty() && shop->getSavedData(name.data()).getInt64(0) == offer->mEndTime)
                offer->setSeenLocally(true);
        }
}

void ShopOffersLogic::checkHqLevelOffers() {
    for (const std::shared_ptr<ShopOffersTab>& tab : mOffersTabs)
        for (const std::shared_ptr<ShopOffer>& offer : tab->getOffers())
            offer->checkHqLevelReward();
}

// Lookups

std::shared_ptr<ShopOffer> ShopOffersLogic::findOffer(const String& offerId) const {
    for (const std::shared_ptr<ShopOffersTab>& tab : mOffersTabs)
        for (const std::shared_ptr<ShopOffer>& offer : tab->getOffers())
            if (offer->mId == offerId)
                return offer;
    return nullptr;
}

std::shared_ptr<ShopOffersTab> ShopOffersLogic::findTab(uint32_t tabUID) const {
    constexpr uint32_t UID_INVALID = ShopOffersTab::UID_INVALID;
    const auto it = std::find_if(mOffersTabs.begin(), mOffersTabs.end(),
                                 [tabUID](const auto& tab) { return tab->getUID() == tabUID; });
    if (!SHOP_CHECK(tabUID == UID_INVALID || it != mOffersTabs.end()) || it == mOffersTabs.end())
        return nullptr;
    return *it;
}

std::shared_ptr<ShopOffersTab> ShopOffersLogic::findTabById(const String& tabId) const {
    const auto it = std::find_if(mOffersTabs.begin(), mOffersTabs.end(),
                                 [&tabId](const auto& tab) { return tab->getId() == tabId; });
    if (!SHOP_CHECK(it != mOffersTabs.end()))
        return nullptr;
    return *it;
}

// Listing

struct ShopOffersLogic::Listing {
    Withholding isWithheld;
    int64_t now = api_tools::getServerTime();
    int language = localization::getLanguage();
};

// Asked by every listing; answered again only once a content, an offer, the
// language or the withholding changed.
bool ShopOffersLogic::_areContentsReady(const Listing& listing) const {
    const Readiness key{ShopOfferContent::revision(), mOffersRevision, listing.language,
                        listing.isWithheld.key(), false};
    if (key.contents == mReadiness.contents && key.offers == mReadiness.offers &&
        key.language == mReadiness.language && key.withholding == mReadiness.withholding)
        return mReadiness.ready;
    const auto allReady = [this, &listing] {
        for (const std::shared_ptr<ShopOffersTab>& tab : mOffersTabs)
            for (const std::shared_ptr<ShopOffer>& offer : tab->getOffers())
                if (!listing.isWithheld(*offer) && !offer->isContentReady())
                    return false;
        return true;
    };
    mReadiness = key;
    mReadiness.ready = allReady();
    return mReadiness.ready;
}

void ShopOffersLogic::_collectTabOffers(const std::shared_ptr<ShopOffersTab>& tab, bool check, bool second,
                                        const Listing& listing, OfferList& out) {
    if (!SHOP_CHECK(tab))
        return;
    int boughtSteps = 0;
    const size_t first = out.size();
    for (const std::shared_ptr<ShopOffer>& offer : tab->getOffers()) {
        if (listing.isWithheld(*offer))
            continue;
        if (offer->isAvailableAt(check, second, &boughtSteps, listing.now)) {
            out.push_back(offer);
        } else if (dynamic_cast<const ShopOfferChain*>(offer.get())) {
            // A chain with a step that cannot show is not shown at all.
            out.resize(first);
            return;
        }
    }
    // Nor is a chain of bought steps only.
    if (out.size() - first == static_cast<size_t>(boughtSteps))
        out.resize(first);
}

ShopOffersLogic::OfferList ShopOffersLogic::_listOffers(const std::shared_ptr<ShopOffersTab>& tab, bool check,
                                                        bool second) {
    OfferList offers;
    const Listing listing;
    if (!_areContentsReady(listing))
        return offers;
    if (tab) {
        _collectTabOffers(tab, check, second, listing, offers);
        return offers;
    }
    size_t count = 0;
    for (const std::shared_ptr<ShopOffersTab>& each : mOffersTabs)
        count += each->getOffers().size();
    offers.reserve(count);
    for (const std::shared_ptr<ShopOffersTab>& each : mOffersTabs)
        _collectTabOffers(each, check, second, listing, offers);
    return offers;
}

ShopOffersLogic::OfferList ShopOffersLogic::getOffers(const std::shared_ptr<ShopOffersTab>& tab, bool check,
                                                      bool second) {
    OfferList offers = _listOffers(tab, check, second);
    sortByPriority(offers);
    return offers;
}

std::vector<std::shared_ptr<ShopOfferChain::ChainInfo>> ShopOffersLogic::getOfferChains(int check) {
    std::vector<std::shared_ptr<ShopOfferChain::ChainInfo>> chains;
    for (const std::shared_ptr<ShopOffer>& offer : getOffers(nullptr, check != 0, false))
        if (const auto* step = dynamic_cast<const ShopOfferChain*>(offer.get()))
            if (step->getChainInfo() &&
                std::find(chains.begin(), chains.end(), step->getChainInfo()) == chains.end())
                chains.push_back(step->getChainInfo());
    return chains;
}

ShopOffersLogic::OfferList
ShopOffersLogic::getChainOffers(const std::shared_ptr<ShopOfferChain::ChainInfo>& chain, int check,
                                int second) {
    OfferList steps = getOffers(nullptr, check != 0, second != 0);
    std::erase_if(steps, [&chain](const std::shared_ptr<ShopOffer>& offer) {
        const auto* step = dynamic_cast<const ShopOfferChain*>(offer.get());
        return !step || step->getChainInfo() != chain;
    });
    return steps;
}

// The tabs with offers to show, by priority; tabs of one priority in the
// order their first offers take in getOffers' list: by their best offer
// priority, then as the tabs are kept.
ShopOffersLogic::TabList ShopOffersLogic::getTabs(bool check) {
    struct Entry {
        std::shared_ptr<ShopOffersTab> tab;
        uint32_t bestOffer;
    };
    std::vector<Entry> entries;
    const Listing listing;
    if (_areContentsReady(listing)) {
        OfferList listed;
        for (const std::shared_ptr<ShopOffersTab>& tab : mOffersTabs) {
            listed.clear();
            _collectTabOffers(tab, check, false, listing, listed);
            if (listed.empty())
                continue;
            uint32_t best = listed.front()->mPriority;
            for (const std::shared_ptr<ShopOffer>& offer : listed)
                best = std::min(best, offer->mPriority);
            entries.push_back({tab, best});
        }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.tab->getPriority() != b.tab->getPriority() ? a.tab->getPriority() < b.tab->getPriority()
                                                            : a.bestOffer < b.bestOffer;
    });
    TabList tabs;
    tabs.reserve(entries.size());
    for (Entry& entry : entries)
        tabs.push_back(std::move(entry.tab));
    return tabs;
}

std::vector<std::shared_ptr<ShopOfferLimitedByPopup>> ShopOffersLogic::getLimitedByPopupOffers() const {
    std::vector<std::shared_ptr<ShopOfferLimitedByPopup>> offers;
    const Withholding isWithheld;
    for (const std::shared_ptr<ShopOfferLimitedByPopup>& offer : mLimitedOffers)
        if (!isWithheld(*offer) && offer->canShow())
            offers.push_back(offer);
    sortByPriority(offers);
    return offers;
}

std::vector<std::shared_ptr<ShopOfferNoAds>> ShopOffersLogic::getNoAdsOffers(bool forBattle) const {
    std::vector<std::shared_ptr<ShopOfferNoAds>> offers;
    bool isPayer = false;
    video_ads::api::VideoAds* ads = video_ads::api::VideoAds::get();
    if (ads && ads->getForceAdsLogic().isDisabled(isPayer))
        return offers;
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (profile && profile->getAccount().isBuyer())
        return offers;
    for (const std::shared_ptr<ShopOfferNoAds>& offer : mNoAdsOffers)
        if (offer->canShow() && (!forBattle || ShopOfferNoAds::isMissionAllowed()))
            offers.push_back(offer);
    sortByPriority(offers);
    return offers;
}

// Seen marks

void ShopOffersLogic::markOffersSeen(bool record, bool isTabChangeFromPopup, const OfferList& offers,
                                     const String& popupId, gameAPI::Feature::Type source) {
    if (!(popupId == mCurrentPopupId))
        mSeenInPopup.clear();
    mCurrentPopupId = popupId;
    String chainId;
    for (const std::shared_ptr<ShopOffer>& offer : offers) {
        const auto* chain = dynamic_cast<const ShopOfferChain*>(offer.get());
        if (!chain) {
            offer->setSeen(true);
            continue;
        }
        if (const std::shared_ptr<ShopOffersTab> tab = offer->getTab())
            for (const std::shared_ptr<ShopOffer>& step : tab->getOffers())
                step->setSeen(true);
        if (chain->getChainInfo())
            chainId = chain->getChainInfo()->mChainId;
        break;
    }
    mSeenInPopup.insert(mSeenInPopup.end(), offers.begin(), offers.end());
    _saveSeenMarks(offers);
    std::vector<String> ids;
    ids.reserve(offers.size());
    for (const std::shared_ptr<ShopOffer>& offer : offers)
        ids.push_back(offer->mId);
    protocol::action_playerSeeOffers(ids, record, isTabChangeFromPopup, popupId, chainId, source);
    checkAllSeen();
}

void ShopOffersLogic::_saveSeenMarks(const OfferList& offers) {
    if (std::all_of(offers.begin(), offers.end(), [](const auto& offer) { return offer->mIsSeenLocally; }))
        return;
    Shop* shop = Shop::get();
    for (const std::shared_ptr<ShopOffer>& offer : offers) {
        offer->setSeenLocally(true);
        const String name = seenName(*offer);
        if (shop && !name.empty())
            shop->setSavedData(offer->mEndTime, name.data());
    }
}

void ShopOffersLogic::checkAllSeen() {
    // A subscriptions' popup that has nothing to show is never waited for.
    ShopSubscription* subscriptions = ShopSubscription::get();
    if (subscriptions && subscriptions->isReady() && subscriptions->isOnOffer() && !subscriptions->mPopupSeen)
        return;
    for (const std::shared_ptr<ShopOffersTab>& tab : mOffersTabs)
        for (const std::shared_ptr<ShopOffer>& offer : tab->getOffers())
            if (!offer->mIsSeen)
                return;
    for (const std::shared_ptr<ShopOfferLimitedByPopup>& offer : mLimitedOffers)
        if (!offer->mIsRemoved && !offer->mIsSeen)
            return;
    _reportAdvertisingOffers();
    for (const std::shared_ptr<ShopOffersTab>& tab : mOffersTabs)
        for (const std::shared_ptr<ShopOffer>& offer : tab->getOffers())
            offer->setSeen(false);
    for (const std::shared_ptr<ShopOfferLimitedByPopup>& offer : mLimitedOffers)
        offer->setSeen(false);
    if (subscriptions)
        subscriptions->setPopupSeen(false);
}

// Told outside any popup, from no feature.
void ShopOffersLogic::_reportAdvertisingOffers() const {
    constexpr auto kNoSource = gameAPI::Feature::Type::Num;
    if (!mAdvertisingOfferIds.empty())
        protocol::action_playerSeeOffers(mAdvertisingOfferIds, true, false, String(), String(), kNoSource);
    for (const AdvertisingChain& chain : mAdvertisingChains)
        if (!chain.offerIds.empty())
            protocol::action_playerSeeOffers(chain.offerIds, true, false, String(), chain.chainId, kNoSource);
}

// Notifications

bool ShopOffersLogic::hasUnseenOffers(uint32_t tabUID) {
    const OfferList offers = getOffers(findTab(tabUID), true, false);
    return std::any_of(offers.begin(), offers.end(), [](const auto& offer) { return !offer->mIsSeenLocally; });
}

bool ShopOffersLogic::hasRetentionRewardReady(uint32_t tabUID) {
    const std::shared_ptr<ShopOffersTab> tab = findTab(tabUID);
    if (!tab)
        return false;
    const int64_t today = api_tools::getServerTime() / kDay;
    for (const std::shared_ptr<ShopOffer>& offer : getOffers(tab, true, false)) {
        const auto* retention = dynamic_cast<const ShopOfferRetention*>(offer.get());
        if (!retention || !retention->getReward().isCollected() || retention->isLastStepCollected())
            continue;
        const int64_t day = retention->getNextRewardDay();
        if (day > 0 && day <= today)
            return true;
    }
    return false;
}

// Pushing

bool ShopOffersLogic::selectForcedOffer(OfferList& out, bool* showSubscription, bool limitedByPopup, bool,
                                        bool respectDelay) {
    const ShopSubscription* subscriptions = ShopSubscription::get();
    const bool popupSeen = !subscriptions || subscriptions->mPopupSeen;
    const int popupPriority = subscriptions ? subscriptions->mPopupPriority : 0;
    const bool ready = subscriptions && subscriptions->isReady();
    // Wait for the subscriptions' pictures.
    if (subscriptions && ShopSubscription::isFeatureAvailable() && !ready)
        return false;
    if (respectDelay && gForcedOfferSession == gameAPI::context::getSessionNumber()) {
        const char* delay =
            configRoot(kGameConfig).getElem("forced_offer").getElem("delay").getString("5m");
        if (api_tools::getServerTime() < mLastForcedOfferTime + tools::parseTimeIntervalSec(delay))
            return false;
    }
    OfferList offers;
    if (limitedByPopup) {
        const auto limited = getLimitedByPopupOffers();
        offers.assign(limited.begin(), limited.end());
    } else {
        offers = _listOffers(nullptr, true, false);
    }
    // By seen priority, then as listed: by priority, then in the tabs' order.
    std::stable_sort(offers.begin(), offers.end(), [](const auto& a, const auto& b) {
        return a->mSeenPriority != b->mSeenPriority ? a->mSeenPriority < b->mSeenPriority
                                                    : a->mPriority < b->mPriority;
    });
    // Without a subscription on sale the popup would open on an empty tab.
    const bool subscriptionFirst = !popupSeen && showSubscription && ready && subscriptions->isOnOffer();
    for (const std::shared_ptr<ShopOffer>& offer : offers) {
        if (subscriptionFirst && static_cast<uint32_t>(popupPriority) < offer->mSeenPriority) {
            *showSubscription = true;
            return true;
        }
        if (limitedByPopup || !offer->mIsSeen) {
            out.push_back(offer);
            return true;
        }
    }
    if (offers.empty() && subscriptionFirst) {
        *showSubscription = true;
        return true;
    }
    return false;
}

void ShopOffersLogic::rememberForcedOffer() {
    gForcedOfferSession = gameAPI::context::getSessionNumber();
    mLastForcedOfferTime = api_tools::getServerTime();
}

// Pictures and settings

void ShopOffersLogic::releaseBackgrounds() {
    for (const std::shared_ptr<ShopOffersTab>& tab : mOffersTabs)
        for (const std::shared_ptr<ShopOffer>& offer : tab->getOffers())
            offer->releaseBackgrounds();
}

float ShopOffersLogic::getTimeForShowOfferInHud() {
    return configRoot(kShopMainConfig).getElem("time_for_show_offer_in_hud").getFloat(5.0f);
}

ShopOffersLogic* ShopOffersLogic::testing::create() {
    instance() = std::make_unique<ShopOffersLogic>();
    gForcedOfferSession = 0;
    return get();
}

void ShopOffersLogic::testing::remove() {
    instance().reset();
    gForcedOfferSession = 0;
}

} // namespace shop::api
