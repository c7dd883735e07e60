// The building tool: each refusal code's feedback and the action only on 0,
// the finish-now dialog's price and its press judged anew, building picture
// names, and no map view away from the war base page.
#include "sources/Features/WarBase/UI/building_tool.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/WarBase/UI/war_base_ui_fixture.h"
#include "tests/support/engine/touches.h"

namespace war_base_ui_test {
namespace {

using Code = Building::ReturnInfo::Code;
using war_base::ui::building_tool::tryAction;
using Resource = gameAPI::resource::Type;

struct Listener : PopupListener {
    void onPopupClosed(const std::string&, const Page::Params&) override {}
};

class BuildingTool : public WarBaseUITest {};

TEST_F(BuildingTool, EachCodeGivesItsFeedbackAndOnlyOkRunsTheAction) {
    enterBase();
    setResource(Resource::Gold, 0);
    Listener listener;
    struct Case {
        int code;
        const char* toast;
        const char* popup;
        const char* dialogTitle;
    };
    const Case cases[] = {
        {0, nullptr, nullptr, nullptr},
        {1, "# MAX_LEVEL", nullptr, nullptr},
        {2, nullptr, nullptr, "IDS_NOT_ENOUGHT_RESOURCE_TITLE_GOLD"},
        {3, nullptr, "BuildersAreBusyPopup", nullptr},
        {4, "# HQ_LEVEL", nullptr, nullptr},
        {5, ui_tools::localize("IDS_BUILDINGS_SHOP_MAX_AMOUNT_NOTIF"), nullptr, nullptr},
        {6, "# UPGRADING", nullptr, nullptr},
        {7, nullptr, nullptr, nullptr},
        {8, "# UNKNOWN", nullptr, nullptr},
        {99, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        clearToasts();
        RecordingPopup::opened().clear();
        int actions = 0;
        Building::ReturnInfo info;
        info.code = Code(c.code);
        info.resources = gameAPI::Resources({{Resource::Gold, 50}});
        tryAction([info] { return info; }, [&actions] { ++actions; }, &listener);
        EXPECT_EQ(actions, c.code == 0 ? 1 : 0);
        EXPECT_EQ(toasts(), c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
        runFrames(2);
        if (c.popup) {
            ASSERT_EQ(RecordingPopup::opened().size(), 1u);
            EXPECT_EQ(RecordingPopup::opened()[0].name, c.popup);
            EXPECT_EQ(RecordingPopup::opened()[0].listener, &listener);
        } else {
            EXPECT_TRUE(RecordingPopup::opened().empty());
        }
        YesNoDialog* dialog = topDialog();
        EXPECT_EQ(dialog ? std::string(dialog->getParam()->title.data()) : "",
                  c.dialogTitle ? c.dialogTitle : "");
        PopupPage::closeAllPopups();
        runFrames(3);
    }
    // Without a check nothing runs at all.
    int actions = 0;
    tryAction(
        {}, [&actions] { ++actions; }, nullptr);
    EXPECT_EQ(actions, 0);
}

TEST_F(BuildingTool, TheFinishNowButtonShowsTheGoldOrFree) {
    for (const auto& [gold, text] :
         {std::pair<uint64_t, std::string>{0, ui_tools::localize("IDS_COMMON_BUTTON_FREE")},
          {1250, "1250"}}) {
        UIElement* content = war_base::ui::building_tool::createFinishNowContent(gold);
        EXPECT_EQ(drawnText(), text);
        EXPECT_EQ(content->getName(), "Content");
        UIElement* icon = content->getChild("Icon");
        UIElement* amount = content->getChild("Text");
        ASSERT_TRUE(icon && amount);
        EXPECT_EQ(content->getSize(), glm::vec2(icon->getSize().x + amount->getSize().x + 3.0f, 10.0f));
        content->destroy();
    }
}

// The press asks again: unchanged, finished meanwhile, or gold drained.
TEST_F(BuildingTool, ThePressJudgesTheBuildingAnew) {
    struct Case {
        const char* name;
        std::function<void(WarBase&)> meanwhile;
        const char* toast;
        const char* dialogTitle;
        bool finished;
    };
    const Case cases[] = {
        {"unchanged", [](WarBase&) {}, nullptr, nullptr, true},
        {"finished meanwhile", [](WarBase& base) { base.getBuilding(2)->finishNow(); }, "# UPGRADING",
         nullptr, false},
        {"gold drained", [](WarBase&) { setResource(Resource::Gold, 0); }, nullptr,
         "IDS_NOT_ENOUGHT_RESOURCE_TITLE_GOLD", false},
    };
    WarBase& base = enterBase();
    Building* plant = base.getBuilding(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearToasts();
        setResource(Resource::Gold, 100000);
        setResource(Resource::Money, 100000);
        ASSERT_TRUE(plant->startUpgrade());
        const uint64_t price = plant->getFinishNowPrice().getAmount(Resource::Gold);
        ASSERT_GT(price, 0u);
        int callbacks = 0;
        war_base::ui::building_tool::tryFinishNow(*plant, [&callbacks] { ++callbacks; });
        // Until the dialog's open effect ends and it takes touches.
        runFrames(30);
        YesNoDialog* dialog = topDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(std::string(dialog->getParam()->title.data()), "IDS_BUILDINGS_FINISH_NOW_TITLE");
        EXPECT_EQ(std::string(dialog->getParam()->text.data()), "IDS_BUILDINGS_FINISH_NOW_DESC");
        const unsigned levelBefore = plant->getLevel();
        c.meanwhile(base);
        const unsigned levelMeanwhile = plant->getLevel();
        test_support::tap(dialog->getRoot()->findChild("Button"));
        EXPECT_EQ(toasts(), c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
        runFrames(3);
        YesNoDialog* shown = topDialog();
        EXPECT_EQ(shown ? std::string(shown->getParam()->title.data()) : "",
                  c.dialogTitle ? c.dialogTitle : "");
        EXPECT_EQ(callbacks, c.finished ? 1 : 0);
        EXPECT_EQ(plant->getLevel(), c.finished ? levelBefore + 1 : levelMeanwhile);
        if (plant->isUpgrading()) {
            setResource(Resource::Gold, 100000);
            plant->finishNow();
        }
        PopupPage::closeAllPopups();
        runFrames(3);
    }
    game_test::takePendingBatch();
}

TEST_F(BuildingTool, IconNamesAndNoMapViewOffTheBasePage) {
    EXPECT_EQ(war_base::ui::building_tool::getIconName(Building::Type::Headquarters),
              "icon_building_headquarters");
    EXPECT_EQ(war_base::ui::building_tool::getIconName(Building::Type::MilitaryAcademy),
              "icon_building_military_academy");
    EXPECT_EQ(war_base::ui::building_tool::getMapView(), nullptr);
}

} // namespace
} // namespace war_base_ui_test
