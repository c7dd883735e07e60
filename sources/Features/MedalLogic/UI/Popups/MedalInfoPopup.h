// The popup that shows one medal: its card, attributes, power, ability and
// description; in the journal a second tab with the medal's reference; for a
// worn medal the upgrade and take-off buttons, and when a set is opened the
// button that takes the medal from it. Main thread only; the page manager
// owns the popup.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonApi/Medal/Medal.h"
#include "sources/CommonUI/PopupPage.h"

#include <cstdint>
#include <memory>

namespace medal_logic::ui {

class MedalInfoPopup : public PopupPage {
public:
    enum class TabType : int { Main = 0, History = 1 };
    // Modes: 0 plain, 1 journal, 2 get from the set.
    struct PopupParam {
        int mode = 0;
        gameAPI::Medal::Info info;
    };

    static const char* getPageName() { return "MedalInfoPopup"; }

    ~MedalInfoPopup() override;
    using ParamTypes = PageParamTypes<std::shared_ptr<gameAPI::Medal>, gameAPI::Medal::Info, PopupParam>;
    // A shared medal (its wearer found), a medal description or a PopupParam.
    bool _validateCreationParam(Params& params) override;
    void _onShow() override;

    void _onTabSelect(TabType tab);
    void _updateContent();
    void _onGradeUp();
    void _onUnequip();
    void _onSummon();

    TabType getTab() const { return mTab; }
    const gameAPI::Medal::Info& getInfo() const { return mInfo; }

private:
    // Event 185 for the wearer: the medal now in the shown medal's slot, or
    // the popup closes when that slot is empty.
    void _onUnitMedalsChanged(uint32_t unitUid);
    UIElement* _content() const;
    void _createHeader();

    std::shared_ptr<gameAPI::Medal> mMedal;
    gameAPI::Medal::Info mInfo;
    uint32_t mUnitUid = 0;
    int mMode = 0;
    TabType mTab = TabType::Main;
    // Stops the delayed close when the popup goes first.
    Timer::Owner mCloseTimer;
};

} // namespace medal_logic::ui
