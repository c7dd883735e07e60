// What the units runs of `vantor` share: the configs the owner enter hands
// the game for its units, what a units owner's run reports, the touches of
// the units button, and how many colours a saved frame shows in a
// rectangle. Main thread of the test only; values are the caller's.
#pragma once

#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "platform/metal/png_image.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"
#include "tests/support/game/unit_configs.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace units_run {

// The distinct colours inside a rectangle of the frame.
inline size_t coloursIn(const png_io::Image& image, const Rect<float>& rect) {
    std::set<uint32_t> colours;
    for (uint32_t y = uint32_t(std::max(rect.y, 0.0f));
         y < std::min<uint32_t>(image.height, uint32_t(rect.y + rect.h)); ++y)
        for (uint32_t x = uint32_t(std::max(rect.x, 0.0f));
             x < std::min<uint32_t>(image.width, uint32_t(rect.x + rect.w)); ++x) {
            const uint8_t* p = image.pixel(x, y);
            colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    return colours.size();
}

inline std::string fixtureConfig(const std::string& name) {
    std::ifstream in(test_support::sourceDir() + "/tests/fixtures/configs/" + name + ".plist",
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A config as the owner enter serves it: the plist's XML in base64.
inline std::string encodedConfig(const plist::Elem& config) {
    unsigned size = 0;
    void* saved = plist::saveToMemory(config.get(), false, &size);
    // The XML's closing zero byte is no part of a file.
    std::string encoded =
        test_support::encodeBase64(std::string(static_cast<const char*>(saved), size > 0 ? size - 1 : 0));
    tolmar_free(saved);
    return encoded;
}

// What the owner enter hands the game for its units: the tests'
// unit, equipment, medal and commander configs, the unit stats with the
// owner's kinds that the shared ones leave out. The bundle's own onboarding
// config stays: the mode map reads its unlocks there.
inline nlohmann::json unitConfigs() {
    nlohmann::json served;
    for (const char* name :
         {"abilities_stats", "units_equipment", "units_equipment_stats", "units_medals", "units_medals_stats",
          "units", "units_formations", "units_researches", "units_summon",
          "commanders_config", "commanders_stats", "commanders_summon"})
        served[name] = test_support::encodeBase64(fixtureConfig(name));
    const std::string shared = fixtureConfig("units_stats");
    const std::string extra = fixtureConfig("units_ui_stats");
    plist::Elem stats(plist::loadFromMemory(shared.data(), unsigned(shared.size())));
    plist::Elem kinds(plist::loadFromMemory(extra.data(), unsigned(extra.size())));
    game_test::mergePlist(stats, kinds);
    served["units_stats"] = encodedConfig(stats);
    kinds.destroy();
    stats.destroy();
    return served;
}

// What a units owner and the tests' configs leave out: the game-service
// player, the medal journal's rewards and the tier that opens the medal slots
// the info popup shows.
inline void expectUnitsOwnerLogs() {
    test_support::logs().expectLog("GameCenter login failed with error");
    test_support::logs().expectLog("rewardElem.isValid()");
    test_support::logs().expectLog("!\"Invalid \" \"Tier\" \" name!\"");
}

// The frames saved in `dir` so far.
inline std::set<std::string> framesIn(const std::string& dir) {
    std::set<std::string> files;
    if (std::filesystem::exists(dir))
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            files.insert(entry.path());
    return files;
}

// The units button tapped every twelve seconds until the inventory opens,
// then the stop at `limitSeconds`.
inline void writeUnitsButtonTaps(const std::string& touchesFile, int limitSeconds) {
    std::ofstream scenario(touchesFile);
    for (int second = 6; second < 58; second += 12)
        scenario << "@" << second << "s touch began 843 717\n@" << second << ".1s touch ended 843 717\n";
    scenario << "@" << limitSeconds << "s terminate\n";
}

} // namespace units_run
