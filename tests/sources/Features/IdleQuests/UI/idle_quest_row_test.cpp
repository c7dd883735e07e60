// The idle quest row over quests loaded from the server's message: its tier's
// colours and stars, the cards on the two wreaths, the text under the title
// by the quest's state and the title's key; and the auto-fill popup that
// leads to the shop.
#include "tests/sources/Features/IdleQuests/UI/idle_quests_popup_fixture.h"

#include "sources/Features/IdleQuests/Api/IdleQuest.h"
#include "sources/Features/IdleQuests/UI/AutoFillToShopPopup.h"
#include "sources/Features/IdleQuests/UI/idle_quests_ui_lib.h"

#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Features/Shop/UI/ShopByHard/ShopByHardPopup.h"
#include "tests/support/game/recording_popup.h"

#include <algorithm>
#include <memory>

namespace idle_quests_ui_test {
namespace {

using idle_quests::api::IdleQuest;
using idle_quests::ui::AutoFillToShopPopup;
namespace lib = idle_quests::ui::lib;

PopupCreator<game_test::RecordingPopupFor<shop::ui::ShopByHardPopup, RecordingPopup>> gShopByHardPopup{
    "ShopByHardPopup"};

constexpr const char* kActivityPoints = "reward_items { reward_item_type: RESOURCE resource_info { "
                                        "resource_type: ACTIVITY_EVENT_POINT amount: 9 } }";

bool isImage(const UIElement* elem, const std::string& material) {
    const UIPImage* image = elem->findProp<UIPImage>();
    return image && image->getMaterial() && material == image->getMaterial()->getName().data();
}

// The row's own images of `material`, in order.
std::vector<const UIElement*> childrenShowing(const UIElement* elem, const std::string& material) {
    std::vector<const UIElement*> found;
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        if (isImage(child, material))
            found.push_back(child);
    return found;
}

bool showsImage(const UIElement* elem, const std::string& material) {
    if (isImage(elem, material))
        return true;
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        if (showsImage(child, material))
            return true;
    return false;
}

size_t countDescendants(const UIElement* elem) {
    size_t count = 0;
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        count += 1 + countDescendants(child);
    return count;
}

class IdleQuestRowTest : public IdleQuestsPopupTest {
protected:
    void TearDown() override {
        for (UIElement* row : mRows)
            row->destroy();
        IdleQuestsPopupTest::TearDown();
    }
    const UIElement* row(const IdleQuest& quest, bool vipUnlocked = false) {
        mRows.push_back(lib::questRow(&quest, vipUnlocked));
        return mRows.back();
    }
    std::vector<UIElement*> mRows;
};

TEST_F(IdleQuestRowTest, TheTierGivesTheTitleColoursAndTheDimmedStars) {
    struct Case {
        int protoTier;
        uint32_t colour;
        size_t dimmed;
    };
    // Protocol tiers are one above the game's: 1 common, 6 legendary, 10
    // ascended, 16 the first ascended plus (game tier 15).
    for (const Case& c : {Case{1, 0xFF00B068u, 5}, Case{6, 0xFFF8C837u, 2}, Case{10, 0xFFFFFFFFu, 0},
                          Case{16, 0xFFFFFFFFu, 6}}) {
        SCOPED_TRACE(c.protoTier);
        const std::unique_ptr<IdleQuest> quest = loadQuest(c.protoTier, 0);
        const UIElement* shown = row(*quest);
        ASSERT_NE(shown->getChild("Title"), nullptr);
        EXPECT_EQ(shown->getChild("Title")->findProp<UIPText>()->getColor(), c.colour);
        const std::vector<const UIElement*> stars = childrenShowing(shown, "star_level_yellow");
        ASSERT_EQ(stars.size(), 6u);
        size_t dimmed = 0;
        for (size_t i = 0; i < stars.size(); ++i)
            if (stars[i]->getAlpha() < 1.0f) {
                EXPECT_EQ(i, dimmed) << "the dimmed stars come first";
                ++dimmed;
            }
        EXPECT_EQ(dimmed, c.dimmed);
        EXPECT_FLOAT_EQ(stars[0]->getPos().x, 293.0f);
        EXPECT_FLOAT_EQ(stars[5]->getPos().x, 168.0f);
    }
}

TEST_F(IdleQuestRowTest, TheWreathsHoldTheRewardWithoutEventPointsAndTheVipRewardLockedByLevel) {
    const std::unique_ptr<IdleQuest> pointsOnly = loadQuest(1, 0, kActivityPoints);
    const std::vector<const UIElement*> wreaths = childrenShowing(row(*pointsOnly), "icon_wreath");
    ASSERT_EQ(wreaths.size(), 2u);
    EXPECT_EQ(countDescendants(wreaths[0]->getFirstChild()), 0u) << "an empty card";
    EXPECT_GT(countDescendants(wreaths[1]->getFirstChild()), 0u);
    // VIP level 0 is below the ability's first level.
    EXPECT_TRUE(showsImage(wreaths[1], "icon_lock"));
    EXPECT_FALSE(showsImage(wreaths[0], "icon_lock"));

    const std::unique_ptr<IdleQuest> quest = loadQuest(1, 0);
    const std::vector<const UIElement*> unlocked = childrenShowing(row(*quest, true), "icon_wreath");
    ASSERT_EQ(unlocked.size(), 2u);
    EXPECT_GT(countDescendants(unlocked[0]->getFirstChild()), 0u);
    EXPECT_FALSE(showsImage(unlocked[1], "icon_lock"));
}

TEST_F(IdleQuestRowTest, TheQuestsStateChoosesTheTextUnderTheTitle) {
    struct Case {
        int64_t finish;
        bool duration;
        bool complete;
    };
    for (const Case& c : {Case{0, true, false}, Case{kNow + 60, false, false}, Case{kNow - 1, false, true}}) {
        SCOPED_TRACE(c.finish);
        const std::unique_ptr<IdleQuest> quest = loadQuest(1, c.finish);
        const UIElement* shown = row(*quest);
        const UIElement* duration = withKey(shown, "IDS_IDLE_QUESTS_MAIN_DURATION");
        EXPECT_EQ(duration != nullptr, c.duration);
        EXPECT_EQ(withKey(shown, "IDS_QUESTS_COMPLETE") != nullptr, c.complete);
        if (duration) {
            const auto& params = duration->findProp<UIPLocalizable>()->getParams();
            ASSERT_EQ(params.size(), 1u);
            EXPECT_EQ(params[0].value, ui_tools::timeToShortString(600, false).data());
        }
    }
}

TEST_F(IdleQuestRowTest, TheTitleKeyIsTheTitleInCapitalsShownAsWrittenWithoutAString) {
    const std::unique_ptr<IdleQuest> quest = loadQuest(1, 0, gold(1), "abc");
    EXPECT_STREQ(lib::getQuestTitleKey(quest.get()).data(), "IDS_ABC");
    const UIElement* title = row(*quest)->getChild("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->findProp<UIPLocalizable>(), nullptr);
    EXPECT_EQ(textOf(title), "IDS_ABC");
}

TEST_F(IdleQuestRowTest, OnlyTheButtonOfTheAutoFillPopupOpensTheShop) {
    const size_t played = soundCount();
    AutoFillToShopPopup* popup = open<AutoFillToShopPopup>();
    ASSERT_NE(popup, nullptr);
    const std::vector<std::string> opening = sounds(played);
    EXPECT_NE(std::find(opening.begin(), opening.end(), "Open_Inbox"), opening.end());
    EXPECT_EQ(std::find(opening.begin(), opening.end(), "Global_Popup_Open"), opening.end());
    UIElement* paper = popup->getRoot()->getChildByPath("Skin.Paper");
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(keyOf(paper->getChild("Text")), "IDS_IDLE_QUESTS_AUTOFILL_POPUP_TEXT");
    UIElement* picture = paper->getChild("Shop");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isDisabled());
    EXPECT_EQ(keyOf(picture->getChild("Text")), "IDS_HUD_BUTTON_SHOP");
    EXPECT_TRUE(showsImage(picture->getChild("Icon"), "button_icon_shop_common"));

    test_support::tap(picture);
    runFrames(3);
    EXPECT_TRUE(RecordingPopup::opened().empty());
    EXPECT_EQ(top(), popup);

    test_support::tap(popup->getRoot()->getChildByPath("Skin.Button"));
    runFrames(3);
    EXPECT_EQ(RecordingPopup::opened(), std::vector<std::string>{"ShopByHardPopup"});
}

} // namespace
} // namespace idle_quests_ui_test
