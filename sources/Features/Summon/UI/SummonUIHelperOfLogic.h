// A summon kind backed by one summon logic: the base's slots of the free,
// points, special-offer, common and faction summons answered through that
// logic, with the prices, markers, badges and titles the kind names, and the
// summon faction of the units' logic that every such kind follows. The kind
// supplies the logic, what a summon's answer becomes, and its cards.
// Main thread only.
#pragma once

#include "sources/CommonApi/Summon/summon_config.h"
#include "sources/Features/Summon/UI/SummonUIHelperBase.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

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

    using InfoRows = std::vector<std::pair<UIElement*, float>>;

    // Reports and answers false outside the result's `count` cards.
    static bool _isCardIndex(uint32_t index, size_t count);
    // The positive chances of the feature's summon config entry `key` (tier
    // names to chances), the first ten, by tier from the lowest; an unknown
    // tier name is skipped with `dropUnknown`, else kept as Tier::Num.
    template <class Item>
    static std::vector<std::pair<typename Item::Tier, double>>
    _tierChances(gameAPI::Feature::Type feature, const char* key, bool dropUnknown = false);
    // One row a chance, each given as its share of their sum in percent.
    template <class Tier, class MakeRow>
    static void _appendChanceRows(InfoRows& rows, const std::vector<std::pair<Tier, double>>& chances,
                                  MakeRow makeRow, float gap);

    // The header's panel around the points bar `bar`, aligned top left to
    // the `anchor` of its parent; a tap on it calls `onTap`.
    static UIElement* _createPointsHeader(UIElement* bar, unsigned anchor, std::function<void()> onTap);
    // The header's "PointsBar" under `parent` shows the logic's points, and
    // while a points summon is ready the kind's bar effect loops on it.
    void _recreatePointsHeader(UIElement* parent, bool animate, const char* effectsGroup,
                               const char* barEffect, void (*registerBarEffect)());
    // The header tap: `showHint` while points are short, else a shown
    // result's hidden cards first, then a points summon.
    void _onPointsHeaderTap(bool resultShown, const std::function<void()>& showHint);
    // The points hint: `content` under `title` with one OK button.
    static void _showPointsHint(int headerKind, const char* title, UIElement* content, int okColor,
                                const char* okCaption);

private:
    const Kind mKind;
};

// The one helper of a kind `Helper` (a friend of it, with its kind as
// `kFeatureType`): made on first use, forgotten when deleted.
template <class Helper> class SummonUIHelperOfLogicKind : public SummonUIHelperOfLogic {
public:
    static Helper* getInstance() {
        if (!sInstance)
            sInstance = new Helper();
        return sInstance;
    }
    // Makes the helper its kind's; called by the game root at start-up,
    // undone (deleting the helper) with false.
    static void install(bool installed = true) { installKind(Helper::kFeatureType, installed, sInstance); }

    ~SummonUIHelperOfLogicKind() override {
        if (sInstance == this)
            sInstance = nullptr;
    }
    FeatureType getFeatureType() const override { return Helper::kFeatureType; }

protected:
    using SummonUIHelperOfLogic::SummonUIHelperOfLogic;

private:
    static inline Helper* sInstance = nullptr;
};

template <class Item>
std::vector<std::pair<typename Item::Tier, double>>
SummonUIHelperOfLogic::_tierChances(gameAPI::Feature::Type feature, const char* key, bool dropUnknown) {
    constexpr size_t kMaxChanceRows = 10;
    using Tier = typename Item::Tier;
    std::vector<std::pair<Tier, double>> taken;
    const plist::Elem chances = gameAPI::summon_config::getSummonConfig(feature).getElem(key);
    const unsigned count = chances.isValid() ? chances.getNumElems() : 0;
    for (unsigned i = 0; i < count && taken.size() < kMaxChanceRows; ++i) {
        const plist::Elem entry = chances.getElemAt(i);
        const double chance = entry.getFloat(0.0f);
        const Tier tier = Item::tierFromString(entry.getName() ? entry.getName() : "");
        if (chance <= 0.0 || (dropUnknown && tier == Tier::Num))
            continue;
        taken.emplace_back(tier, chance);
    }
    std::stable_sort(taken.begin(), taken.end(), [](const auto& a, const auto& b) {
        return static_cast<int>(a.first) < static_cast<int>(b.first);
    });
    return taken;
}

template <class Tier, class MakeRow>
void SummonUIHelperOfLogic::_appendChanceRows(InfoRows& rows,
                                              const std::vector<std::pair<Tier, double>>& chances,
                                              MakeRow makeRow, float gap) {
    double sum = 0.0;
    for (const auto& [tier, chance] : chances)
        sum += chance;
    for (const auto& [tier, chance] : chances)
        rows.emplace_back(makeRow(tier, chance / sum * 100.0), gap);
}
