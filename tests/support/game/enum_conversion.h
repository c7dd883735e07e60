// A test tool for the conversions of game enumerations to protocol numbers:
// one higher inside the range, 0 with the enumeration's report (naming the
// converting file) outside it. Main thread of the test only.
#pragma once

#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace game_test {

// `below` is the negative value checked as invalid (-1 unless the
// enumeration gives -1 a meaning of its own).
inline void expectEnumConversion(const std::function<int(int)>& convert, int count,
                                 const std::string& enumName, const std::string& file, int below = -1) {
    using test_support::logs;
    const std::string report =
        test_support::checkReport("!\"Invalid \" \"" + enumName + "\" \" enum value!!!\"");
    logs().clear();
    EXPECT_EQ(convert(0), 1);
    EXPECT_EQ(convert(count - 1), count);
    EXPECT_EQ(logs().count(report), 0u);
    for (int invalid : {count, below}) {
        SCOPED_TRACE(invalid);
        logs().clear();
        logs().expectLog(report);
        EXPECT_EQ(convert(invalid), 0);
        EXPECT_EQ(logs().count(report), 1u);
        EXPECT_TRUE(logs().contains("value '" + std::to_string(invalid) + "'"));
        EXPECT_TRUE(logs().contains(file + " at line"));
    }
}

} // namespace game_test
