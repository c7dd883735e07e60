// The units-changed flag: marks gather until one pass applies them.
#include "sources/CommonApi/Units/units_changed.h"
#include "sources/Context/game_event_ids.h"

#include <gtest/gtest.h>

#include <string>

namespace units_changed_test {

using namespace units_logic::api;

struct Applied : event::SmartListener {
    std::string order;
    int handleA = addUnitsChangedPass([this] { order += "a"; });
    int handleB = addUnitsChangedPass([this] { order += "b"; });

    Applied() {
        regEvent<game_event::Id::UnitsChanged>([this] { order += "176;"; });
    }
    ~Applied() {
        removeUnitsChangedPass(handleA);
        removeUnitsChangedPass(handleB);
    }
};

// Events are delivered only between the module's start and stop.
class UnitsChanged : public testing::Test {
protected:
    void SetUp() override { event::init(); }
    void TearDown() override { event::shutdown(); }
};

TEST_F(UnitsChanged, MarksGatherIntoOnePassThatSendsTheEventLast) {
    applyUnitsChanges();
    Applied applied;
    applyUnitsChanges();
    EXPECT_EQ(applied.order, "");

    markUnitsChanged();
    markUnitsChanged();
    EXPECT_TRUE(areUnitsChanged());
    applyUnitsChanges();
    applyUnitsChanges();
    EXPECT_EQ(applied.order, "ab176;");
    EXPECT_FALSE(areUnitsChanged());
}

TEST_F(UnitsChanged, ARemovedPassNoLongerRuns) {
    Applied applied;
    removeUnitsChangedPass(applied.handleA);
    markUnitsChanged();
    applyUnitsChanges();
    EXPECT_EQ(applied.order, "b176;");
}

} // namespace units_changed_test
