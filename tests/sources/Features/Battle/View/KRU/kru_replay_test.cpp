// Two replays of one recorded KRU battle into fresh views draw the same
// frames byte for byte, and the replay shows the battle that was fought:
// every squad where it stood and dying in the second it died.
#include "tests/sources/Features/Battle/View/KRU/kru_replay_scene.h"

#include <algorithm>
#include <cmath>

namespace kru_replay_test {
namespace {

using KRUReplays = KRUReplayScene;

// Battle seconds whose frames the two replays compare.
const std::vector<float> kSampledTimes = {0.5f, 1.5f, 3.0f, 5.0f};

TEST_F(KRUReplays, TwoReplaysDrawTheSameFramesAndShowTheBattleThatWasFought) {
    const Recording live = record(7);
    ASSERT_FALSE(live.body.empty());
    ASSERT_EQ(live.tracks.size(), 5u);

    const Replayed first = replay(live, atSeconds(kSampledTimes));
    const Replayed second = replay(live, atSeconds(kSampledTimes));
    ASSERT_EQ(first.frames.size(), kSampledTimes.size());
    ASSERT_EQ(second.frames.size(), kSampledTimes.size());
    for (size_t i = 0; i < kSampledTimes.size(); ++i)
        EXPECT_TRUE(first.frames[i].rgba == second.frames[i].rgba) << "frame at " << kSampledTimes[i] << " s";
    EXPECT_FALSE(first.frames.front().rgba == first.frames.back().rgba) << "the battle moves";

    ASSERT_EQ(first.tracks.size(), live.tracks.size());
    EXPECT_TRUE(std::any_of(live.tracks.begin(), live.tracks.end(), [](const auto& entry) {
        return entry.second.death >= 0.0f;
    })) << "a side was wiped out";
    for (const auto& [uid, track] : live.tracks) {
        const Track& shownTrack = first.tracks.at(uid);
        EXPECT_NEAR(shownTrack.position.x, track.position.x, 1.0f) << uid;
        EXPECT_NEAR(shownTrack.position.y, track.position.y, 1.0f) << uid;
        EXPECT_EQ(shownTrack.death < 0.0f, track.death < 0.0f) << uid;
        if (track.death >= 0.0f) {
            EXPECT_EQ(std::floor(shownTrack.death), std::floor(track.death)) << uid;
        }
    }
}

} // namespace
} // namespace kru_replay_test
