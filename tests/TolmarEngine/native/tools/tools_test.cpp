#include "TolmarEngine/native/tools/tools.h"

#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/encoding/md5.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

using test_support::logs;

namespace {

std::string xmlOf(const plist::Element* root) {
    unsigned size = 0;
    void* data = plist::saveToMemory(root, false, &size);
    std::string text(static_cast<const char*>(data), size);
    tolmar_free(data);
    return text;
}

// One counter for every prefix, counting up from 1 at start; other tests of
// the process may have taken numbers before.
TEST(Tools, UniqueNamesCountUpAcrossPrefixes) {
    const std::string first = tools::makeUniqueName(nullptr).data();
    ASSERT_EQ(first.rfind("_noname_", 0), 0u) << first;
    const int number = std::stoi(first.substr(std::strlen("_noname_")));
    EXPECT_GE(number, 1);
    EXPECT_EQ(std::string(tools::makeUniqueName("_tex_").data()), "_tex_" + std::to_string(number + 1));
}

TEST(Tools, Crc32MatchesZlibAndContinuesAcrossPieces) {
    oracle::TempDir dir;
    for (size_t size : {0u, 1u, 3u, 4096u, 1048577u}) {
        const std::string data = oracle::randomBytes(size, static_cast<unsigned>(size) + 11);
        oracle::writeFile(dir.file("blob"), data);
        const auto expected = oracle::run(
            oracle::python() + " -c \"import zlib,sys; print(zlib.crc32(open(sys.argv[1],'rb').read()))\" " +
            dir.file("blob"));
        EXPECT_EQ(std::to_string(tools::crc32(data.data(), data.size())) + "\n", expected.out) << size;
        const size_t half = size / 3;
        EXPECT_EQ(tools::crc32Update(tools::crc32(data.data(), half), data.data() + half, size - half),
                  tools::crc32(data.data(), size));
    }
}

TEST(Tools, Md5Hex) {
    String out;
    EXPECT_STREQ(tools::md5Hex("abc", 3, out), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_STREQ(tools::md5Hex("", 0, out), "d41d8cd98f00b204e9800998ecf8427e");
}

// Sizes around the padding's bounds and a long run of blocks, whole and fed
// in uneven pieces.
TEST(Tools, Md5MatchesHashlibAndContinuesAcrossPieces) {
    oracle::TempDir dir;
    for (size_t size : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 1048577u}) {
        const std::string data = oracle::randomBytes(size, static_cast<unsigned>(size) + 5);
        oracle::writeFile(dir.file("blob"), data);
        const auto expected = oracle::run(
            oracle::python() +
            " -c \"import hashlib,sys; print(hashlib.md5(open(sys.argv[1],'rb').read()).hexdigest())\" " +
            dir.file("blob"));
        String out;
        EXPECT_EQ(std::string(tools::md5Hex(data.data(), data.size(), out)) + "\n", expected.out) << size;

        MD5Context context;
        md5Init(&context);
        for (size_t at = 0, piece = 1; at < size; at += piece, piece = piece * 3 + 1)
            md5Update(&context, data.data() + at, std::min(piece, size - at));
        uint8_t digest[16];
        md5Final(&context, digest);
        char hex[33];
        for (int i = 0; i < 16; ++i)
            std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
        EXPECT_EQ(std::string(hex) + "\n", expected.out) << size;
    }
}

TEST(Tools, FileNamesAndPaths) {
    EXPECT_STREQ(tools::getFileExtension("a.tar.gz"), ".gz");
    EXPECT_STREQ(tools::getFileExtension(".hidden"), ".hidden");
    EXPECT_STREQ(tools::getFileExtension("plain"), "plain");

    struct Split {
        const char* path;
        bool keep;
        const char *dir, *name, *ext;
    };
    for (const Split& c :
         {Split{"a/b/c.png", false, "a/b", "c", ".png"}, Split{"a/b/c.png", true, "a/b", "c.png", ".png"},
          Split{".hidden", false, "", ".hidden", ""}, Split{"dir.v2/file", false, "dir.v2", "file", ""},
          Split{"/top", false, "", "top", ""}}) {
        String dir, name, ext;
        tools::splitPath(c.path, &dir, &name, &ext, c.keep);
        EXPECT_STREQ(dir.data(), c.dir) << c.path;
        EXPECT_STREQ(name.data(), c.name) << c.path;
        EXPECT_STREQ(ext.data(), c.ext) << c.path;
    }

    for (const auto& [in, out] : {std::pair{"a/b.png", "a/b"}, std::pair{"dir.v2/file", "dir.v2/file"},
                                  std::pair{".hidden", ".hidden"}, std::pair{"x.y.z", "x.y"}}) {
        String path(in);
        tools::removeExtension(path);
        EXPECT_STREQ(path.data(), out) << in;
    }

    for (const auto& [in, lower, out] : {std::tuple{"\\Data\\Sub\\File.PNG\\", false, "Data/Sub/File.PNG"},
                                         std::tuple{"/a//b/", true, "a/b"}, std::tuple{"//x", false, "x"},
                                         std::tuple{"ÄB/c", true, "äb/c"}}) {
        String path(in);
        tools::normalizePath(path, lower);
        EXPECT_STREQ(path.data(), out) << in;
    }
}

TEST(Tools, JsonToPlistKeepsWholeNumbersExact) {
    plist::Elem root(tools::jsonToPlist(
        "{\"id\":123456789,\"big\":9007199254740993,\"huge\":1e30,\"half\":0.5,\"neg\":-7,\"none\":null,"
        "\"list\":[1,\"two\",true,{\"k\":false}],\"text\":\"caf\\u00e9\"}"));
    ASSERT_EQ(root.getType(), plist::tDict);
    EXPECT_EQ(root.getElem("id").getType(), plist::tInt);
    EXPECT_EQ(root.getElem("id").getInt(), 123456789);
    EXPECT_EQ(root.getElem("big").getType(), plist::tInt64);
    EXPECT_EQ(root.getElem("big").getInt64(), 9007199254740992ll); // as near as a double holds it
    EXPECT_EQ(root.getElem("huge").getType(), plist::tFloat);
    EXPECT_EQ(root.getElem("half").getType(), plist::tFloat);
    EXPECT_EQ(root.getElem("neg").getInt(), -7);
    EXPECT_FALSE(root.getElem("none").isValid());
    EXPECT_EQ(root.getElemByPath("list").getNumElems(), 4u);
    EXPECT_FALSE(root.getElem("list").getElemAt(3).getElem("k").getBool(true));
    EXPECT_STREQ(root.getElem("text").getString(), "caf\xC3\xA9");
    root.destroy();

    logs().expectLog("Fail to parse json string!");
    for (const char* text : {"", "[1,2]", "{broken", "42"}) {
        plist::Elem empty(tools::jsonToPlist(text));
        EXPECT_EQ(empty.getType(), plist::tDict) << text;
        EXPECT_EQ(empty.getNumElems(), 0u) << text;
        empty.destroy();
    }
}

TEST(Tools, PlistToJson) {
    plist::Elem root(tools::jsonToPlist("{\"b\":[1,2.5,\"s\",false],\"a\":{}}"));
    EXPECT_STREQ(tools::plistToJson(root.get()).data(), "{\"a\":{},\"b\":[1,2.5,\"s\",false]}");

    logs().expectLog("value != nullptr");
    root.addData("d", "x", 1);
    EXPECT_STREQ(tools::plistToJson(root.get()).data(), "{\"a\":{},\"b\":[1,2.5,\"s\",false],\"d\":null}");

    logs().expectLog("root != nullptr");
    EXPECT_STREQ(tools::plistToJson(root.getElem("d").get()).data(), "");
    EXPECT_STREQ(tools::plistToJson(nullptr).data(), "");
    root.destroy();
}

TEST(Tools, ClonePlistIsDeepAndKeepsMasking) {
    const char text[] = "<plist><dict><key>a</key><array><integer>1</integer><real>2.5</real>"
                        "<data>AAEC</data></array><key>s</key><string>x</string></dict></plist>";
    plist::Elem source(plist::loadFromMemory(text, sizeof(text) - 1, nullptr, true));
    ASSERT_TRUE(source.isValid());
    plist::Elem copy(tools::clonePlist(source.get(), nullptr, nullptr));
    EXPECT_EQ(xmlOf(copy.get()), xmlOf(source.get()));
    EXPECT_NE(dynamic_cast<plist::AHInt*>(copy.getElemByPath("a").getElemAt(0).get()), nullptr);
    source.destroy();
    EXPECT_EQ(copy.getElem("a").getElemAt(0).getInt(), 1); // independent of the source
    copy.destroy();

    // A chain of 100,000 dictionaries: cloning does not recurse.
    plist::Elem deep(plist::createElement(plist::tDict, nullptr, nullptr, false));
    plist::Array* last = static_cast<plist::Array*>(deep.get());
    for (int i = 0; i < 100000; ++i) {
        auto* child = static_cast<plist::Array*>(plist::createElement(plist::tDict, "k", nullptr, false));
        last->addValue(child);
        last = child;
    }
    last->addValue(plist::createElement(plist::tInt, "leaf", nullptr, false));
    plist::Elem deepCopy(tools::clonePlist(deep.get(), nullptr, nullptr));
    deep.destroy();
    plist::Elem walk = deepCopy;
    for (int i = 0; i < 100000 && walk.isValid(); ++i)
        walk = walk.getElem("k");
    EXPECT_TRUE(walk.getElem("leaf").isValid());
    deepCopy.destroy();
}

} // namespace
