// The base of every summon logic (units, commanders, equipment, medals,
// amplifiers): prices and pack counts, checks, and summons that spend and
// count at once before handing the request to the kind's own logic. Main
// thread only; the logic owns its free summons, offer and points.
#pragma once

#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Medal/Medal.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonApi/Summon/SummonByPoints.h"
#include "sources/CommonApi/Summon/SummonFree.h"
#include "sources/CommonApi/Summon/SummonOffer.h"
#include "sources/CommonApi/Units/Unit.h"

#include "TolmarEngine/native/core/plist/elements.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace gameAPI {

class BaseSummonLogic {
public:
    enum class PackSize : int {
        One = 0,
        Ten = 1,
    };

    // Check results; a kind's own check may answer other codes.
    static constexpr uint32_t kCheckOk = 0;
    static constexpr uint32_t kCheckNotEnough = 1;
    static constexpr uint32_t kCheckNoOffer = 3;
    // The dog-tag and summon-volume checks' answer to a bad argument.
    static constexpr uint32_t kCheckInvalid = 4;

    // What a summon brought, filled by the kind's logic from the answer; the
    // units are already in the player's inventory when the callback runs,
    // the commanders are copies of those added, in the answer's order.
    struct ResultInfo {
        std::vector<std::shared_ptr<Unit>> units;
        std::vector<Commander> commanders;
        // In the answer's order.
        std::vector<Medal::Info> medals;
        // In the answer's order.
        std::vector<Equip::Info> equips;
        // Amplifiers and emblems, one entry per received resource, unmerged.
        Resources resources;
    };
    using Callback = std::function<void(const ResultInfo&)>;

    BaseSummonLogic() = default;
    virtual ~BaseSummonLogic() = default;
    BaseSummonLogic(const BaseSummonLogic&) = delete;
    BaseSummonLogic& operator=(const BaseSummonLogic&) = delete;

    // "Units", "Commanders" ...: the start of the spend reasons.
    virtual const char* getName() const = 0;
    virtual resource::Type getPriceResource() const = 0;
    virtual resource::Type getFactionPriceResource() const = 0;
    // Per resource name, "1" and "10" prices; invalid when the kind has none.
    virtual plist::Elem getPricesConfig() const = 0;
    virtual Resources getPrice(bool byPriceResource, PackSize pack) const;
    // A pack of ten shrinks to what the player can pay in single items of the
    // kind's own resource (2..9), and stays 10 when that is fewer than two.
    virtual uint32_t getPackCount(PackSize pack) const;

    uint32_t checkSummon(bool byPriceResource, PackSize pack);
    bool summon(bool byPriceResource, PackSize pack, Callback callback);
    // The faction price resource owned, within 2..10; else 10.
    uint32_t getFactionSummonCount(PackSize pack) const;
    Resources getFactionSummonPrice(PackSize pack) const;
    uint32_t checkFactionSummon(PackSize pack);
    bool summonFaction(PackSize pack, Callback callback);
    uint32_t checkFreeSummon(uint32_t count);
    // Uses as many of the free summons as the kind's own check allows.
    bool summonFree(Callback callback);
    uint32_t checkSummonByPoints();
    bool summonByPoints(Callback callback);
    uint32_t checkSpecialOfferSummon();
    bool summonSpecialOffer(Callback callback);

    SummonFree& getSummonFree() { return mFree; }
    SummonSpecialOffer& getSpecialOffer() { return mSpecialOffer; }
    SummonByPoints& getSummonByPoints() { return mPoints; }

protected:
    // A pack of ten as the owned amount of `type` when that is 2..10, else
    // 10; a pack of one is 1; another size is reported and gives 0.
    static uint32_t getOwnedPackCount(resource::Type type, PackSize pack);
    // A summon whose request cannot leave must spend nothing.
    static bool canPostRequest();
    // The dog tags one summoned item costs: `rare` for tier 1, `epic` for
    // tier 3, the amount "dog_tags_count_for_summon" of `summonConfig` (60
    // when missing, reported); another tier is reported and costs (Num, 0).
    static ResourceInfo getDogTagsPrice(const plist::Elem& summonConfig, int tier, resource::Type rare,
                                        resource::Type epic);
    // Whether a dog-tag summon of `count` items may be asked: 1..1000, else
    // reported.
    static bool checkDogTagsCount(uint32_t count);
    // The price of one item must be 1..10000 dog tags (kCheckInvalid after a
    // report) and the owner must hold it `count` times (kCheckNotEnough).
    static uint32_t checkDogTagsAmount(const ResourceInfo& summonCost, uint32_t count);

    virtual uint32_t _checkSummon(bool, PackSize) { return kCheckOk; }
    virtual void _commonSummon(bool, uint32_t, Callback) {}
    virtual uint32_t _checkFactionSummon(PackSize) { return kCheckOk; }
    virtual void _factionalSummon(uint32_t, Callback) {}
    virtual uint32_t _checkFreeSummon(uint32_t) { return kCheckOk; }
    virtual void _freeSummon(uint32_t, Callback) {}
    virtual uint32_t _checkSummonByPoints() { return kCheckOk; }
    virtual void _summonByPoints(uint32_t, Callback) {}
    virtual uint32_t _checkSpecialOfferSummon() { return kCheckOk; }
    virtual void _specialOfferSummon(Callback) {}

private:
    void spend(const Resources& price, const char* way);

    SummonFree mFree;
    SummonSpecialOffer mSpecialOffer;
    SummonByPoints mPoints;
};

} // namespace gameAPI
