// The building upgrade popup: what a building kind does (a preview), one
// building's upgrade with its price, duration, requirement or finish-now, or
// its plain information, chosen by the parameter every opener passes. It
// follows the building (and the headquarters) while shown. Main thread only;
// the page manager owns the popup, the war base its buildings; the parameter
// is copied into the popup.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/WarBase/Api/Buildings/Building.h"

#include <functional>
#include <string>
#include <vector>

class UIElement;

namespace war_base::ui {

class BuildingUpgradePopup : public PopupPage, public api::Building::Listener {
public:
    // None matches no mode: the popup's own value before its parameter.
    enum class Mode : int { Preview = 0, Upgrade = 1, Info = 2, None = 3 };

    struct PopupParam {
        Mode mode = Mode::Preview;
        api::Building::Type type = api::Building::Type::Num;
        unsigned int buildingId = 0;
    };

    // One attribute row: its name, and either two cells (current and next
    // level) built when drawn, or two value texts. Empty parts are not drawn.
    struct AttributeRow {
        std::function<void(UIElement*)> nameUpdater;
        std::function<UIElement*()> icon;
        std::function<UIElement*()> nextIcon;
        String value;
        String nextValue;
    };

    static const char* getPageName() { return "BuildingUpgradePopup"; }
    // The value column's right edge, in the information mode, and of the next
    // level's column; the arrow between them.
    static constexpr float kValueX = 88.0f;
    static constexpr float kInfoValueX = 150.0f;
    static constexpr float kNextValueX = 239.0f;
    static constexpr float kArrowX = 114.0f;

    // ---- PopupPage slots
    void onPopupClosed(const std::string& name, const Params& result) override;
    void _onClose() override;
    void _onShow() override;
    String _getOpenSound() override { return String("Global_Popup_Open"); }
    using ParamTypes = PageParamTypes<PopupParam>;
    bool _validateCreationParam(Params& params) override;

    // ---- Building::Listener: an upgrade that started and a level that rose
    void onGeneratedAmountChanged(unsigned int, unsigned int) override {}
    void onProductionChanged(unsigned int) override {}
    void onBuildingUpgraded(unsigned int buildingId) override;
    void onBuildingStateChanged(unsigned int buildingId) override;
    void onBuildingChanged(unsigned int) override {}
    void onUpgradeSpedUp(unsigned int, unsigned int) override {}

    // The headquarters a requirement asks for, from `opener`: selected on
    // the map (and `opener` closed) while it upgrades, else its upgrade popup
    // over `opener`, which `listener` follows.
    static void showHQ(PopupPage& opener, PopupListener* listener);

protected:
    void _createSkin();
    void _recreateContent();
    // Refills mAttributes for the shown kind, level and mode.
    void _updateAttributes();
    void _onUpgrade(bool retry);
    void _onFinishNow();
    void _onUpgradeHQ();
    void _updateFinishNowPrice(UIElement* valueElem, api::Building* building);

    PopupParam mParam{Mode::None, api::Building::Type::Num, 0};
    Timer::OwnerList mTimers;
    std::vector<AttributeRow> mAttributes;
    float mValueX = kValueX;

private:
    // The shown building and, for another kind, the headquarters.
    void _setListening(bool listen);
    void _createUpgradeInfo(UIElement* paper, api::Building& building);
    UIElement* _createRowElem(const char* name, const std::function<void(UIElement*)>& nameUpdater);
};

} // namespace war_base::ui
