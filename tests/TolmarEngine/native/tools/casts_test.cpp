#include "TolmarEngine/native/tools/casts.h"

#include "tests/support/base/check_text.h"

#include <gtest/gtest.h>

namespace {

struct Base {
    virtual ~Base() = default;
};
struct Image : Base {};
struct Text : Base {};

TEST(DownCastDeathTest, ChecksTheDynamicType) {
    Image image;
    Base* base = &image;
    EXPECT_EQ(down_cast<Image*>(base), &image);
    EXPECT_EQ(down_cast<Text*>(static_cast<Base*>(nullptr)), nullptr);
    EXPECT_DEATH(down_cast<Text*>(base),
                 test_support::hardCheckStop("f == nullptr || dynamic_cast<To>(f) != nullptr"));
}

} // namespace
