// The answers a summon kind gives the summon base for each way of summoning:
// its pack markers, price resource, badge and title.
#pragma once

#include "sources/Features/Summon/UI/SummonUIHelperBase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

namespace game_test {

struct SummonWayAnswers {
    SummonUIHelperBase::SummonType type;
    uint32_t one;
    uint32_t ten;
    int priceResource;
    const char* badge;
    const char* title;
};

inline void expectSummonWays(SummonUIHelperBase& helper, std::initializer_list<SummonWayAnswers> ways) {
    using PackSize = SummonUIHelperBase::PackSize;
    for (const SummonWayAnswers& way : ways) {
        SCOPED_TRACE(static_cast<int>(way.type));
        EXPECT_EQ(helper._getPackPossibility(way.type, PackSize::One), way.one);
        EXPECT_EQ(helper._getPackPossibility(way.type, PackSize::Ten), way.ten);
        EXPECT_EQ(static_cast<int>(helper._getPriceResource(way.type)), way.priceResource);
        EXPECT_STREQ(helper._getBadgeName(way.type), way.badge);
        EXPECT_STREQ(helper._getTitle(way.type), way.title);
    }
}

} // namespace game_test
