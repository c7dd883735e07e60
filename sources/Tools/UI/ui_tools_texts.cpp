#include "sources/Tools/UI/ui_tools.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/prerequisites.h"

#include <cmath>
#include <ctime>

namespace ui_tools {
namespace ui_tools_texts {

constexpr int64_t kDay = 86400;
constexpr int64_t kHour = 3600;
constexpr int64_t kMinute = 60;

// A span split into whole units; a negative span counts as none.
struct Span {
    int days, hours, minutes, seconds;
};

Span split(int64_t total) {
    if (total < 0)
        total = 0;
    // Spans beyond int's days show as the most days an int holds.
    const int64_t days = total / kDay;
    return {int(days > INT32_MAX ? INT32_MAX : days), int(total % kDay / kHour), int(total % kHour / kMinute),
            int(total % kMinute)};
}

const char* dayUnit() {
    return localize("IDS_COMMON_TIME_DAY_SHORT");
}
const char* hourUnit() {
    return localize("IDS_COMMON_TIME_HOUR_SHORT");
}
const char* minuteUnit() {
    return localize("IDS_COMMON_TIME_MINUTE_SHORT");
}
const char* secondUnit() {
    return localize("IDS_COMMON_TIME_SECOND_SHORT");
}

const char* const kMonthKeys[12] = {
    "IDS_COMMON_DATE_JANUARY", "IDS_COMMON_DATE_FEBRUARY", "IDS_COMMON_DATE_MARCH",
    "IDS_COMMON_DATE_APRIL",   "IDS_COMMON_DATE_MAY",      "IDS_COMMON_DATE_JUNE",
    "IDS_COMMON_DATE_JULY",    "IDS_COMMON_DATE_AUGUST",   "IDS_COMMON_DATE_SEPTEMBER",
    "IDS_COMMON_DATE_OCTOBER", "IDS_COMMON_DATE_NOVEMBER", "IDS_COMMON_DATE_DECEMBER",
};

const char* const kRomans[11] = {"XXX", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};

// The short form of a magnitude of 1000 or more, without its sign. The
// arithmetic is the game's: tenths for K, ten-thousandths for M, in doubles.
String shortMagnitude(unsigned long long a) {
    const bool kilo = a <= 999999ull;
    const char* unit = kilo ? "K" : "M";
    const double x = double(a) * (kilo ? 0.1 : 0.0001);
    const double whole = std::floor(std::floor(x) * 0.01);
    const auto wholeInt = static_cast<unsigned long long>(whole);
    if (whole > 99.0)
        return String("%llu%s", wholeInt, unit);
    const double hundredths = std::floor(x) - whole * 100.0;
    const auto decimals = static_cast<unsigned long long>(whole < 10.0 ? hundredths : std::floor(hundredths * 0.1));
    if (decimals == 0)
        return String("%llu%s", wholeInt, unit);
    if (decimals < 10 && whole < 10.0)
        return String("%llu.0%llu%s", wholeInt, decimals, unit);
    return String("%llu.%llu%s", wholeInt, decimals, unit);
}

String signedNumber(bool negative, unsigned long long magnitude, bool shorten) {
    if (!shorten || magnitude < 1000)
        return negative ? String("-%llu", magnitude) : String("%llu", magnitude);
    String text = shortMagnitude(magnitude);
    return negative ? String("-%s", text.data()) : text;
}

} // namespace ui_tools_texts

using namespace ui_tools_texts;

const char* localize(const char* key) {
    return localization::getString(key, key);
}

std::string localizeWithParams(const char* key, const std::vector<UIPLocalizable::FormatParam>& params) {
    return UIPLocalizable::buildText(key ? key : "", params);
}

String timeToClockString(int64_t seconds, bool forceHours) {
    const Span s = split(seconds);
    const int64_t totalHours = int64_t(s.days) * 24 + s.hours;
    if (totalHours <= 0 && !forceHours)
        return String("%02d:%02d", s.minutes, s.seconds);
    return String("%02lld:%02d:%02d", static_cast<long long>(totalHours), s.minutes, s.seconds);
}

String timeToShortString(int64_t seconds, bool firstUnitOnly) {
    const Span s = split(seconds);
    int first = s.seconds;
    int second = 0;
    const char* firstUnit = secondUnit();
    const char* secondUnitName = "";
    if (s.days > 0) {
        first = s.days, second = s.hours, firstUnit = dayUnit(), secondUnitName = hourUnit();
    } else if (s.hours > 0) {
        first = s.hours, second = s.minutes, firstUnit = hourUnit(), secondUnitName = minuteUnit();
    } else if (s.minutes > 0) {
        first = s.minutes, second = s.seconds, firstUnit = minuteUnit(), secondUnitName = secondUnit();
    }
    if (firstUnitOnly)
        second = 0;
    if (second > 0)
        return String("%d%s %02d%s", first, firstUnit, second, secondUnitName);
    return String("%d%s", first, firstUnit);
}

String timeToLongString(int64_t seconds) {
    const Span s = split(seconds);
    if (s.days > 0)
        return String("%d%s %02d%s %02d%s", s.days, dayUnit(), s.hours, hourUnit(), s.minutes, minuteUnit());
    if (s.hours > 0)
        return String("%d%s %02d%s %02d%s", s.hours, hourUnit(), s.minutes, minuteUnit(), s.seconds,
                      secondUnit());
    if (s.minutes > 0)
        return String("%d%s %02d%s", s.minutes, minuteUnit(), s.seconds, secondUnit());
    return String("%d%s", s.seconds, secondUnit());
}

String timeAgoToString(int64_t seconds) {
    const Span s = split(seconds);
    String amount;
    if (s.days > 0)
        amount = String("%d%s", s.days, dayUnit());
    else if (s.hours > 0)
        amount = String("%d%s", s.hours, hourUnit());
    else if (s.minutes > 0)
        amount = String("%d%s", s.minutes, minuteUnit());
    else
        return String(localize("IDS_COMMON_TIME_JUST"));
    return String(localizeWithParams("IDS_COMMON_TIME_AGO", {{"&time", amount.data(), {}, false}}).c_str());
}

String dateToString(int64_t unixTime, bool monthName) {
    const std::time_t time = static_cast<std::time_t>(unixTime);
    std::tm local{};
    if (!localtime_r(&time, &local))
        return String();
    const int year = local.tm_year + 1900;
    if (monthName)
        return String("%02d %s %d", local.tm_mday, localize(getMonthKey(unsigned(local.tm_mon + 1))), year);
    return String("%02d.%02d.%d", local.tm_mday, local.tm_mon + 1, year);
}

const char* getMonthKey(unsigned monthNum) {
    if (!TOLMAR_SOFT_ASSERT(monthNum > 0u && monthNum <= 12u))
        return kMonthKeys[0];
    return kMonthKeys[monthNum - 1];
}

String monthAndNumberToString(unsigned month, unsigned number) {
    return String("%s-%u", localize(getMonthKey(month)), number);
}

String numberToString(int value, bool shorten) {
    return numberToString(static_cast<long long>(value), shorten);
}

String numberToString(unsigned int value, bool shorten) {
    return numberToString(static_cast<unsigned long long>(value), shorten);
}

String numberToString(long long value, bool shorten) {
    // The magnitude is taken in unsigned arithmetic, so the most negative value has one.
    const unsigned long long magnitude =
        value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    return signedNumber(value < 0, magnitude, shorten);
}

String numberToString(unsigned long long value, bool shorten) {
    return signedNumber(false, value, shorten);
}

const char* toRoman(unsigned value) {
    if (value > 10) {
        TOLMAR_SOFT_ASSERT(value <= 10);
        return kRomans[0];
    }
    return kRomans[value];
}

} // namespace ui_tools
