// The tutorial's mode map, campaign page and global map over the campaign
// page's fixture: the tutorial at a chosen step with its layer and the
// "_Tutorial" page names, scripts that only record the steps they ran, and
// a mode map whose HUD carries the controls the lessons name. Main thread of
// the test only.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/Features/Tutorial/UI/Campaign/CampaignPage_Tutorial.h"
#include "sources/Features/Tutorial/UI/Campaign/ModeMapPage_Tutorial.h"
#include "sources/Features/Tutorial/UI/Campaign/tutorial_campaign_pages.h"
#include "sources/Features/Tutorial/UI/Pages/tutorial_page_hooks.h"
#include "sources/Features/Tutorial/UI/Widgets/tutorial_widgets.h"
#include "sources/Features/Tutorial/UI/tutorial_scripts.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "sources/Features/UnitsLogic/UI/Inventory/UnitsInventoryPopup.h"
#include "sources/Features/UnitsLogic/UI/Summon/SummonPopup.h"
#include "sources/Services/downloader/Api/downloader.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "tests/sources/Features/Campaign/UI/Pages/campaign_page_fixture.h"
#include "tests/support/game/recording_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace campaign_tutorial_test {

using campaign_page_test::Campaign;
using campaign_page_test::CampaignPage;
using tutorial_logic::api::TutorialLogic;
using tutorial_logic::ui::CampaignPage_Tutorial;
using tutorial_logic::ui::ModeMapPage_Tutorial;
using tutorial_logic::ui::steps::StepInfo;
namespace scripts = tutorial_logic::ui::scripts;
namespace tutorial_lib = tutorial_logic::ui::lib;

// The scripts' side: each step's row names itself, the performer records it.
class StepRecorder : public scripts::Performer {
public:
    static std::string nameOf(const StepInfo& info) {
        return std::to_string(info.global) + "." + std::to_string(info.local);
    }
    bool perform(const scripts::Operation& operation) override {
        ran.push_back(operation.target);
        return true;
    }
    std::vector<std::string> ran;
};

// The landed HUD has none of the campaign entry, the summon button and the
// war base button the lessons name; this mode map adds them before the
// lesson's rules are set.
class TestHudModeMapPage : public ModeMapPage_Tutorial {
public:
    static constexpr const char* kName = "TestHudModeMapPage";

protected:
    void _customize() override {
        UIElement* content = getRoot()->getChild("Content");
        float x = 300.0f;
        for (const char* name : {"Campaign", "Summon", "WarBase"}) {
            if (content && !content->getChild(name)) {
                UIElement* button =
                    ui_lib::empty::create(name, glm::vec2(120.0f, 80.0f), glm::vec2(x, 300.0f));
                button->getProp<UIPButton>();
                content->addChild(button);
            }
            x += 150.0f;
        }
        ModeMapPage_Tutorial::_customize();
    }
};
inline PageCreatorWithPacks<TestHudModeMapPage> gTestHudModeMap{TestHudModeMapPage::kName, {"common_0"}};

inline PopupCreator<game_test::RecordingPopupFor<units_logic::ui::UnitsInventoryPopup>> gUnitsInventoryPopup{
    "UnitsInventoryPopup", {3, 3}};
inline PopupCreator<game_test::RecordingPopupFor<units_logic::ui::SummonPopup>> gSummonPopup{"SummonPopup",
                                                                                             {3, 3}};
// The player info's name setter, which the campaign opens by name.
inline PopupCreator<game_test::RecordingPopup> gSetNamePopup{"SetNamePopup"};

// Config 52: the mode map's buildings open at stage 1 mission 2.
inline void installUnlocks() {
    std::string body = "<key>main_screen_buildings_unlock</key><dict>";
    for (const char* name : {"base", "recruiting", "promotion", "events", "intelligence"})
        body += std::string("<key>") + name +
                "</key><dict><key>stage</key><integer>1</integer>"
                "<key>mission</key><integer>2</integer></dict>";
    game_test::installConfigText(52, body + "</dict>");
}

class CampaignTutorialTest : public campaign_page_test::CampaignPageTest {
protected:
    void SetUp() override {
        CampaignPageTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(installUnlocks());
        tutorial_logic::ui::registerCampaignPages();
        // The bundle holds every pack, so page changes offer no download.
        downloader::api::setPackManagerHooks(
            {[](const String& name) { return PacksManager::get()->hasPack(name.data()); }, nullptr});
        scripts::setPerformer(&recorder);
        tutorial_logic::ui::steps::testing::forgetAbandon();
        // The layer sets the "_Tutorial" page names through the widgets.
        tutorial_logic::ui::widgets::install(tutorial_logic::ui::widgets::Pages::Variants);
        tutorial_logic::ui::pages::installLessonHooks();
        tutorial_lib::init();
        game_test::RecordingPopup::opened().clear();
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        tutorial_lib::remove();
        tutorial_logic::ui::widgets::uninstall();
        tutorial_logic::ui::pages::installLessonHooks(false);
        scripts::setPerformer(nullptr);
        scripts::setRows({});
        downloader::api::setPackManagerHooks({});
        CampaignPageTest::TearDown();
    }

    // The tutorial at a step of the entered player's gameplay type; each of
    // `scripted` has a script that records its run.
    void at(tutorial_logic::api::GlobalStepType global, uint32_t local, std::vector<StepInfo> scripted = {},
            const char* gameplay = "KRU_ORIGINAL") {
        proto_vantor::OwnerEnterResponse response;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
            "tutorial { campaign_tutorial { step: " + std::to_string(global + 1) +
                " } } segments { create_gameplay: " + gameplay + " }",
            &response));
        TutorialLogic* tutorial = TutorialLogic::get();
        ASSERT_NE(tutorial, nullptr);
        ASSERT_TRUE(tutorial->load(response));
        tutorial->setLocalStep(int(local));
        std::vector<scripts::Row> rows;
        for (const StepInfo& info : scripted) {
            scripts::Operation operation;
            operation.target = StepRecorder::nameOf(info);
            rows.push_back({info.global, std::nullopt, info.local, {operation}});
        }
        scripts::setRows(std::move(rows));
    }

    // Opened by its base's name, which the suffix turns into the variant's.
    template <class T> T* openAs(const char* name) {
        page_manager::gotoPage(BasePage::getPageNameWithSuffix(name).data(), Page::Params());
        runFrames(40);
        auto* page = dynamic_cast<T*>(page_manager::getCurrentPage());
        EXPECT_NE(page, nullptr) << name;
        return page;
    }
    static std::vector<std::string> forceInputPaths(const BasePage* page) {
        std::vector<std::string> paths;
        for (const BasePage::ForceInputEventElement& entry : page->getForceInputEventElements())
            paths.push_back(entry.path);
        return paths;
    }
    static std::string topPopupName() {
        const Page* top = page_manager::getPopup(0, true);
        return top ? top->getName() : "<none>";
    }
    // The key of the helper's text; empty without a helper.
    static std::string helperText() {
        UIElement* helper = tutorial_lib::testing::helper();
        UIElement* text = helper ? helper->getChildByPath("Bubble.Text") : nullptr;
        return text ? text->getProp<UIPLocalizable>()->getKey() : "";
    }
    static std::vector<String> packsOf(const char* pageName) {
        const auto* creator = dynamic_cast<const GamePageCreator*>(PagePrerequisites::findByName(pageName));
        if (!creator)
            return {};
        return creator->getCreationParam().getValue<std::vector<String>>();
    }

    StepRecorder recorder;
};

} // namespace campaign_tutorial_test
