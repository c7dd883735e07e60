// Summon screens that a test scripts: a summon helper whose checks, counts,
// prices and cards the test sets and whose requests it records, a summon
// page that records what the helper tells it, a new-item popup and a
// random-set popup, the popups the summon screens open by name, which
// record their parameters, and a running special offer with a gold price.
// Main thread of the test only.
#pragma once

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/CommonApi/Summon/SummonOffer.h"
#include "sources/CommonApi/Summon/summon_config.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Summon/UI/SummonByRandomSetPopup.h"
#include "sources/Features/Summon/UI/SummonNewItemPopup.h"
#include "sources/Features/Summon/UI/SummonUIHelperBase.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/api_tools.h"
#include "sources/Tools/journal_tool.h"

#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Features/UnitsLogic/UI/Journal/UnitsJournalPopup.h"
#include "sources/Features/UnitsLogic/UI/Summon/ChangeFactionForSummonPopup.h"
#include "tests/support/game/recording_popup.h"
#include "tests/support/game/summon_offer.h"
#include "tests/support/game/summon_page_double.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace game_test {

// What the new-item popup of the test shows.
struct NewItemParam {
    uint32_t rarity = 0;
    uint32_t unitType = 0;
    uint32_t faction = 0;
    glm::vec2 startPos{0.0f, 0.0f};
    float startScale = 1.0f;
};

class ScriptedSummonHelper : public SummonUIHelperBase {
public:
    using Type = SummonUIHelperBase::SummonType;
    using Pack = SummonUIHelperBase::PackSize;

    FeatureType featureType = FeatureType::Units;
    // Check codes by (type, pack, own resource); 0 unless scripted.
    std::map<std::tuple<Type, Pack, bool>, uint32_t> checks;
    uint32_t freeCheck = 0;
    uint32_t freeCount = 0;
    uint32_t pointsCheck = kCheckNotAvailable;
    uint32_t offerCheck = kCheckNotAvailable;
    uint32_t packOfTenCount = 10;
    // Prices: 100 folders or 30 gold an item, 7 faction folders a pack.
    gameAPI::SummonSpecialOffer* offer = nullptr;
    uint32_t packPossibility = 154;
    // The result's cards: a rarity each; the new ones by index.
    std::vector<uint32_t> rarities;
    std::vector<uint32_t> newItems;
    // False makes the new-item popup refuse to open.
    bool newItemPopupOpens = true;
    std::vector<std::string> calls;
    // The info hint's rows: a height and the gap below each.
    std::vector<std::pair<float, float>> infoRows;

    FeatureType getFeatureType() const override { return featureType; }
    gameAPI::Unit::Faction _getCurrentFaction() override { return gameAPI::Unit::Faction::Germany; }
    uint32_t _getFreeSummonCount() override { return freeCount; }
    uint32_t _getFreeSummonPossibility() override { return 12; }
    uint32_t _checkFreeSummon() override { return freeCheck; }
    void _freeSummon() override { calls.push_back("free"); }
    uint32_t _checkSummonByPoints() override { return pointsCheck; }
    void _pointsSummon() override { calls.push_back("points"); }
    gameAPI::SummonSpecialOffer& _getSpecialOffer() override {
        return offer ? *offer : SummonUIHelperBase::_getSpecialOffer();
    }
    uint32_t _checkSpecialOfferSummon() override { return offerCheck; }
    void _specialOfferSummon() override { calls.push_back("offer"); }
    uint32_t _getPackCount(Type, Pack pack) override { return pack == Pack::One ? 1 : packOfTenCount; }
    gameAPI::Resources _getPrice(Type type, Pack pack, bool byPriceResource) override {
        const uint64_t count = pack == Pack::One ? 1 : packOfTenCount;
        if (type == Type::Faction)
            return {{gameAPI::resource::Type::FactionFolders, count}};
        if (byPriceResource)
            return {{gameAPI::resource::Type::Folders, 100 * count}};
        return {{gameAPI::resource::Type::Gold, 30 * count}};
    }
    uint32_t _getPackPossibility(Type, Pack) override { return packPossibility; }
    uint32_t _checkSummon(Type type, Pack pack, bool byPriceResource) override {
        const auto found = checks.find({type, pack, byPriceResource});
        return found == checks.end() ? 0 : found->second;
    }
    void _summon(Type type, Pack pack, bool byPriceResource) override {
        calls.push_back("summon " + std::to_string(static_cast<int>(type)) + " " +
                        std::to_string(static_cast<int>(pack)) + (byPriceResource ? " resource" : " gold"));
    }
    void _showError(Type type, Pack pack, uint32_t code) override {
        calls.push_back("error " + std::to_string(static_cast<int>(type)) + " " +
                        std::to_string(static_cast<int>(pack)) + " " + std::to_string(code));
    }
    void _onResultFinished() override { calls.push_back("resultFinished"); }
    std::function<unsigned int()> _getFreeSummonTimeCallback() const override {
        return [] { return 3600u; };
    }
    std::function<unsigned int()> _getChangeFactionTimeCallback() const override {
        return [] { return 90u; };
    }
    std::vector<std::pair<UIElement*, float>> _getInfoContent(Type) override {
        std::vector<std::pair<UIElement*, float>> rows;
        for (const auto& [height, gap] : infoRows)
            rows.emplace_back(ui_lib::empty::create("Row", glm::vec2(300.0f, height), glm::vec2(0.0f)), gap);
        return rows;
    }
    const char* _getBadgeName(Type) override { return "icon_gold"; }
    uint32_t getResultCount() override { return static_cast<uint32_t>(rarities.size()); }
    UIElement* _createCardShirt(uint32_t) override {
        UIElement* shirt =
            ui_lib::line::create("Back", glm::vec2(130.0f, 130.0f), glm::vec2(0.0f), 0xFF4A3A2Au, 1.0f);
        return shirt;
    }
    UIElement* _createCardFace(uint32_t index) override {
        const auto tier = static_cast<gameAPI::Unit::Tier>(index < rarities.size() ? rarities[index] : 0);
        const units_logic::ui::lib::UnitInfo info(gameAPI::Unit::Name(0), tier, 1);
        return units_logic::ui::lib::card(info, false, 130.0f / 358.0f, glm::vec2(0.0f));
    }
    uint32_t _getCardRarity(uint32_t index) override { return index < rarities.size() ? rarities[index] : 0; }
    bool _isNewItem(uint32_t index) override {
        return std::find(newItems.begin(), newItems.end(), index) != newItems.end();
    }
    bool _showNewItem(uint32_t index, UIElement* card) override {
        calls.push_back("newItem " + std::to_string(index));
        if (!newItemPopupOpens)
            return false;
        NewItemParam param{_getCardRarity(index), 0, 3, card ? card->getAbsCenter() : glm::vec2(0.0f), 1.0f};
        return PopupPage::show("SummonTestNewItemPopup", Page::Params(param), this);
    }
};

class TestNewItemPopup : public SummonNewItemPopup {
public:
    bool _validateCreationParam(Params& params) override {
        if (!params.holds<NewItemParam>())
            return false;
        mParam = params.getValue<NewItemParam>();
        mStartPos = mParam.startPos;
        mStartScale = mParam.startScale;
        mContentName = String("UnitCard");
        return true;
    }
    UIElement* _createContent() override {
        const units_logic::ui::lib::UnitInfo info(gameAPI::Unit::Name(0),
                                                  static_cast<gameAPI::Unit::Tier>(mParam.rarity), 1);
        return units_logic::ui::lib::card(info, false, 1.5f * 140.0f / 358.0f, glm::vec2(0.0f, 20.0f));
    }
    uint32_t _getRarity() override { return mParam.rarity; }
    uint32_t _getUnitType() override { return mParam.unitType; }
    uint32_t _getFaction() override { return mParam.faction; }
    String _getTitle() override { return String("New unit"); }
    String _getName() override { return String("Scout"); }

private:
    NewItemParam mParam;
};

// The random-set popup over a scripted stock.
class TestRandomSetPopup : public SummonByRandomSetPopup {
public:
    static uint64_t& owned() {
        static uint64_t amount = 0;
        return amount;
    }
    static int& mode() {
        static int value = 0;
        return value;
    }
    static std::vector<int>& opened() {
        static std::vector<int> amounts;
        return amounts;
    }

    const char* _getSelectText() override { return "IDS_EQUIPS_SUMMON_BY_RANDOM_SET_SELECT"; }
    int _getDefaultAmountMode(gameAPI::resource::Type) override { return mode(); }
    void _open() override { opened().push_back(getAmount()); }
    uint64_t _getOwnedAmount(gameAPI::resource::Type) override { return owned(); }
};

// A popup the summon screens open by name: keeps the name and the int or
// journal tab that came with it (-1 for neither).
class RecordingSummonTargetPopup : public PopupPage {
public:
    static std::vector<std::pair<std::string, int>>& opened() {
        static std::vector<std::pair<std::string, int>> list;
        return list;
    }
    bool _validateCreationParam(Params& params) override {
        int value = -1;
        if (params.holds<int>())
            value = params.getValue<int>();
        else if (params.holds<journal_tool::FeatureType>())
            value = int(params.getValue<journal_tool::FeatureType>());
        opened().emplace_back(getName(), value);
        return true;
    }
};

inline PopupCreator<TestNewItemPopup> gTestNewItemPopupCreator{"SummonTestNewItemPopup", {0, 0}};
inline PopupCreator<TestRandomSetPopup> gTestRandomSetPopupCreator{"SummonTestRandomSetPopup", {0, 0}};
inline PopupCreator<
    game_test::RecordingPopupFor<units_logic::ui::ChangeFactionForSummonPopup, RecordingSummonTargetPopup>>
    gChangeFactionPopupCreator{"ChangeFactionForSummonPopup", {3, 3}};
inline PopupCreator<
    game_test::RecordingPopupFor<units_logic::ui::UnitsJournalPopup, RecordingSummonTargetPopup>>
    gUnitsJournalPopupCreator{"UnitsJournalPopup", {3, 3}};
inline PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup, RecordingSummonTargetPopup>>
    gRewardPopupCreator{"RewardPopup", {3, 3}};

} // namespace game_test
