#include "sources/Tools/time_tools.h"

#include <cstdlib>
#include <limits>
#include <string>

namespace tools {
namespace {

struct Unit {
    char lower;
    char upper;
    uint64_t milliseconds;
};

constexpr Unit kUnits[] = {
    {'w', 'W', 604800000}, {'d', 'D', 86400000}, {'h', 'H', 3600000},
    {'m', 'M', 60000},     {'s', 'S', 1000},     {'l', 'L', 1},
};

constexpr uint64_t kMaxTotal = std::numeric_limits<uint64_t>::max();

// The number at the start of `text` as atoi reads it, but without its
// overflow: out-of-range numbers are clamped, and a negative one counts as 0.
uint64_t leadingNumber(const std::string& text) {
    const long long number = std::strtoll(text.c_str(), nullptr, 10);
    return number > 0 ? static_cast<uint64_t>(number) : 0;
}

uint64_t addSaturating(uint64_t total, uint64_t number, uint64_t multiplier) {
    if (number > (kMaxTotal - total) / multiplier)
        return kMaxTotal;
    return total + number * multiplier;
}

} // namespace

double parseTimeIntervalMs(const char* text) {
    if (!text || !*text)
        return 0;
    std::string rest = text;
    // 64 bits: a sum of long durations must not wrap to a short one.
    uint64_t total = 0;
    for (const Unit& unit : kUnits) {
        if (rest.empty())
            break;
        size_t at = rest.find(unit.lower);
        if (at == std::string::npos)
            at = rest.find(unit.upper);
        if (at == std::string::npos)
            continue;
        total = addSaturating(total, leadingNumber(rest), unit.milliseconds);
        rest.erase(0, at + 1);
    }
    return static_cast<double>(total);
}

uint32_t parseTimeIntervalSec(const char* text) {
    const double seconds = parseTimeIntervalMs(text) * 0.001;
    constexpr double kMax = std::numeric_limits<uint32_t>::max();
    return seconds >= kMax ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(seconds);
}

float parseTimeIntervalSecF(const char* text) {
    return static_cast<float>(parseTimeIntervalMs(text) * 0.001);
}

} // namespace tools
