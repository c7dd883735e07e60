// "VYXDebriefingDefeatPopup": the end of a lost VYX battle, opened by name with
// the battle page to restart. It shows the gears collected and leads back into
// the same battle, through a video that adds bonus gears first when gears were
// collected. Main thread only; the page manager owns the popup, the popup
// holds the page without owning it.
#pragma once

#include "sources/CommonUI/PopupPage.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace battle::ui {

class BattleUIContext;
class VYXBattlePage;

class VYXDebriefingDefeatPopup : public PopupPage {
public:
    using ParamTypes = PageParamTypes<VYXBattlePage*>;
    static const char* getPageName() { return "VYXDebriefingDefeatPopup"; }

    ~VYXDebriefingDefeatPopup() override;

    void onBackButtonPressed() override {}
    VYXBattlePage* getRootPage() const { return mRootPage; }

protected:
    void _onShow() override;
    void _initShowUIEffect() override;
    String _getOpenSound() override { return String(); }
    void _onShowAnimFinished() override;
    bool _validateCreationParam(Params& params) override;

    void _restartImpl();

private:
    void _addVideoOffer(uint32_t gears);
    void _watchVideo(uint32_t bonus);

    VYXBattlePage* mRootPage = nullptr;
    BattleUIContext* mBattleUIContext = nullptr;
    std::shared_ptr<std::function<void(bool, float)>> mAdsCallback;
};

// Registers the popup's creator; later calls do nothing.
void registerVYXDebriefingDefeatPopup();

} // namespace battle::ui
