// The base's main-loop popups over the war base page: the home screen's
// fixture with the popups' placeholder atlas, the VIP info popup they open,
// and helpers to open a popup, find it on
// top, read texts and keys and tap elements. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/CommonUI/common_popups.h"
#include "sources/Features/Shop/Api/Logics/ShopBySoft.h"
#include "sources/Features/Shop/Api/Logics/ShopSubscription.h"
#include "sources/Features/Vip/UI/VipInfoPopup.h"
#include "sources/Features/WarBase/UI/BuildingUpgradePopup.h"
#include "sources/Features/WarBase/UI/Popups/BuildersAreBusyPopup.h"
#include "sources/Features/WarBase/UI/Popups/BuildingsShopPopup.h"
#include "sources/Features/WarBase/UI/Popups/CollectResourcesPopup.h"
#include "sources/Features/WarBase/UI/Popups/main_loop_popups.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/WarBase/UI/Pages/home_screen_fixture.h"
#include "tests/sources/Features/WarBase/UI/Popups/campaign_page_double.h"
#include "tests/support/engine/touches.h"

#include <string>
#include <vector>

namespace main_loop_popups_test {

using namespace war_base_view_test;
using war_base::ui::BuildersAreBusyPopup;
using war_base::ui::BuildingsShopPopup;
using war_base::ui::BuildingUpgradePopup;
using war_base::ui::CollectResourcesPopup;
using war_base_view_test::RecordingPopup;
using Code = Building::ReturnInfo::Code;
using Resource = gameAPI::resource::Type;
using Kind = Building::Type;
using Mode = BuildingUpgradePopup::Mode;

// The element at a path below a popup's root, or anywhere below it by name.
inline UIElement* at(BasePage* popup, const char* path) {
    return popup && popup->getRoot() ? popup->getRoot()->getChildByPath(path) : nullptr;
}
inline UIElement* named(BasePage* popup, const char* name) {
    return popup && popup->getRoot() ? popup->getRoot()->findChild(name) : nullptr;
}
// The key a localized text shows, with its parameters as " &tag=value".
inline std::string keyOf(const UIElement* elem) {
    const UIPLocalizable* text = elem ? elem->findProp<UIPLocalizable>() : nullptr;
    if (!text)
        return "<none>";
    std::string out = text->getKey();
    for (const UIPLocalizable::FormatParam& param : text->getParams())
        out += " " + param.tag + "=" + param.value;
    return out;
}
// What a text shows: its key with parameters when it is bound to one, else
// its text.
inline std::string shownText(const UIElement* elem) {
    const std::string key = keyOf(elem);
    return key.empty() || key == "<none>" ? textOf(elem) : key;
}
// A finger down and up at the element's centre on the screen; false without
// an element.
inline bool tap(const UIElement* elem) {
    if (!elem)
        return false;
    test_support::tapAt(test_support::screenCentre(elem));
    return true;
}

// Records the popups that closed over it.
struct ClosedListener : PopupListener {
    std::vector<std::string> closed;
    void onPopupClosed(const std::string& name, const Page::Params&) override { closed.push_back(name); }
};

class MainLoopPopupTest : public WarBasePageTest {
protected:
    void SetUp() override {
        WarBasePageTest::SetUp();
        war_base::ui::registerMainLoopPopups();
        common_ui::registerPopups();
        ASSERT_TRUE(
            Material::loadAtlas("warbase_main_popups", "packs/features/warbase_main_popups", file::stData));
        shop::api::ShopSubscription::testing::remove();
        shop::api::ShopBySoft::testing::remove();
        vip::ui::registerPopups();
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        shop::api::ShopSubscription::testing::remove();
        shop::api::ShopBySoft::testing::remove();
        Material::unloadAtlas("warbase_main_popups");
        WarBasePageTest::TearDown();
    }

    // The entered base with its tutorial behind the player, so popups take
    // input.
    WarBase& enterBase(const std::string& text = baseWith()) {
        WarBase& base = WarBasePageTest::enterBase(text);
        if (TutorialLogic* tutorial = TutorialLogic::get())
            tutorial->setCompleted(true);
        return base;
    }

    // The popup on top once shown and past its opening effect.
    template <class T>
    T* show(const char* name, const Page::Params& params, PopupListener* listener = nullptr) {
        RecordingPopup::opened().clear();
        EXPECT_TRUE(PopupPage::show(name, params, listener)) << name;
        runFrames(30);
        return top<T>();
    }
    template <class T> static T* top() { return dynamic_cast<T*>(page_manager::getPopup(0, true)); }

    BuildingUpgradePopup* showUpgrade(Mode mode, Kind kind, unsigned int id,
                                      PopupListener* listener = nullptr) {
        return show<BuildingUpgradePopup>(BuildingUpgradePopup::getPageName(),
                                          Page::Params(BuildingUpgradePopup::PopupParam{mode, kind, id}),
                                          listener);
    }

    static Building* building(unsigned int id) { return WarBase::get()->getBuilding(id); }
    // Starts the building's upgrade with its price covered.
    static void startUpgrade(unsigned int id) {
        setResource(Resource::Money, 100000);
        setResource(Resource::Steel, 100000);
        ASSERT_TRUE(building(id)->startUpgrade());
    }
    static void setResource(Resource type, uint64_t amount) {
        PlayerProfile::get().setResourceAmount({type, amount});
    }
};

} // namespace main_loop_popups_test
