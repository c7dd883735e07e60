// The way a player builds an airport on the base's free place in a run of the
// game, one frame at a time: from the mode map into the base, its build
// marker, the buildings shop, the airport card's buy button. Main thread of
// the run only; the walk reads the page manager's screens and keeps nothing
// of theirs.
#pragma once

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Context/context.h"
#include "sources/Features/WarBase/Api/Buildings/Building.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/UI/Pages/WarBasePage.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/support/engine/touches.h"

#include <string>
#include <vector>

namespace build_walk {

// One second of frames at the run's 0.05 s step.
constexpr int kSecond = 20;
// The fixture's T0 and the owner file whose base has a free place and free builders.
constexpr int64_t kT0 = 1767744000;
constexpr const char* kOwnerFile = "enter_base_free_place.textproto";

inline std::vector<war_base::api::Building*> airports() {
    const war_base::api::WarBase* base = war_base::api::WarBase::get();
    return base ? base->getBuildings(war_base::api::Building::Type::Airport)
                : std::vector<war_base::api::Building*>();
}

class BuildWalk {
public:
    // Bought: the buy button was tapped; NoMarker: the base showed no build marker.
    enum class Stage { ToMap, ToBase, OnBase, ToShop, InShop, Bought, NoMarker };

    // One frame of the walk, in the owner mode only; `beforeBuy` runs just
    // before the buy button is tapped.
    template <typename BeforeBuy> void frame(BeforeBuy&& beforeBuy) {
        using run_screens::currentPageNamed;
        if (gameAPI::context::getMode() != gameAPI::context::Mode::Owner)
            return;
        ++mFramesInStage;
        const Page* page = page_manager::getCurrentPage();
        BasePage* popup = run_screens::topPopup();
        const std::string top = popup ? popup->getName().c_str() : "";
        mLastScreen = std::string(page ? page->getName().c_str() : "-") + " / " + (popup ? top : "-");
        switch (mStage) {
        case Stage::ToMap:
            if (currentPageNamed("ModeMapPage") && mFramesInStage > kSecond)
                if (UIElement* base =
                        UIElement::getScreen()->getChildByPath("MapViewRoot.Building_0.Button")) {
                    test_support::tapOnScreen(base);
                    moveTo(Stage::ToBase);
                }
            break;
        case Stage::ToBase:
            if (currentPageNamed("WarBasePage") && run_screens::hudShowing("WarBasePage"))
                moveTo(Stage::OnBase);
            break;
        case Stage::OnBase:
            if (mFramesInStage == kSecond) {
                auto* base = dynamic_cast<war_base::ui::WarBasePage*>(currentPageNamed("WarBasePage"));
                UIElement* marker = base ? base->getMapView().getBuildPlace() : nullptr;
                mMarkerShown = marker && marker->isVisible();
                mAirportsBefore = airports().size();
                if (!marker) {
                    moveTo(Stage::NoMarker);
                    break;
                }
                test_support::tapOnScreen(marker->getChild("Button"));
                moveTo(Stage::ToShop);
            }
            break;
        case Stage::ToShop:
            if (top == "BuildingsShopPopup")
                moveTo(Stage::InShop);
            break;
        case Stage::InShop:
            // Once its opening has ended and it takes touches.
            if (mFramesInStage == 2 * kSecond) {
                UIElement* buy = popup ? popup->getRoot()->findChild("ButtonBuy_3") : nullptr;
                if (buy) {
                    beforeBuy();
                    test_support::tapOnScreen(buy);
                    mTappedBuy = true;
                }
                moveTo(Stage::Bought);
            }
            break;
        case Stage::Bought:
        case Stage::NoMarker:
            break;
        }
    }

    Stage stage() const { return mStage; }
    bool markerShown() const { return mMarkerShown; }
    bool tappedBuy() const { return mTappedBuy; }
    size_t airportsBefore() const { return mAirportsBefore; }
    // The page and top popup of the last frame walked, for failure messages.
    const std::string& lastScreen() const { return mLastScreen; }

private:
    void moveTo(Stage stage) {
        mStage = stage;
        mFramesInStage = 0;
    }

    Stage mStage = Stage::ToMap;
    int mFramesInStage = 0;
    bool mMarkerShown = false;
    bool mTappedBuy = false;
    size_t mAirportsBefore = 0;
    std::string mLastScreen;
};

} // namespace build_walk
