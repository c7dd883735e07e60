// "VYXNewUnitPopup": presents the VYX battle's new mercenary like a slot
// machine, a strip of unit cards that runs, slows and stops on the hero, then
// lifts it out with its power. Opened by name with a bool: wait for the
// battlefield view's unit packs before closing. Main thread only; the page
// manager owns the popup, the element tree its strip.
#pragma once

#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonUI/PopupPage.h"

namespace battle {

class VYXNewUnitPopup : public PopupPage {
public:
    using ParamTypes = PageParamTypes<bool>;
    static const char* getPageName() { return "VYXNewUnitPopup"; }

    ~VYXNewUnitPopup() override = default;

    float getScrollPos() const { return mScrollPos; }
    float getStopPos() const { return mStopPos; }
    int getStopIndex() const { return mStopIndex; }
    int getLastItemIndex() const { return mLastItemIndex; }
    bool isStopping() const { return mStopping; }
    bool isRollFinished() const { return mRollFinished; }
    bool isAnimFinished() const { return mAnimFinished; }
    const gameAPI::Unit& getBestUnit(gameAPI::Unit::Type type) const { return mBestUnits[int(type)]; }

protected:
    void _onShow() override;
    bool _onUpdate(float dt) override;
    bool _isInputAllowed() override { return false; }
    bool _validateCreationParam(Params& params) override;

    void _startAnim();
    UIElement* _createUnitCard(const gameAPI::Unit* unit, int grade, float scale);

private:
    void _chooseUnits();
    void _layout();
    UIElement* _createItem(unsigned index);
    void _onTap();
    void _setStop(int index);
    bool _unitPacksLoaded() const;

    gameAPI::Unit mBestUnits[3];
    bool mWaitUnitPacks = false;
    bool mCloseRequested = false;
    UIElement* mScroller = nullptr;
    float mScrollPos = 0.0f;
    float mStopPos = 0.0f;
    int mStopIndex = 0;
    bool mStopping = false;
    bool mRollFinished = false;
    float mRevealDelay = 0.8f;
    bool mAnimFinished = false;
    int mLastItemIndex = 0;
};

// Registers the popup's creator; later calls do nothing.
void registerVYXNewUnitPopup();

} // namespace battle
