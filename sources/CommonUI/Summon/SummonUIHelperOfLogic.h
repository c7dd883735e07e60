// A summon kind backed by one summon logic: the base's slots of the free,
// points, special-offer, common and faction summons answered through that
// logic, with the prices, markers, badges and titles the kind names, and the
// summon faction of the units' logic that every such kind follows. The kind
// supplies the logic, what a summon's answer becomes, and its cards.
// Main thread only.
#pragma once

#include "sources/CommonUI/Summon/SummonUIHelperBase.h"

#include <cstdint>
#include <functional>

class SummonUIHelperOfLogic : public SummonUIHelperBase {
public:
    struct Kind {
        gameAPI::resource::Type priceResource;
        gameAPI::resource::Type factionPriceResource;
        // The markers of the common pack of one, of ten, then the faction ones.
        uint32_t firstPackPossibility;
        uint32_t freeSummonPossibility;
        const char* commonBadge;
        const char* offerBadge;
        // The feature's logic, which the free summon's countdown asks once
        // the helper is gone.
        gameAPI::BaseSummonLogic* (*featureLogic)();
        bool pointsSummon = false;
        // A common or faction summon leaves its price resource's number as
        // the last payment, in place of the base's tag.
        bool paymentByResource = false;
        // The unit summon's titles in place of the items'.
        bool unitTitles = false;
    };

    explicit SummonUIHelperOfLogic(const Kind& kind) : mKind(kind) {}

    gameAPI::Resources _getPriceResources() override;
    gameAPI::Unit::Faction _getCurrentFaction() override;
    uint32_t _getFreeSummonCount() override;
    uint32_t _getFreeSummonPossibility() override { return mKind.freeSummonPossibility; }
    uint32_t _checkFreeSummon() override;
    void _freeSummon() override;
    uint32_t _checkSummonByPoints() override;
    void _pointsSummon() override;
    gameAPI::SummonSpecialOffer& _getSpecialOffer() override;
    uint32_t _checkSpecialOfferSummon() override;
    void _specialOfferSummon() override;
    uint32_t _getPackCount(SummonType type, PackSize pack) override;
    gameAPI::resource::Type _getPriceResource(SummonType type) override;
    gameAPI::Resources _getPrice(SummonType type, PackSize pack, bool byPriceResource) override;
    uint32_t _getPackPossibility(SummonType type, PackSize pack) override;
    uint32_t _checkSummon(SummonType type, PackSize pack, bool byPriceResource) override;
    void _summon(SummonType type, PackSize pack, bool byPriceResource) override;
    std::function<unsigned int()> _getFreeSummonTimeCallback() const override;
    std::function<unsigned int()> _getChangeFactionTimeCallback() const override;
    const char* _getBadgeName(SummonType type) override;
    const char* _getTitle(SummonType type) override;

protected:
    // The logic the kind summons through; null: none.
    virtual gameAPI::BaseSummonLogic* _summonLogic() const = 0;
    // A summon's answer, while the helper stands; `sorted` for the special
    // offer's.
    virtual void _onSummoned(const gameAPI::BaseSummonLogic::ResultInfo& info, bool sorted) = 0;
    gameAPI::BaseSummonLogic::Callback _resultCallback(bool sorted);

private:
    const Kind mKind;
};
