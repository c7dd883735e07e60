// Collected rewards flying on the virtual clock: one copy for count 0, the
// reused destination point, spawning that ends with the destination, and the
// battle variant following its queue's pause.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/Effects/collect_effect.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"
#include "tests/sources/Tools/UI/ui_engine.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

namespace collect_effect_test {

using gameAPI::RewardItem;
using test_support::checkReport;
using test_support::logs;

class CollectEffect : public ui_test::UIEngine {
protected:
    void SetUp() override {
        UIEngine::SetUp();
        startUI();
        screen(1024, 768);
        for (int id : {VantorTimer::kGlobalQueue, VantorTimer::kBattleQueue})
            if (!vary::hasQueue(id)) {
                ASSERT_TRUE(vary::createQueue(id, {64, 0.0f, 10.0f, "test"}));
                madeQueues.push_back(id);
            }
        UIAffectorsWrapper::init(tools_test::kUIEffectsQueue);
        collect_effect::testing::reset();
        icon = ui_tools::createElem("Icon", 0, UIElement::getScreen(), 0, 0);
        icon->setSize({50.0f, 50.0f});
        icon->setPos({900.0f, 20.0f}, true);
    }
    void TearDown() override {
        collect_effect::shutdown();
        if (icon)
            icon->destroy();
        UIAffectorsWrapper::shutdown();
        for (int id : madeQueues)
            vary::removeQueue(id);
        UIEngine::TearDown();
    }
    void runFor(float seconds) {
        for (float t = 0.0f; t < seconds; t += frames.step())
            frames.frame();
    }
    int flying() const {
        UIElement* point = icon->getChild("DestinationPoint");
        int count = 0;
        for (UIElement* c = point ? point->getFirstChild() : nullptr; c; c = c->getNext())
            count += !c->isDeleted();
        return count;
    }
    void startResource(unsigned count, bool battle) {
        collect_effect::start({100.0f, 600.0f}, {40.0f, 40.0f}, true, icon,
                              RewardItem(gameAPI::resource::Type::Gold, 1), String(), count, battle);
    }

    UIElement* icon = nullptr;
    std::vector<int> madeQueues;
};

TEST_F(CollectEffect, CountZeroFliesOneCopyAndKeepsNoRecord) {
    startResource(0, false);
    EXPECT_EQ(flying(), 1);
    EXPECT_EQ(collect_effect::testing::pendingSpawns(), 0u);
    // The copy starts on the source's centre and lands in the icon, then goes.
    runFor(0.05f);
    runFor(5.0f);
    EXPECT_EQ(flying(), 0);

    startResource(0, false);
    int points = 0;
    for (UIElement* c = icon->getFirstChild(); c; c = c->getNext())
        points += c->getName() == "DestinationPoint" && !c->isDeleted();
    EXPECT_EQ(points, 1);
}

TEST_F(CollectEffect, AResourceSendsEightCopiesUnlessItsDestinationGoes) {
    startResource(7, false);
    EXPECT_EQ(collect_effect::testing::pendingSpawns(), 1u);
    runFor(1.0f);
    EXPECT_EQ(collect_effect::testing::pendingSpawns(), 0u);
    EXPECT_EQ(flying(), 8);

    startResource(7, false);
    runFor(0.1f);
    icon->destroy();
    icon = nullptr;
    EXPECT_EQ(collect_effect::testing::pendingSpawns(), 0u);
    runFor(1.0f);
}

TEST_F(CollectEffect, TheBattleVariantFollowsItsQueuesPause) {
    vary::setQueuePaused(VantorTimer::kBattleQueue, true);
    startResource(7, true);
    runFor(1.0f);
    EXPECT_EQ(flying(), 1);
    EXPECT_EQ(collect_effect::testing::pendingSpawns(), 1u);
    vary::setQueuePaused(VantorTimer::kBattleQueue, false);
    runFor(1.0f);
    EXPECT_EQ(collect_effect::testing::pendingSpawns(), 0u);
    collect_effect::stopAll();
}

TEST_F(CollectEffect, UnitAndEquipmentCardsFlyWithoutTheirFactionAndType) {
    // The features' cards: a unit's carries its marks on a "Card" plate.
    collect_effect::setCardHook([](const RewardItem& item, float) {
        UIElement* card = ui_tools::createElem("Card", 0, nullptr, 0, 0);
        UIElement* plate = card;
        if (item.getType() == RewardItem::Type::Unit)
            plate = ui_tools::createElem("Card", 0, card, 0, 0);
        for (const char* name : {"Faction", "Type", "Level"})
            ui_tools::createElem(name, 0, plate, 0, 0);
        return card;
    });
    const RewardItem unit(RewardItem::UnitInfo{gameAPI::Unit::Name(1), gameAPI::Unit::Tier(1), 1});
    const RewardItem equipment(gameAPI::Equip::Info(gameAPI::Unit::Type(1), gameAPI::Unit::EquipSlot::Head,
                                                    gameAPI::Equip::Tier(2), gameAPI::Unit::Faction::Num,
                                                    false, 0),
                               1, false);
    for (const RewardItem& item : {unit, equipment}) {
        collect_effect::start({100.0f, 600.0f}, {40.0f, 40.0f}, true, icon, item, String(), 0, false);
        UIElement* card = icon->getChild("DestinationPoint")->getFirstChild();
        UIElement* plate = item.getType() == RewardItem::Type::Unit ? card->getChild("Card") : card;
        ASSERT_NE(plate, nullptr);
        const auto shown = [plate](const char* name) {
            const UIElement* child = plate->getChild(name);
            return child && !child->isDeleted();
        };
        EXPECT_FALSE(shown("Faction"));
        EXPECT_FALSE(shown("Type"));
        EXPECT_TRUE(shown("Level"));
        card->destroy();
        UIElement::_deleteQueued();
    }
    collect_effect::setCardHook(nullptr);
}

TEST_F(CollectEffect, FailedChecks) {
    logs().expectLog(checkReport("destinationIcon"));
    collect_effect::start({0.0f, 0.0f}, {1.0f, 1.0f}, true, nullptr, RewardItem(), String(), 0, false);
    logs().expectLog(checkReport("flyingElem"));
    collect_effect::start({0.0f, 0.0f}, {1.0f, 1.0f}, true, icon, RewardItem(), String(), 0, false);
    EXPECT_EQ(flying(), 0);
    // Without a page there is no destination: nothing happens.
    collect_effect::startForResource(gameAPI::resource::Type::Gold, icon);
    EXPECT_EQ(flying(), 0);
}

} // namespace collect_effect_test
