// A config of tests/fixtures/configs, or of the bundle's data/configs/game,
// installed in the config slot a benchmark names, read from the checkout as
// the tests read it. Main thread only.
#pragma once

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "tests/support/base/paths.h"

#include <fstream>
#include <iterator>
#include <string>

namespace bench_support {

// False when the file is missing or is no property list.
inline bool installConfigFile(unsigned index, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    plist::Element* root = plist::loadFromMemory(bytes.data(), static_cast<unsigned>(bytes.size()));
    return root && config::set(index, root, nullptr);
}

inline bool installFixtureConfig(unsigned index, const std::string& name) {
    return installConfigFile(index, test_support::sourceDir() + "/tests/fixtures/configs/" + name + ".plist");
}

inline bool installBundleConfig(unsigned index, const std::string& name) {
    return installConfigFile(index, test_support::sourceDir() + "/data/configs/game/" + name + ".plist");
}

} // namespace bench_support
