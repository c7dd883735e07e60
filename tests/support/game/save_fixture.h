// The player's save in game tests: the documents storage in a folder of the
// test program's own, emptied of the save after each test, and a signed-in
// test account where the account service runs. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/common/account.h"
#include "TolmarEngine/native/core/file.h"
#include "tests/TolmarEngine/native/oracle.h"

#include <filesystem>
#include <string>

namespace game_test {

inline constexpr const char* kTestAccountId = "acc-test";

inline const std::string& testDocuments() {
    static const oracle::TempDir dir;
    return dir.path();
}

// After the engine's start (which sets the storage roots), before the
// context makes its save.
inline void useTestDocuments() {
    file::setStorageRoot(file::stDocuments, testDocuments().c_str());
}

// The same, with the account service started: the save keeps its data
// under the test account.
inline void useTestSave() {
    useTestDocuments();
    account::switchAccount(kTestAccountId);
}

// After the context has dropped its save.
inline void dropTestSave() {
    std::error_code ignored;
    std::filesystem::remove(testDocuments() + "/s", ignored);
}

} // namespace game_test
