// The text keys the bundle's English strings give a text, for the lessons'
// tests that check every key their rows speak. Any thread; reads the file.
#pragma once

#include "tests/support/base/paths.h"

#include <fstream>
#include <set>
#include <string>

namespace tutorial_test {

inline std::set<std::string> englishTextKeys() {
    std::ifstream strings(test_support::sourceDir() + "/data/strings/strings_eng.txt");
    std::set<std::string> keys;
    for (std::string line; std::getline(strings, line);)
        if (const size_t split = line.find(';'); split != std::string::npos && split + 1 < line.size())
            keys.insert(line.substr(0, split));
    return keys;
}

} // namespace tutorial_test
