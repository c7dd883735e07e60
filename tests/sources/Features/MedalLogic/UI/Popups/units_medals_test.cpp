// The units feature's medal operations the medal popups call: putting on
// (the slot's medal going back), refusing a medal of another unit type, and
// taking off only the medal the unit wears.
#include "tests/sources/Features/MedalLogic/UI/Popups/medal_popups_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace medal_popups_test {
namespace {

class UnitsMedals : public MedalPopups {
protected:
    void SetUp() override {
        MedalPopups::SetUp();
        takeActions();
        mListener.regEvent<game_event::Id::UnitMedalsChanged>(
            [this](unsigned uid) { mEvents.push_back(uid); });
    }
    uint32_t worn(uint32_t unitUid) { return unit(unitUid)->getMedalUid(Unit::MedalSlot::Attack); }

    std::vector<unsigned> mEvents;

private:
    template <auto kId, class F> void regEvent(F callback) { mListener.regEvent<kId>(std::move(callback)); }
    void regEvent(unsigned short id, event::Callback callback) {
        mListener.regEvent(id, std::move(callback));
    }
    event::SmartListener mListener;
};

TEST_F(UnitsMedals, PutOnReplacesTheSlotsMedalAndTakeOffOnlyTheWornOne) {
    ASSERT_TRUE(units().putOnMedals(mTank, {61}));
    ASSERT_TRUE(units().putOnMedals(mTank, {63}));
    EXPECT_EQ(worn(mTank), 63u);
    EXPECT_EQ(medal(63)->getOnUnitId(), mTank);
    EXPECT_EQ(medal(61)->getOnUnitId(), 0u) << "back in the inventory";

    EXPECT_FALSE(units().putOnMedals(mInfantry, {61})) << "a tank medal";
    EXPECT_FALSE(units().putOnMedals(mTank, {}));
    EXPECT_EQ(medal(61)->getOnUnitId(), 0u);

    EXPECT_TRUE(units().takeOffMedal(mTank, 61)) << "not worn by the tank";
    EXPECT_EQ(worn(mTank), 63u);
    EXPECT_TRUE(units().takeOffMedal(mTank, 63));
    EXPECT_EQ(worn(mTank), 0u);
    EXPECT_EQ(medal(63)->getOnUnitId(), 0u);
    EXPECT_FALSE(units().takeOffMedal(999, 63));

    EXPECT_EQ(mEvents, (std::vector<unsigned>{mTank, mTank, mTank}));
    EXPECT_EQ(takeActions().size(), 3u) << "two put on, one taken off";
}

} // namespace
} // namespace medal_popups_test
