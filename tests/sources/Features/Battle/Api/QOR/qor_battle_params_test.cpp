// The trench assault's lanes, lines and crowding buckets across the field,
// with the lines' positions from the battle modes' config.
#include "sources/Features/Battle/Api/QOR/qor_battle_params.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"

#include <string>
#include <vector>

namespace qor_battle_params_test {
namespace {

constexpr unsigned kModesConfig = 27;

using QorParams = game_test::ContextTest;

TEST_F(QorParams, LanesAndBucketsAreThirdsAndNinthsClampedToTheField) {
    struct Case {
        float y;
        int lane;
        int bucket;
    };
    // 55 falls in the bucket of the line at 45: buckets do not follow the lines.
    for (const Case& c : {Case{100, 2, 8}, Case{250, 2, 8}, Case{-3, 0, 0}, Case{0, 0, 0}, Case{55, 1, 4},
                          Case{50, 1, 4}, Case{33.3f, 0, 2}, Case{33.4f, 1, 3}, Case{66.7f, 2, 6}}) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(c.lane, battle::qor_getLineByY(c.y));
        EXPECT_EQ(c.bucket, battle::qor_getLineBucketByY(c.y));
    }
    EXPECT_EQ(7u, battle::qor_getNumUnitsForBattle());
    EXPECT_EQ(4u, battle::qor_getNumSpawnInfos());
}

TEST_F(QorParams, LinePositionsTakeTheConfigAndDefaultWhatItLacks) {
    const auto positions = [] {
        std::vector<float> all;
        for (unsigned index = 0; index < 10; ++index)
            all.push_back(battle::qor_getLinePosition(index));
        return all;
    };
    game_test::installConfigText(kModesConfig, "");
    EXPECT_EQ((std::vector<float>{5, 15, 25, 35, 45, 55, 70, 80, 90, 100}), positions());

    game_test::installConfigText(kModesConfig, "<key>trench_assault</key><dict><key>lines</key><array>"
                                               "<real>1</real><real>2</real><integer>3</integer>"
                                               "<real>4</real><real>6.5</real></array></dict>");
    EXPECT_EQ((std::vector<float>{1, 2, 3, 4, 6.5f, 55, 70, 80, 90, 100}), positions());
    EXPECT_EQ(100.0f, battle::qor_getLinePosition(4000000000u));
}

} // namespace
} // namespace qor_battle_params_test
