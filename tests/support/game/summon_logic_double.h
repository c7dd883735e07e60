// A summon logic whose kind a test scripts: its name, price resources and
// prices, the answers of the kind's own checks, and a record of the requests
// handed to it. Main thread of the test only; the double owns its prices.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/Summon/BaseSummonLogic.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace game_test {

class ScriptedSummonLogic : public gameAPI::BaseSummonLogic {
public:
    using PackSize = gameAPI::BaseSummonLogic::PackSize;

    ScriptedSummonLogic() : mPrices(plist::createElement(plist::tDict, nullptr, nullptr, false)) {}
    ~ScriptedSummonLogic() override { plist::Elem(mPrices).destroy(); }

    // The "1" and "10" prices of a resource by its config name.
    void setPrices(const char* resource, int one, int ten) {
        plist::Elem prices(mPrices);
        prices.removeElem(resource);
        plist::Elem entry = prices.addDict(resource);
        entry.addInt("1", one);
        entry.addInt("10", ten);
    }
    void dropPrices() { mNoPrices = true; }

    const char* getName() const override { return name.c_str(); }
    gameAPI::resource::Type getPriceResource() const override { return priceResource; }
    gameAPI::resource::Type getFactionPriceResource() const override { return factionResource; }
    plist::Elem getPricesConfig() const override { return mNoPrices ? plist::Elem() : plist::Elem(mPrices); }

    std::string name = "Units";
    gameAPI::resource::Type priceResource = gameAPI::resource::Type::Folders;
    gameAPI::resource::Type factionResource = gameAPI::resource::Type::FactionFolders;

    // The kind's own checks; 0 unless scripted.
    std::function<uint32_t(bool byPriceResource, PackSize)> summonCheck;
    uint32_t factionCheck = 0;
    std::function<uint32_t(uint32_t count)> freeCheck;
    uint32_t pointsCheck = 0;
    uint32_t offerCheck = 0;

    // "common <resource|gold> <count>", "faction <count>", "free <count>",
    // "points <count>", "offer", in the order handed over.
    std::vector<std::string> requests;
    // The callbacks handed over, for a test to answer.
    std::vector<Callback> callbacks;

protected:
    uint32_t _checkSummon(bool byPriceResource, PackSize pack) override {
        return summonCheck ? summonCheck(byPriceResource, pack) : 0;
    }
    void _commonSummon(bool byPriceResource, uint32_t count, Callback callback) override {
        record(std::string("common ") + (byPriceResource ? "resource " : "gold ") + std::to_string(count),
               std::move(callback));
    }
    uint32_t _checkFactionSummon(PackSize) override { return factionCheck; }
    void _factionalSummon(uint32_t count, Callback callback) override {
        record("faction " + std::to_string(count), std::move(callback));
    }
    uint32_t _checkFreeSummon(uint32_t count) override { return freeCheck ? freeCheck(count) : 0; }
    void _freeSummon(uint32_t count, Callback callback) override {
        record("free " + std::to_string(count), std::move(callback));
    }
    uint32_t _checkSummonByPoints() override { return pointsCheck; }
    void _summonByPoints(uint32_t count, Callback callback) override {
        record("points " + std::to_string(count), std::move(callback));
    }
    uint32_t _checkSpecialOfferSummon() override { return offerCheck; }
    void _specialOfferSummon(Callback callback) override { record("offer", std::move(callback)); }

private:
    void record(std::string request, Callback callback) {
        requests.push_back(std::move(request));
        callbacks.push_back(std::move(callback));
    }

    plist::Element* mPrices;
    bool mNoPrices = false;
};

} // namespace game_test
