// The popups that turn faction emblem sets into emblems: opening random sets
// through the server, choosing how many plain sets to open, and choosing the
// faction those plain sets give. Main thread only; the page manager owns the
// popups.
#pragma once

#include "sources/CommonApi/Resources/resource.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Summon/UI/SummonByRandomSetPopup.h"

#include <string>

namespace resources_logic::ui {

class SummonFactionEmblemByRandomSetPopup : public SummonByRandomSetPopup {
public:
    static const char* getPageName() { return "SummonFactionEmblemByRandomSetPopup"; }

    std::string _getDescription() override;
    const char* _getSelectText() override { return "IDS_EQUIPS_SUMMON_BY_RANDOM_SET_SELECT"; }
    int _getDefaultAmountMode(gameAPI::resource::Type) override { return 1; }
    void _open() override;
};

class SummonFactionEmblemBySetPopup : public SummonByRandomSetPopup {
public:
    static const char* getPageName() { return "SummonFactionEmblemBySetPopup"; }

    std::string _getDescription() override;
    const char* _getSelectText() override {
        return "IDS_RESOURCES_SUMMON_EMBLEMS_FROM_SET_MAIN_CHOOSE_AMOUNT";
    }
    int _getDefaultAmountMode(gameAPI::resource::Type) override { return 0; }
    void _open() override;
};

class SummonFactionEmblemChoosePopup : public PopupPage {
public:
    struct PopupParam {
        gameAPI::resource::Type setType = gameAPI::resource::Type::Num;
        int count = 1;
    };

    static const char* getPageName() { return "SummonFactionEmblemChoosePopup"; }

    ~SummonFactionEmblemChoosePopup() override = default;

    void _onShow() override;
    using ParamTypes = PageParamTypes<PopupParam, gameAPI::resource::Type>;
    // A PopupParam, or a bare set type for one set.
    bool _validateCreationParam(Params& params) override;
    // The pick-up button's action.
    void _onPickUp();

    gameAPI::Unit::Faction getFaction() const { return mFaction; }

private:
    void _selectFaction(gameAPI::Unit::Faction faction);
    UIElement* _createFactionColumn(gameAPI::Unit::Faction faction, uint64_t emblems);

    gameAPI::resource::Type mSetType = gameAPI::resource::Type::Num;
    int mCount = 1;
    gameAPI::Unit::Faction mFaction = gameAPI::Unit::Faction::Num;
};

} // namespace resources_logic::ui
