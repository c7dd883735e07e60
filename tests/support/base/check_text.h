// Texts of check reports, for asserting a check's exact expression: the log
// line every report writes, and the stop of a hard check, which goes through
// the C library's assertion-failure routine.
#pragma once

#include <string>
#include <string_view>

namespace test_support {

// The end of the log line that reports a check of `expression`; declare it
// with logs().expectLog and look for it with logs().contains / count.
inline std::string checkReport(std::string_view expression) {
    return "with expresion '" + std::string(expression) + "'\n";
}

// A regular expression matching the stop of a hard check whose expression
// text is exactly `expression`.
inline std::string hardCheckStop(std::string_view expression) {
    std::string pattern = "Assertion `";
    for (char c : expression) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos)
            pattern += '\\';
        pattern += c;
    }
    return pattern + "' failed";
}

} // namespace test_support
