// A player's collect of the base's resources, walked as he makes it: from the
// mode map into the war base, a generating building's hint tapped, then the
// collect popup's button once it has opened; what the base offered on the way
// is noted. Main thread of the run only.
#pragma once

#include "sources/CommonApi/Resources/resource.h"
#include "sources/Features/WarBase/Api/Buildings/GeneratingBuilding.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/VantorApp/run_stages.h"

#include <string>
#include <vector>

namespace collect_walk {

// The collect hints the base's generating buildings show now (the arsenal's
// hint collects its equipment).
inline std::vector<UIElement*> shownHints() {
    std::vector<UIElement*> hints;
    const war_base::api::WarBase* base = war_base::api::WarBase::get();
    UIElement* map = UIElement::getScreen()->getChildByPath("MapViewRoot");
    if (!base || !map)
        return hints;
    for (const war_base::api::Building* building : base->getAllBuildings()) {
        if (!dynamic_cast<const war_base::api::GeneratingBuilding*>(building))
            continue;
        const std::string path = "Building_" + std::to_string(building->getId()) + ".Hint";
        if (UIElement* hint = map->getChildByPath(path.c_str()); hint && hint->isVisible())
            hints.push_back(hint);
    }
    return hints;
}

struct CollectWalk {
    enum class Stage { ToMap, ToBase, OnBase, InPopup, Collected };
    run_stages::Progress<Stage> progress;
    bool hintsOnBase = false;
    bool nextCollectInFuture = false;
    uint64_t steelOnBase = 0;

    void frame() {
        using run_stages::kSecond;
        if (gameAPI::context::getMode() != gameAPI::context::Mode::Owner)
            return;
        ++progress.framesInStage;
        switch (progress.stage) {
        case Stage::ToMap:
            if (run_screens::currentPageNamed("ModeMapPage") && progress.framesInStage > kSecond &&
                run_stages::tapPath(UIElement::getScreen(), "MapViewRoot.Building_0.Button"))
                progress.moveTo(Stage::ToBase);
            break;
        case Stage::ToBase:
            if (run_screens::currentPageNamed("WarBasePage") && run_screens::hudShowing("WarBasePage"))
                progress.moveTo(Stage::OnBase);
            break;
        case Stage::OnBase:
            if (progress.framesInStage != 2 * kSecond)
                break;
            if (const war_base::api::WarBase* base = war_base::api::WarBase::get())
                nextCollectInFuture = api_tools::isInFuture(base->getNextCollectTime());
            steelOnBase = PlayerProfile::getResources().getAmount(gameAPI::resource::Type::Steel);
            if (const std::vector<UIElement*> hints = shownHints(); !hints.empty()) {
                hintsOnBase = true;
                test_support::tapOnScreen(hints.front());
                progress.moveTo(Stage::InPopup);
            } else {
                progress.moveTo(Stage::Collected);
            }
            break;
        case Stage::InPopup:
            if (BasePage* popup = progress.settledPopup("CollectResourcesPopup");
                popup && progress.framesInStage == 2 * kSecond) {
                test_support::tapOnScreen(popup->getRoot()->findChild("Button"));
                progress.moveTo(Stage::Collected);
            }
            break;
        case Stage::Collected:
            break;
        }
    }
};

} // namespace collect_walk
