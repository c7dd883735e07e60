// The downloadable content packs the placeholder generator writes under the
// fixtures' "content" folder, unpacked where downloads land (the documents'
// "packs/<name>" folder, by Python's zipfile) and added to the running packs
// manager, as a finished download leaves them. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/core/file.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "tests/support/base/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace game_test {

inline void installContentPack(const std::string& name) {
    const std::string zip = test_support::sourceDir() + "/tests/fixtures/content/" + name + ".zip";
    const std::string folder = "packs/" + name;
    const std::string target = std::string(file::getStorageRoot(file::stDocuments)) + "/" + folder;
    const std::string command =
        std::string(TOLMAR_SYSTEM_PYTHON) + " -m zipfile -e '" + zip + "' '" + target + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    ASSERT_TRUE(PacksManager::get()->addPack(String(folder.c_str()), file::stDocuments)) << name;
}

} // namespace game_test
