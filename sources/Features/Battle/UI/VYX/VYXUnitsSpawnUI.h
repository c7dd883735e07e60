// The VYX battle HUD's unit card strip: the page forwards battlefield
// touches, battle starts and energy changes to it. Main thread only; the page
// owns the strip, the strip owns none of the page's elements.
#pragma once

struct InputEvent;
class UIElement;

namespace battle::ui {

class VYXBattlePage;

class VYXUnitsSpawnUI {
public:
    explicit VYXUnitsSpawnUI(VYXBattlePage* page) : mPage(page) {}
    virtual ~VYXUnitsSpawnUI() = default;

    // A touch on the battlefield; true when the strip took it.
    bool onBattlefieldTouch(InputEvent& touch);
    void recreateUnitScroller();
    // The cards' costs against the energy now.
    void updateUnitButtons();
    void updateAdsUnitEnergy();
    void onBattleStarted();
    // The strip's first card, null without one.
    UIElement* getFirstUnitElem() const;

    // How often the cards' costs were refreshed.
    unsigned getUnitButtonsUpdates() const { return mUnitButtonsUpdates; }

    VYXBattlePage* getPage() const { return mPage; }

private:
    VYXBattlePage* mPage;
    unsigned mUnitButtonsUpdates = 0;
};

} // namespace battle::ui
