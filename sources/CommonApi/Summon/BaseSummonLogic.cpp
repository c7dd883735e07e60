#include "sources/CommonApi/Summon/BaseSummonLogic.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/context.h"
#include "sources/Profile/PlayerProfile.h"

#include <string>

namespace gameAPI {
namespace base_summon {

constexpr uint32_t kPackOfTen = 10;
constexpr int64_t kDefaultDogTagsPerItem = 60;

bool isValidPack(BaseSummonLogic::PackSize pack) {
    return VANTOR_CHECK_ENUM(PackSize, pack, 2);
}

uint64_t owned(resource::Type type) {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    return profile ? profile->getResourceAmount(type) : 0;
}

bool covered(const Resources& price) {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    return profile && PlayerProfile::getResources().hasEnough(price, false);
}

uint64_t entryAmount(const plist::Elem& entry, const char* key) {
    return static_cast<uint64_t>(std::max(entry.getElem(key).getInt64(0), int64_t{0}));
}

} // namespace base_summon

Resources BaseSummonLogic::getPrice(bool byPriceResource, PackSize pack) const {
    if (!base_summon::isValidPack(pack))
        return {};
    const uint32_t count = getPackCount(pack);
    const plist::Elem prices = getPricesConfig();
    if (!prices.isValid())
        return {};
    const resource::Type type = byPriceResource ? getPriceResource() : resource::Type::Gold;
    if (static_cast<int>(type) < 0 || type >= resource::Type::Num)
        return {};
    const plist::Elem entry = prices.getElem(resource::typeToString(type));
    const uint64_t amount = count == base_summon::kPackOfTen ? base_summon::entryAmount(entry, "10")
                                                             : base_summon::entryAmount(entry, "1") * count;
    return Resources{{type, amount}};
}

uint32_t BaseSummonLogic::getPackCount(PackSize pack) const {
    if (!base_summon::isValidPack(pack))
        return 0;
    if (pack == PackSize::One)
        return 1;
    const plist::Elem pricesElem = getPricesConfig();
    if (!VANTOR_CHECK(pricesElem.isValid()))
        return 0;
    const resource::Type type = getPriceResource();
    const uint64_t owned = base_summon::owned(type);
    const plist::Elem entry = pricesElem.getElem(resource::typeToString(type));
    if (base_summon::entryAmount(entry, "10") < owned)
        return base_summon::kPackOfTen;
    const uint64_t pricePack1 = base_summon::entryAmount(entry, "1");
    if (!VANTOR_CHECK(pricePack1 > 0))
        return 0;
    const uint64_t singles = owned / pricePack1;
    // A pack never grows past ten, whatever the configured prices.
    return singles >= 2 ? static_cast<uint32_t>(std::min<uint64_t>(singles, base_summon::kPackOfTen))
                        : base_summon::kPackOfTen;
}

uint32_t BaseSummonLogic::checkSummon(bool byPriceResource, PackSize pack) {
    const Resources price = getPrice(byPriceResource, pack);
    if (price.size() == 0 || !base_summon::covered(price))
        return kCheckNotEnough;
    return _checkSummon(byPriceResource, pack);
}

bool BaseSummonLogic::summon(bool byPriceResource, PackSize pack, Callback callback) {
    if (checkSummon(byPriceResource, pack) != kCheckOk)
        return false;
    const Resources price = getPrice(byPriceResource, pack);
    const uint32_t count = getPackCount(pack);
    mPoints.addPoints(count);
    spend(price, "Summon");
    if (pack == PackSize::Ten && !byPriceResource)
        mSpecialOffer.tryStart(SummonSpecialOffer::Type::ForOldPlayers);
    _commonSummon(byPriceResource, count, std::move(callback));
    return true;
}

uint32_t BaseSummonLogic::getOwnedPackCount(resource::Type type, PackSize pack) {
    if (!base_summon::isValidPack(pack))
        return 0;
    if (pack == PackSize::One)
        return 1;
    const uint64_t owned = base_summon::owned(type);
    return owned >= 2 && owned <= base_summon::kPackOfTen ? static_cast<uint32_t>(owned)
                                                          : base_summon::kPackOfTen;
}

bool BaseSummonLogic::canPostRequest() {
    return context::isReady() && protocol::isSessionActive();
}

ResourceInfo BaseSummonLogic::getDogTagsPrice(const plist::Elem& summonConfig, int tier, resource::Type rare,
                                              resource::Type epic) {
    const plist::Elem elem = summonConfig.getElem("dog_tags_count_for_summon");
    TOLMAR_SOFT_ASSERT(elem.isValid());
    const auto amount =
        static_cast<uint64_t>(std::max<int64_t>(elem.getInt64(base_summon::kDefaultDogTagsPerItem), 0));
    switch (tier) {
    case 1:
        return {rare, amount};
    case 3:
        return {epic, amount};
    default:
        TOLMAR_SOFT_ASSERT(!"Invalid dog tag type!");
        return {resource::Type::Num, 0};
    }
}

bool BaseSummonLogic::checkDogTagsCount(uint32_t count) {
    return VANTOR_CHECK_NOT_BELOW(count, 1) && VANTOR_CHECK_NOT_ABOVE(count, 1000);
}

uint32_t BaseSummonLogic::checkDogTagsAmount(const ResourceInfo& summonCost, uint32_t count) {
    if (!VANTOR_CHECK_NOT_BELOW(summonCost.amount, 1) || !VANTOR_CHECK_NOT_ABOVE(summonCost.amount, 10000))
        return kCheckInvalid;
    return base_summon::owned(summonCost.type) < summonCost.amount * count ? kCheckNotEnough : kCheckOk;
}

uint32_t BaseSummonLogic::getFactionSummonCount(PackSize pack) const {
    return getOwnedPackCount(getFactionPriceResource(), pack);
}

Resources BaseSummonLogic::getFactionSummonPrice(PackSize pack) const {
    const uint32_t count = getFactionSummonCount(pack);
    if (count == 0)
        return {};
    return Resources{{getFactionPriceResource(), count}};
}

uint32_t BaseSummonLogic::checkFactionSummon(PackSize pack) {
    const Resources price = getFactionSummonPrice(pack);
    if (price.size() == 0 || !base_summon::covered(price))
        return kCheckNotEnough;
    return _checkFactionSummon(pack);
}

bool BaseSummonLogic::summonFaction(PackSize pack, Callback callback) {
    if (checkFactionSummon(pack) != kCheckOk)
        return false;
    const Resources price = getFactionSummonPrice(pack);
    const uint32_t count = getFactionSummonCount(pack);
    mPoints.addPoints(count);
    spend(price, "SummonFaction");
    _factionalSummon(count, std::move(callback));
    return true;
}

uint32_t BaseSummonLogic::checkFreeSummon(uint32_t count) {
    if (mFree.getAvailableCount() < count)
        return kCheckNotEnough;
    return _checkFreeSummon(count);
}

bool BaseSummonLogic::summonFree(Callback callback) {
    for (uint32_t count = mFree.getAvailableCount(); count > 0; --count) {
        if (mFree.getAvailableCount() >= count && _checkFreeSummon(count) == kCheckOk) {
            mFree.use(count);
            mPoints.addPoints(count);
            _freeSummon(count, std::move(callback));
            return true;
        }
    }
    return false;
}

uint32_t BaseSummonLogic::checkSummonByPoints() {
    if (!mPoints.canSummon(1))
        return kCheckNotEnough;
    return _checkSummonByPoints();
}

bool BaseSummonLogic::summonByPoints(Callback callback) {
    if (checkSummonByPoints() != kCheckOk)
        return false;
    const uint32_t count = mPoints.getAvailableSummons();
    if (count == 0 || !mPoints.canSummon(count))
        return false;
    mPoints.spend(count);
    _summonByPoints(count, std::move(callback));
    return true;
}

uint32_t BaseSummonLogic::checkSpecialOfferSummon() {
    if (!mSpecialOffer.isActive())
        return kCheckNoOffer;
    if (!base_summon::covered(mSpecialOffer.getPrice()))
        return kCheckNotEnough;
    return _checkSpecialOfferSummon();
}

bool BaseSummonLogic::summonSpecialOffer(Callback callback) {
    if (checkSpecialOfferSummon() != kCheckOk)
        return false;
    spend(mSpecialOffer.getPrice(), "SpecialOfferSummon");
    mPoints.addPoints(mSpecialOffer.getEntityCount());
    mSpecialOffer.close();
    _specialOfferSummon(std::move(callback));
    return true;
}

void BaseSummonLogic::spend(const Resources& price, const char* way) {
    const std::string reason = std::string(getName()) + way;
    if (PlayerProfile* profile = PlayerProfile::getInstance())
        profile->spendResources(price, reason.c_str());
}

} // namespace gameAPI
