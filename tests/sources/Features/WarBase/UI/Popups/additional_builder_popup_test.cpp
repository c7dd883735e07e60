// The extra builder popup: the one button for each state of the offer, a
// collection that closes it with one more builder in the panel, the refresh
// after the premium shop (and only after it), and the seen mark.
#include "sources/Features/WarBase/Api/Logics/BuildersLogic.h"
#include "sources/Features/WarBase/UI/Popups/AdditionalBuilderPopup.h"
#include "sources/Features/WarBase/UI/war_base_ui_lib.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "tests/sources/Features/WarBase/UI/Popups/war_base_popups_fixture.h"

#include <algorithm>

namespace {

using namespace war_base_popups_test;
using war_base::api::BuildersLogic;
using war_base::ui::AdditionalBuilderPopup;

inline PopupCreator<RecordingPopup> gOtherPopup{"BuilderTestOtherPopup", {3, 3}};

class AdditionalBuilderPopupTest : public WarBasePopupsTest {
protected:
    // The entered base's offer set as given.
    static BuildersLogic& setOffer(const char* offer) {
        BuildersLogic& logic = *WarBase::get()->getBuildersLogic();
        proto_vantor::ExtraBuilderOffer message;
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(offer, &message));
        EXPECT_TRUE(logic.load(&message));
        return logic;
    }
    BuildersLogic& enterWithOffer(const char* offer) {
        enterBase();
        return setOffer(offer);
    }
    // Which of the two buttons show, as "Get", "Complete" or both.
    static std::string shown(Page* popup) {
        std::string out;
        if (find(popup, "Skin.ButtonGet")->isVisible())
            out += "Get";
        if (find(popup, "Skin.ButtonComplete")->isVisible())
            out += "Complete";
        return out;
    }
    static void closeTopRecorded() {
        auto* top = dynamic_cast<PopupPage*>(page_manager::getPopup(0, true));
        ASSERT_NE(top, nullptr);
        top->closeImmediately();
    }
};

TEST_F(AdditionalBuilderPopupTest, ShowsGetOnlyWhenCollectable) {
    struct Case {
        const char* offer;
        const char* shown;
    };
    const Case cases[] = {{"", "Complete"},
                          {"is_visible: true", "Complete"},
                          {"is_visible: true is_can_collect: true", "Get"},
                          {"is_visible: true is_can_collect: true is_collected: true", "Complete"}};
    enterBase();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offer);
        setOffer(c.offer);
        auto* popup = show<AdditionalBuilderPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(shown(popup), c.shown);
        if (std::string(c.shown) == "Get") {
            EXPECT_TRUE(find(popup, "Skin.ButtonGet.Notification")->findProp<UIPNotification>()->isLit());
        }
        popup->closeImmediately();
        runFrames(2);
    }
}

TEST_F(AdditionalBuilderPopupTest, CollectingPlaysTheSoundClosesAndAddsABuilder) {
    BuildersLogic& logic = enterWithOffer("is_visible: true is_can_collect: true");
    UIElement* panel = war_base::ui::lib::buildersNumberPanel(glm::vec2(0.0f));
    dynamic_cast<BasePage*>(page_manager::getCurrentPage())->getRoot()->addChild(panel);
    const std::string before = textOf(panel->findChild("Text"));
    auto* popup = show<AdditionalBuilderPopup>();
    ASSERT_NE(popup, nullptr);
    game_test::takePendingBatch();

    tapElement(find(popup, "Skin.ButtonGet"));
    EXPECT_EQ(game_test::takePendingBatch().actions_size(), 1);
    runFrames(40);
    EXPECT_EQ(logic.getState(), BuildersLogic::Collected);
    EXPECT_EQ(WarBase::get()->getBuildersCount(), 3u);
    EXPECT_NE(textOf(panel->findChild("Text")), before);
    EXPECT_FALSE(isOpen(AdditionalBuilderPopup::getPageName()));
    const std::vector<std::string> sounds = played();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Purchase_Builder"), sounds.end());
}

TEST_F(AdditionalBuilderPopupTest, OnlyTheShopsCloseRefreshesTheButtons) {
    BuildersLogic& logic = enterWithOffer("is_visible: true");
    auto* popup = show<AdditionalBuilderPopup>();
    ASSERT_NE(popup, nullptr);
    tapElement(find(popup, "Skin.ButtonComplete"));
    runFrames(3);
    ASSERT_EQ(openedNames(), std::vector<std::string>{"ShopByHardPopup"});
    EXPECT_EQ(RecordingPopup::opened()[0].listener, static_cast<PopupListener*>(popup));

    // The purchase in the shop made the builder collectable.
    proto_vantor::ExtraBuilderOffer collectable;
    collectable.set_is_visible(true);
    collectable.set_is_can_collect(true);
    ASSERT_TRUE(logic.load(&collectable));
    ASSERT_TRUE(PopupPage::show("BuilderTestOtherPopup", popup));
    runFrames(3);
    closeTopRecorded();
    runFrames(3);
    EXPECT_EQ(shown(popup), "Complete") << "another popup's close changes nothing";
    closeTopRecorded();
    runFrames(3);
    EXPECT_EQ(shown(popup), "Get");
}

TEST_F(AdditionalBuilderPopupTest, TheSeenMarkIsStoredOnce) {
    BuildersLogic& logic = enterWithOffer("is_visible: true");
    auto* popup = show<AdditionalBuilderPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(logic.isSeen());
    EXPECT_EQ(WarBase::get()->getSavedData("seen", "additional_builders_offer").getInt64(0), 1);
    popup->closeImmediately();
    runFrames(2);
    WarBase::get()->clearSavedData("seen", "additional_builders_offer");
    ASSERT_NE(show<AdditionalBuilderPopup>(), nullptr);
    EXPECT_FALSE(WarBase::get()->getSavedData("seen", "additional_builders_offer").isValid());
}

TEST_F(AdditionalBuilderPopupTest, DoesNotOpenWithoutAWarBase) {
    EXPECT_EQ(show<AdditionalBuilderPopup>(), nullptr);
}

} // namespace
