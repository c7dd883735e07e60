// Shortage warnings: which kind, which warning, which sound.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Shop/Api/Logics/ShopBySoft.h"
#include "sources/Features/Shop/UI/ShopByHardPopupParams.h"
#include "sources/Features/Shop/UI/shop_ui_library.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_dialog.h"
#include "tests/sources/CommonUI/page_engine.h"
#include "tests/support/base/log_capture.h"

#include <map>

namespace resource_tool_test {

using gameAPI::resource::Type;
using Tutorial = tutorial_logic::api::TutorialLogic;

struct Shown {
    std::string title;
    std::string text;
    std::string caption;
    bool buttonContent = false;
    bool content = false;
};

class ShortageWarnings : public page_test::PageEngine {
protected:
    void SetUp() override {
        PageEngine::SetUp();
        shop::ui::lib::installToolkitHooks();
        ui_lib::resources::testing::setSources([this](Type t) { return amounts[t]; }, {});
        ui_dialog::setShowHook([this](const ui_dialog::Dialog& d) {
            dialogs.push_back({d.title, d.text, d.buttons.empty() ? "" : d.buttons[0].caption,
                               !d.buttons.empty() && d.buttons[0].content != nullptr, d.content != nullptr});
            last = d;
            return true;
        });
        ui_lib::pages::PageHooks hooks;
        hooks.showPopup = [this](const char* name, const UniParam<1024u>& param) {
            using ShopType = shop::api::ShopBySoft::ShopType;
            using HardKind = shop::ui::ShopByHardPopupParams::ShopTypeEnum;
            const int value = param.holds<int>()        ? param.getValue<int>()
                              : param.holds<HardKind>() ? static_cast<int>(param.getValue<HardKind>())
                              : param.holds<ShopType>() ? 100 + static_cast<int>(param.getValue<ShopType>())
                                                        : -1;
            popups.emplace_back(name, value);
            return true;
        };
        ui_lib::pages::setPageHooks(hooks);
    }
    void TearDown() override {
        for (UIElement* elem : {last.content, last.buttons.empty() ? nullptr : last.buttons[0].content})
            if (elem)
                elem->destroy();
        ui_dialog::setShowHook({});
        PopupPage::installToolkitHooks();
        ui_lib::resources::testing::setSources({}, {});
        Tutorial::testing::remove();
        shop::ui::lib::installToolkitHooks(false);
        PageEngine::TearDown();
    }
    void atStep(int step) { Tutorial::testing::create()->setGlobalStep(step); }
    static std::string lastSound() {
        const auto all = played();
        return all.empty() ? "" : all.back();
    }

    std::map<Type, uint64_t> amounts;
    std::vector<Shown> dialogs;
    ui_dialog::Dialog last;
    // By name with the int or premium shop kind they hold, a soft shop's
    // type as 100 + type, else -1.
    std::vector<std::pair<std::string, int>> popups;
};

TEST_F(ShortageWarnings, TheFirstShortEntryAfterMergingIsWarnedAbout) {
    amounts[Type::Gold] = 200;
    amounts[Type::Oil] = 10;
    EXPECT_TRUE(resource_tool::showNotEnoughtWarning({{Type::Gold, 100}, {Type::Oil, 50}}));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(lastSound(), "event:/Resources/Resource_Insufficient_Oil");

    amounts[Type::Steel] = 100;
    EXPECT_FALSE(resource_tool::showNotEnoughtWarning({{Type::Steel, 60}}));
    EXPECT_TRUE(resource_tool::showNotEnoughtWarning({{Type::Steel, 60}, {Type::Steel, 60}}));
    EXPECT_EQ(lastSound(), "event:/Resources/Resource_Insufficient_Steel");
    EXPECT_FALSE(resource_tool::showNotEnoughtWarning({}));
}

TEST_F(ShortageWarnings, TheGateChoosesBetweenTheShopAndAToast) {
    atStep(8);
    EXPECT_TRUE(resource_tool::showNotEnoughtWarning({{Type::Gold, 1}}));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(resource_tool::showNotEnoughtWarning({{Type::FuelCan, 1}}));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "IDS_NOT_ENOUGHT_RESOURCE_TITLE_FUEL_CAN");
    EXPECT_EQ(dialogs[0].caption, "IDS_COMMON_BUTTON_OK");

    atStep(9);
    EXPECT_TRUE(resource_tool::showNotEnoughtWarning({{Type::Gold, 1}}));
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].title, "IDS_NOT_ENOUGHT_RESOURCE_TITLE_GOLD");
    EXPECT_EQ(dialogs[1].text, "IDS_NOT_ENOUGHT_RESOURCE_TEXT_GOLD");
    EXPECT_TRUE(dialogs[1].buttonContent);
    // The content holds the label: a caption as well would draw it twice.
    EXPECT_EQ(dialogs[1].caption, "");
    last.buttons[0].onClick();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0], std::make_pair(std::string("ShopByHardPopup"), 2));
    EXPECT_EQ(lastSound(), "event:/Resources/Resource_Insufficient_Gold");

    // Unit experience: the search when it knows the kind, else a toast.
    std::vector<std::pair<Type, bool>> searches;
    resource_tool::setSearchHooks(
        {[](Type t) { return t == Type::UnitExp; },
         [&searches](Type t, bool isLacking) { searches.emplace_back(t, isLacking); }});
    EXPECT_TRUE(resource_tool::showNotEnoughtWarning({{Type::UnitExp, 1}}));
    EXPECT_EQ(searches, (std::vector<std::pair<Type, bool>>{{Type::UnitExp, true}}));
    EXPECT_EQ(lastSound(), "event:/Resources/Resource_Insufficient_Combat_Exp");
    resource_tool::setSearchHooks({});
}

TEST_F(ShortageWarnings, ArenaTicketsAndAttackTokensOpenTheArenaShopByItsType) {
    atStep(9);
    for (Type type : {Type::CommonSingleArenaTicket, Type::GoldSingleArenaTicket, Type::RatingArenaAttackToken}) {
        SCOPED_TRACE(static_cast<int>(type));
        popups.clear();
        EXPECT_TRUE(resource_tool::showNotEnoughtWarning({{type, 1}}));
        ASSERT_FALSE(last.buttons.empty());
        last.buttons[0].onClick();
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0], std::make_pair(std::string("ShopBySoftPopup"), 103));
    }
}

// Every folder kind's shop button asks for the shop that sells that kind;
// with no soft shop it is the premium shop's first tab.
TEST_F(ShortageWarnings, FoldersLeadToTheShopThatSellsThem) {
    atStep(9);
    for (Type type : {Type::Folders, Type::FactionFolders, Type::MedalFactionFolders}) {
        SCOPED_TRACE(static_cast<int>(type));
        popups.clear();
        EXPECT_TRUE(resource_tool::showNotEnoughtWarning({{type, 1}}));
        ASSERT_FALSE(dialogs.empty());
        EXPECT_EQ(dialogs.back().title, "IDS_NOT_ENOUGHT_RESOURCE_TITLE_FACTION_FOLDERS");
        ASSERT_FALSE(last.buttons.empty());
        last.buttons[0].onClick();
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0], std::make_pair(std::string("ShopByHardPopup"), -1));
    }
}

} // namespace resource_tool_test
