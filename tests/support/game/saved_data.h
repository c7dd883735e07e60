// A feature's "_data" in the player save as written to disk, read back by
// Python's plistlib (an oracle we did not write) and handed over as JSON.
// Main thread of a game test with a save; the caller owns the result.
#pragma once

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/tools/tools.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/Profile/PlayerSave.h"
#include "tests/TolmarEngine/native/oracle.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace game_test {

// Writes the save, then reads the node of the feature named `node` ("Campaign");
// an empty object when the file or the node is missing.
inline nlohmann::json savedFeatureData(const std::string& node) {
    gameAPI::Feature::flushSavedData();
    plist::Element* root = tools::loadPlist(PlayerSave::kFileName, file::stDocuments);
    if (!root)
        return nlohmann::json::object();
    unsigned size = 0;
    void* xml = plist::saveToMemory(root, false, &size);
    plist::destroyElement(root);
    const oracle::TempDir dir;
    // The engine's text ends with its terminator.
    if (size > 0 && static_cast<const char*>(xml)[size - 1] == 0)
        --size;
    oracle::writeFile(dir.file("save.xml"), xml, size);
    tolmar_free(xml);
    const std::string script =
        "import json,plistlib,sys\n"
        "def find(node, name):\n"
        "    if isinstance(node, dict):\n"
        "        if isinstance(node.get(name), dict):\n"
        "            return node[name].get('_data', {})\n"
        "        for value in node.values():\n"
        "            found = find(value, name)\n"
        "            if found is not None: return found\n"
        "    return None\n"
        "print(json.dumps(find(plistlib.load(open(sys.argv[1], 'rb')), sys.argv[2]) or {}))\n";
    oracle::writeFile(dir.file("read.py"), script);
    const oracle::Result read = oracle::run(oracle::python() + " '" + dir.file("read.py") + "' '" +
                                            dir.file("save.xml") + "' '" + node + "' 2>&1");
    EXPECT_EQ(read.status, 0) << read.out;
    return read.status == 0 ? nlohmann::json::parse(read.out) : nlohmann::json::object();
}

} // namespace game_test
