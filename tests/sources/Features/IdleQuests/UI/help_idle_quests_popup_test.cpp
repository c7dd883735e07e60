// The idle quests' help over the config "quests_idle": the tier headers'
// level ranges, the rows kept while the list scrolls, the factory's end, and
// rows built anew from the config after the popup closes.
#include "tests/sources/Features/IdleQuests/UI/idle_quests_popup_fixture.h"

#include "sources/Features/IdleQuests/UI/HelpIdleQuestsPopup.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"

#include "tests/support/base/log_capture.h"

namespace idle_quests_ui_test {
namespace {

using idle_quests::ui::HelpIdleQuestsPopup;

constexpr const char* kTierNames[] = {"common", "rare", "epic", "legendary", "heroic", "ascended"};

// Six examples a tier titled "<prefix>_<tier>_<i>"; common quests at levels 1
// and 2, rare at 3 to 7, epic at 4 only, legendary and heroic at 8, ascended
// at none.
std::string config(const std::string& prefix) {
    std::string params = "<key>idle_quest_params</key><dict>";
    for (const char* tier : kTierNames) {
        params += std::string("<key>") + tier + "</key><array>";
        for (int i = 0; i < 6; ++i)
            params +=
                "<dict><key>duration</key><string>1h</string><key>resource_type</key><string>gold</string>"
                "<key>resource_count</key><integer>5</integer><key>quest_title</key><string>" +
                prefix + "_" + tier + "_" + std::to_string(i) + "</string></dict>";
        params += "</array>";
    }
    params += "</dict>";
    const char* levels[] = {"",     "common", "common",          "rare", "rare epic", "rare",
                            "rare", "rare",   "legendary heroic"};
    std::string tiers = "<key>quest_tiers_for_level_with_chances</key><array>";
    for (const char* level : levels) {
        tiers += "<dict>";
        std::string names = level;
        for (size_t start = 0; start < names.size();) {
            const size_t end = std::min(names.find(' ', start), names.size());
            tiers += "<key>" + names.substr(start, end - start) + "</key><integer>10</integer>";
            start = end + 1;
        }
        tiers += "</dict>";
    }
    tiers += "</array>";
    return "<key>points_for_level</key><array><integer>0</integer><integer>10</integer></array>" + params +
           tiers;
}

class HelpIdleQuestsPopupTest : public IdleQuestsPopupTest {
protected:
    void SetUp() override {
        IdleQuestsPopupTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(kConfig, config("first")));
    }
    HelpIdleQuestsPopup* openHelp() {
        // The ascended tier is listed at no level: its header reports twice.
        test_support::logs().expectLog("false");
        return open<HelpIdleQuestsPopup>();
    }
    static UIPDynamicScroller* list(HelpIdleQuestsPopup* popup) {
        UIElement* scroller = popup->getRoot()->getChildByPath("Skin.Paper.Scroller");
        return scroller ? scroller->findProp<UIPDynamicScroller>() : nullptr;
    }
    // The row a holder of the list holds.
    static const UIElement* rowOf(const UIElement* holder) {
        return holder ? holder->getFirstChild() : nullptr;
    }
    // The title of the example quest a holder of the list holds.
    static std::string titleKeyOf(const UIElement* holder) {
        const UIElement* title = holder ? holder->findChild("Title") : nullptr;
        return title ? (keyOf(title).empty() ? textOf(title) : keyOf(title)) : "";
    }
};

TEST_F(HelpIdleQuestsPopupTest, EachTierHeaderShowsTheFirstAndLastLevelListingIt) {
    HelpIdleQuestsPopup* popup = openHelp();
    ASSERT_NE(popup, nullptr);
    struct Case {
        unsigned row;
        const char* tierKey;
        const char* min;
        const char* max;
    };
    for (const Case& c :
         {Case{1, "IDS_COMMON_TIER_COMMON_IE", "1", "2"}, Case{8, "IDS_COMMON_TIER_RARE_IE", "3", "7"},
          Case{15, "IDS_COMMON_TIER_EPIC_IE", "4", "4"}, Case{36, "IDS_COMMON_TIER_ASCENDED_IE", "0", "0"}}) {
        SCOPED_TRACE(c.row);
        UIElement* holder = popup->_getItem(c.row);
        ASSERT_NE(holder, nullptr);
        const UIElement* header = withKey(holder, "IDS_IDLE_QUESTS_HELP_QUESTS_TIER");
        ASSERT_NE(header, nullptr);
        const auto& params = header->findProp<UIPLocalizable>()->getParams();
        ASSERT_EQ(params.size(), 3u);
        EXPECT_EQ(params[0].value, ui_tools::localize(c.tierKey));
        EXPECT_EQ(params[1].value, c.min);
        EXPECT_EQ(params[2].value, c.max);
        holder->destroy();
    }
}

TEST_F(HelpIdleQuestsPopupTest, TheDescriptionStacksItsFiveBulletedParagraphsAboveASeparator) {
    HelpIdleQuestsPopup* popup = openHelp();
    ASSERT_NE(popup, nullptr);
    UIElement* holder = popup->_getItem(0);
    ASSERT_NE(holder, nullptr);
    const UIElement* description = rowOf(holder);
    ASSERT_NE(description, nullptr);
    float y = 0.0f;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const UIElement* text = withKey(description, "IDS_IDLE_QUESTS_HELP_DESC_" + std::to_string(i));
        ASSERT_NE(text, nullptr);
        EXPECT_FLOAT_EQ(text->getPos().y, y);
        EXPECT_GT(text->getSize().y, 0.0f) << "the text's own height";
        EXPECT_NE(text->getChild("Line"), nullptr) << "its bullet";
        y += text->getSize().y + 5.0f;
    }
    EXPECT_FLOAT_EQ(description->getSize().y, y + 12.0f);
    // The list's items lie 20 apart.
    EXPECT_FLOAT_EQ(holder->getSize().y, y + 32.0f);
    holder->destroy();
}

TEST_F(HelpIdleQuestsPopupTest, TheFactoryEndsAfterTheLastRow) {
    HelpIdleQuestsPopup* popup = openHelp();
    ASSERT_NE(popup, nullptr);
    UIElement* last = popup->_getItem(42);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(titleKeyOf(last), "IDS_FIRST_ASCENDED_5");
    last->destroy();
    test_support::logs().expectLog("index < (uint)mInfos.size()");
    EXPECT_EQ(popup->_getItem(43), nullptr);
}

TEST_F(HelpIdleQuestsPopupTest, ARowScrolledOutAndBackIsTheSameElement) {
    HelpIdleQuestsPopup* popup = openHelp();
    ASSERT_NE(popup, nullptr);
    UIPDynamicScroller* rows = list(popup);
    ASSERT_NE(rows, nullptr);
    ASSERT_NE(rows->findItem(0), nullptr);
    const UIElement* description = rowOf(rows->findItem(0));
    ASSERT_NE(description, nullptr);
    for (int i = 0; i < 40 && rows->findItem(0); ++i) {
        rows->scrollForced({0.0f, 200.0f});
        runFrames(1);
    }
    ASSERT_EQ(rows->findItem(0), nullptr) << "the first row left the view";
    for (int i = 0; i < 40 && !rows->findItem(0); ++i) {
        rows->scrollForced({0.0f, -200.0f});
        runFrames(1);
    }
    ASSERT_NE(rows->findItem(0), nullptr);
    EXPECT_EQ(rowOf(rows->findItem(0)), description);
}

TEST_F(HelpIdleQuestsPopupTest, ReopeningBuildsTheRowsAnewFromTheConfig) {
    HelpIdleQuestsPopup* popup = openHelp();
    ASSERT_NE(popup, nullptr);
    UIElement* holder = popup->_getItem(2);
    EXPECT_EQ(titleKeyOf(holder), "IDS_FIRST_COMMON_0");
    holder->destroy();
    popup->closeImmediately();
    runFrames(3);
    ASSERT_EQ(top(), nullptr);

    ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(kConfig, config("second")));
    popup = openHelp();
    ASSERT_NE(popup, nullptr);
    holder = popup->_getItem(2);
    EXPECT_EQ(titleKeyOf(holder), "IDS_SECOND_COMMON_0");
    holder->destroy();
}

} // namespace
} // namespace idle_quests_ui_test
