// Property lists to and from storages, read back by Python's plistlib.
#include "TolmarEngine/native/tools/tools.h"

#include "TolmarEngine/native/tools/texture_cache.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <filesystem>

using test_support::logs;

namespace {

class ToolsFiles : public testing::Test {
protected:
    void SetUp() override {
        file::init();
        file::setStorageRoot(file::stDocuments, dir.path().c_str());
        file::setStorageRoot(file::stPersistentStorage, dir.path().c_str());
    }
    void TearDown() override { file::shutdown(); }
    oracle::TempDir dir;
};

TEST_F(ToolsFiles, SavedPlistsLoadHereAndInPlistlib) {
    plist::Elem root(plist::createElement(plist::tDict, nullptr, nullptr, false));
    root.addString("name", "a<b>&c");
    root.addInt("n", -3);
    root.addArray("list").addBool(nullptr, true);

    for (bool binary : {false, true}) {
        const char* path = binary ? "saved.bin" : "saved.plist";
        ASSERT_TRUE(tools::savePlistToFile(path, file::stDocuments, root.get(), binary));
        plist::Elem loaded(tools::loadPlist(path, file::stDocuments));
        ASSERT_TRUE(loaded.isValid()) << path;
        EXPECT_STREQ(loaded.getElem("name").getString(), "a<b>&c");
        EXPECT_EQ(loaded.getElem("n").getInt(), -3);
        loaded.destroy();
    }
    const std::string xml = oracle::readFile(dir.file("saved.plist"));
    EXPECT_NE(xml.back(), '\0');
    const auto check = oracle::run(oracle::python() +
                                   " -c \"import plistlib,sys; v=plistlib.load(open(sys.argv[1],'rb'));"
                                   " sys.exit(0 if v=={'name':'a<b>&c','n':-3,'list':[True]} else 1)\" " +
                                   dir.file("saved.plist"));
    EXPECT_EQ(check.status, 0);
    root.destroy();

    logs().expectLog("Couldn't prepare plist for save to 'nothing.plist'");
    EXPECT_FALSE(tools::savePlistToFile("nothing.plist", file::stDocuments, nullptr, false));
    EXPECT_EQ(tools::loadPlist("missing.plist", file::stDocuments), nullptr);
}

TEST_F(ToolsFiles, TextureCacheDirectory) {
    String path;
    texcache::getCachePath(file::stDocuments, "a/b/c.png", path);
    EXPECT_STREQ(path.data(), "texcache/2.12.72/Documents.a.b.c.png");
    texcache::getCachePath(file::stData, "textures/ui/a.png", path);
    EXPECT_STREQ(path.data(), "texcache/2.12.72/Data.textures.ui.a.png");

    texcache::clear(); // nothing there: nothing happens, nothing is reported
    texcache::remove(file::stData, "textures/ui/a.png");

    ASSERT_TRUE(file::createDirectotyAtPath(file::stPersistentStorage, "texcache/2.12.72"));
    ASSERT_TRUE(file::createDirectotyAtPath(file::stPersistentStorage, "texcache/2.11.0"));
    ASSERT_TRUE(file::writeData(file::stPersistentStorage, path.data(), "t", 1, true, false));
    texcache::remove(file::stData, "textures/ui/a.png");
    EXPECT_FALSE(std::filesystem::exists(dir.file(path.data())));
    texcache::clear();
    EXPECT_FALSE(std::filesystem::exists(dir.file("texcache")));
    EXPECT_TRUE(logs().lines().empty());
}

} // namespace
