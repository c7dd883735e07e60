// The page engine with a summon screen on it: a scripted units helper made
// through the helpers' registry, a recording summon page listening, the card
// effect queue the summon pages make, and the warnings and toasts cleared.
// Main thread of the test only.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "sources/Tools/UI/resource_tool.h"
#include "tests/sources/CommonUI/page_engine.h"
#include "tests/support/game/summon_ui_doubles.h"

namespace summon_screen_test {

class SummonScreen : public page_test::PageEngine {
protected:
    using Type = SummonUIHelperBase::SummonType;
    using Pack = SummonUIHelperBase::PackSize;

    void SetUp() override {
        PageEngine::SetUp();
        ASSERT_TRUE(Material::loadAtlas("summon", "packs/features/summon", file::stData));
        // The unit cards' art and their shared backgrounds and badges.
        ASSERT_TRUE(Material::loadAtlas("units_ui", "packs/features/units_ui", file::stData));
        ASSERT_TRUE(Material::loadAtlas("commanders", "packs/features/commanders", file::stData));
        ASSERT_TRUE(vary::createQueue(SummonUIHelperBase::kCardEffectQueue,
                                      {1024, 0.001f, 10.0f, "VARY_SUMMON_CARD_EFFECT_QUEUE"}));
        resource_tool::testing::reset();
        game_test::RecordingSummonTargetPopup::opened().clear();
        SummonUIHelperBase::setFactory(SummonUIHelperBase::FeatureType::Units,
                                       [] { return new game_test::ScriptedSummonHelper(); });
        helper = static_cast<game_test::ScriptedSummonHelper*>(
            SummonUIHelperBase::getHelper(SummonUIHelperBase::FeatureType::Units));
        ASSERT_NE(helper, nullptr);
        ASSERT_NO_FATAL_FAILURE(beforePage());
        page = openPage("TestPage");
        ASSERT_NE(page, nullptr);
        screen.root = page->getRoot();
        SummonUIHelperBase::setListener(&screen);
        probeRuns() = 0;
        vary::addHandler(&onCardQueueUpdate, SummonUIHelperBase::kCardEffectQueue);
    }

    virtual void beforePage() {}

    void TearDown() override {
        vary::removeHandler(&onCardQueueUpdate);
        SummonUIHelperBase::resetListener();
        SummonUIHelperBase::releaseHelper(SummonUIHelperBase::FeatureType::Units);
        SummonUIHelperBase::setFactory(SummonUIHelperBase::FeatureType::Units, nullptr);
        resource_tool::testing::reset();
        // Pages go first: their effects run in the card queue.
        page_manager::shutdown();
        page_manager::init();
        vary::removeQueue(SummonUIHelperBase::kCardEffectQueue);
        Material::unloadAtlas("commanders");
        Material::unloadAtlas("units_ui");
        Material::unloadAtlas("summon");
        PageEngine::TearDown();
    }

    // The result of `count` cards of the given rarities (0 when not given),
    // attached to the page.
    UIElement* showResult(std::vector<uint32_t> rarities, bool hideButtons = false) {
        helper->rarities = std::move(rarities);
        UIElement* result = helper->createResult(hideButtons, false);
        page->getRoot()->addChild(result);
        run(1);
        return result;
    }

    static UIElement* cardsOf(UIElement* result) {
        UIElement* cards = result->getChild("Cards");
        return cards->getChild("Cards") ? cards->getChild("Cards") : cards;
    }

    // Updates of the card effect queue, to see it paused.
    static int& probeRuns() {
        static int runs = 0;
        return runs;
    }
    static void onCardQueueUpdate(float) { ++probeRuns(); }

    game_test::ScriptedSummonHelper* helper = nullptr;
    BasePage* page = nullptr;
    game_test::RecordingSummonPage screen;
};

} // namespace summon_screen_test
