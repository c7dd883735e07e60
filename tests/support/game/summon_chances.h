// The tier chances a summon's information panel lists: what it shows when
// tier t of 0..11 weighs t + 1, and the percent read back from a line.
#pragma once

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game_test {

// The ten tiers whose names (by tier, from 0) sort first, in tier order, each
// as "%.2lf" percent of the ten's total weight.
inline std::vector<std::string> firstTenTierPercents(const std::vector<std::string>& tierNames) {
    std::vector<std::pair<std::string, int>> named;
    for (size_t tier = 0; tier < tierNames.size(); ++tier)
        named.emplace_back(tierNames[tier], static_cast<int>(tier));
    std::sort(named.begin(), named.end());
    std::vector<int> taken;
    for (size_t i = 0; i < 10 && i < named.size(); ++i)
        taken.push_back(named[i].second);
    std::sort(taken.begin(), taken.end());
    double total = 0.0;
    for (int tier : taken)
        total += tier + 1;
    std::vector<std::string> percents;
    for (int tier : taken) {
        char text[16];
        std::snprintf(text, sizeof(text), "%.2lf", (tier + 1) / total * 100.0);
        percents.emplace_back(text);
    }
    return percents;
}

// The percent of a chance line: what stands between its green colour tag and
// "%"; none for another line.
inline std::optional<std::string> chancePercent(const std::string& line) {
    constexpr const char* kTag = "<clr:#0bff0b>";
    const size_t start = line.find(kTag);
    if (start == std::string::npos)
        return std::nullopt;
    const size_t from = start + std::char_traits<char>::length(kTag);
    return line.substr(from, line.find('%', start) - from);
}

} // namespace game_test
