// The unit info popup without the owner's controls: a kind at a tier with its
// card, power, attributes, pentagram and abilities; in the journal also its
// historical reference and arrows through the journal's list; as a summon
// choice also the button that summons it. Main thread only; the page manager
// owns the popup, which keeps its own copy of the view.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"

#include <cstdint>
#include <memory>

namespace units_logic::ui {

// The list the popup's arrows step through; the units journal beneath it
// provides one.
class UnitsJournalList {
public:
    virtual ~UnitsJournalList() = default;
    // The listed id before or after `id`; -1 for none.
    virtual int32_t getPrevId(uint32_t id) const = 0;
    virtual int32_t getNextId(uint32_t id) const = 0;
};

class UnitInfoSimplePopup : public PopupPage {
public:
    // 0 plain, 1 from the journal, 2 a summon choice; tier 115 (none) shows
    // each kind the arrows step to at its highest tier.
    struct PopupParam {
        int32_t mode = 3;
        gameAPI::Unit::Tier tier = gameAPI::Unit::Tier::Num;
        lib::UnitInfo unit;
    };
    enum class TabType : int32_t { Unit = 0, History = 1 };

    static const char* getPageName() { return "UnitInfoSimplePopup"; }

    void _onShow() override;
    using ParamTypes = PageParamTypes<PopupParam, lib::UnitInfo, gameAPI::RewardItem::UnitInfo>;
    bool _validateCreationParam(Params& params) override;

    const lib::UnitInfo& getUnitInfo() const { return mUnitInfo; }
    int32_t getMode() const { return mMode; }
    gameAPI::Unit::Tier getTier() const { return mTier; }
    TabType getTab() const { return mTab; }

    void _onTabSelect(TabType tab);
    void _onSummon();
    void _switchUnit(lib::DirectionType direction);
    void _updateArrows();
    void _updateTabs();

private:
    // The journal beneath while it lives; null otherwise.
    const UnitsJournalList* _journal() const;
    void _createUnitContent(UIElement* content);

    int32_t mMode = 3;
    gameAPI::Unit::Tier mTier = gameAPI::Unit::Tier::Num;
    lib::UnitInfo mUnitInfo;
    TabType mTab = TabType::Unit;
    const UnitsJournalList* mJournal = nullptr;
    std::weak_ptr<const int> mJournalAlive;
    UIElement* mUnitTab = nullptr;
    UIElement* mHistoryTab = nullptr;
};

} // namespace units_logic::ui
