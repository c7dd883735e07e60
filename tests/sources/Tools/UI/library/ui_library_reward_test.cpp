// The reward grid: columns, rows and the short last row, piles, marks, the
// bad locked type, hidden kinds and what the cards open.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/elems/props/UIPUserData.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "tests/sources/Tools/UI/library/ui_library_extras_engine.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

namespace ui_library_reward_test {

using gameAPI::Reward;
using gameAPI::RewardItem;
using gameAPI::resource::Type;
using test_support::checkReport;
using test_support::logs;
using ui_library_test::drawnText;
namespace reward = ui_lib::reward;

class UILibraryReward : public ui_library_test::ExtrasEngine {
protected:
    static Reward resources(int count) {
        Reward r;
        const Type kinds[] = {Type::Gold, Type::Steel, Type::Oil, Type::Money, Type::UnitExp, Type::Radio};
        for (int i = 0; i < count; ++i)
            r.addItem(RewardItem(kinds[i], 10u * unsigned(i + 1)), false);
        return r;
    }
    static UIElement* grid(const Reward& r, int perRow, reward::LockedType locked = reward::LockedType::None,
                           bool expanded = true,
                           reward::CollectedType collected = reward::CollectedType::Tick) {
        return reward::available(r, expanded, true, 1.0f, {0.0f, 0.0f}, perRow, locked, 0.0f, 0.0f, false,
                                 collected);
    }
    static std::vector<UIElement*> children(UIElement* root) {
        std::vector<UIElement*> out;
        for (UIElement* c = root->getFirstChild(); c; c = c->getNext())
            out.push_back(c);
        return out;
    }
};

TEST_F(UILibraryReward, GridColumnsRowsAndTheCentredLastRow) {
    const struct {
        int cards, perRow, columns, rows;
    } cases[] = {{5, 3, 3, 2}, {5, 0, 5, 1}, {2, 3, 2, 1}, {6, 3, 3, 2}, {0, 3, 0, 0}, {5, -2, 5, 1}};
    for (const auto& c : cases) {
        UIElement* root = grid(resources(c.cards), c.perRow);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->getSize(), glm::vec2(300.0f * float(c.columns), 300.0f * float(c.rows)))
            << c.cards << " at " << c.perRow;
        destroyNow(root);
    }
    UIElement* root = grid(resources(5), 3);
    const auto cards = children(root);
    ASSERT_EQ(cards.size(), 5u);
    EXPECT_EQ(cards[0]->getName(), "ResCard_3000");
    EXPECT_EQ(cards[4]->getName(), "ResCard_3004");
    EXPECT_EQ(cards[0]->getPos(), glm::vec2(-300.0f, 150.0f));
    EXPECT_EQ(cards[2]->getPos(), glm::vec2(300.0f, 150.0f));
    // The last row's two cards move right by half a column.
    EXPECT_EQ(cards[3]->getPos(), glm::vec2(-150.0f, 450.0f));
    EXPECT_EQ(cards[4]->getPos(), glm::vec2(150.0f, 450.0f));
    EXPECT_EQ(cards[4]->findProp<UIPUserData>()->getData(), 1);
    EXPECT_EQ(cards[4]->findProp<UIPCustomData>()->getRewardItem(), RewardItem(Type::UnitExp, 50));
    destroyNow(root);
}

TEST_F(UILibraryReward, CompactUnitsPileUpAndExpandedOnesMakeRowsTall) {
    Reward units;
    for (int i = 0; i < 3; ++i)
        units.addItem(RewardItem(RewardItem::UnitInfo{gameAPI::Unit::Name(i), gameAPI::Unit::Tier(1), 1}),
                      false);
    UIElement* compact = grid(units, 0, reward::LockedType::None, false);
    ASSERT_EQ(children(compact).size(), 1u);
    UIElement* count = compact->findChild("Count");
    ASSERT_NE(count, nullptr);
    // The count stands on the cell's own ground below the backs.
    EXPECT_TRUE(count->getProp<UIPText>()->hasOutline());
    EXPECT_EQ(drawnText(), "3");
    // A pile carries no single item, so its row keeps the base height.
    EXPECT_EQ(compact->getSize(), glm::vec2(300.0f, 300.0f));
    destroyNow(compact);

    UIElement* expanded = grid(units, 2);
    EXPECT_EQ(children(expanded).size(), 3u);
    EXPECT_EQ(expanded->getSize(), glm::vec2(600.0f, 800.0f));
    EXPECT_NE(expanded->getChild("UnitCard_2"), nullptr);
    destroyNow(expanded);
}

TEST_F(UILibraryReward, MarksAndTheBadLockedType) {
    Reward collected = resources(1);
    collected._markAsCollected();
    UIElement* none = grid(collected, 0, reward::LockedType::NoMarks);
    EXPECT_EQ(none->findChild("Image") != nullptr, true);
    EXPECT_EQ(children(none)[0]->getAlpha(), 1.0f);
    bool anyMark = false;
    for (UIElement* c = children(none)[0]->getFirstChild(); c; c = c->getNext())
        anyMark = anyMark || c->getZOrder() == 5;
    EXPECT_FALSE(anyMark);
    destroyNow(none);

    UIElement* ticked = grid(collected, 0, reward::LockedType::Large);
    UIElement* card = children(ticked)[0];
    EXPECT_EQ(card->getAlpha(), 0.5f);
    int marks = 0;
    for (UIElement* c = card->getFirstChild(); c; c = c->getNext())
        marks += c->getZOrder() == 5;
    EXPECT_EQ(marks, 2);
    destroyNow(ticked);

    logs().expectLog(checkReport("!\"Invalid \" \"LockedType\" \" enum value!!!\""));
    EXPECT_EQ(grid(collected, 0, reward::LockedType(4)), nullptr);
}

TEST_F(UILibraryReward, TheGridScalesAsAWhole) {
    UIElement* root =
        reward::availableAt(resources(3), {0.0f, 0.0f}, 3, reward::LockedType::None, true, false, 0.35f);
    EXPECT_NEAR(root->getSize().x, 900.0f * 0.35f, 0.01f);
    EXPECT_NEAR(root->getSize().y, 300.0f * 0.35f, 0.01f);
    destroyNow(root);
}

TEST_F(UILibraryReward, ItemCardsOpenTheirInfoWithTheItem) {
    std::vector<std::pair<std::string, UniParam<1024u>>> opened;
    ui_lib::pages::PageHooks hooks;
    hooks.showPopup = [&opened](const char* name, const UniParam<1024u>& param) {
        opened.emplace_back(name, param);
        return true;
    };
    ui_lib::pages::setPageHooks(hooks);
    const gameAPI::Medal::Info medal(gameAPI::Medal::Type(2), gameAPI::Medal::Tier(1), 3, 0);
    const RewardItem::UnitInfo unit{gameAPI::Unit::Name(4), gameAPI::Unit::Tier(1), 1};
    Reward r;
    r.addItem(RewardItem(unit), false);
    r.addItem(RewardItem(medal, 1, false), false);
    UIElement* root = reward::available(r, true, true, 0.35f, {0.0f, 0.0f}, 0, reward::LockedType::None, 0.0f,
                                        0.0f, false, reward::CollectedType::Marker);
    for (const char* holder : {"UnitCard_0", "MedalCard_1000"}) {
        UIElement* card = root->getChild(holder)->getFirstChild();
        card->sendEvent(card, UIPButton::kType, UIPButton::Click, 0);
    }
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].first, "UnitInfoSimplePopup");
    ASSERT_TRUE(opened[0].second.holds<RewardItem::UnitInfo>());
    EXPECT_EQ(opened[0].second.getValue<RewardItem::UnitInfo>(), unit);
    EXPECT_EQ(opened[1].first, "MedalInfoPopup");
    ASSERT_TRUE(opened[1].second.holds<gameAPI::Medal::Info>());
    EXPECT_EQ(opened[1].second.getValue<gameAPI::Medal::Info>().grade, 3u);
    destroyNow(root);
    ui_lib::pages::setPageHooks({});
}

} // namespace ui_library_reward_test
