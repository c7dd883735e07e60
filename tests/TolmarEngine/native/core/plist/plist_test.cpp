#include "TolmarEngine/native/core/plist/plist.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/scoped_limits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using test_support::logs;

namespace {

std::string save(plist::Elem root, bool binary) {
    unsigned size = 0;
    void* data = plist::saveToMemory(root.get(), binary, &size);
    std::string bytes(static_cast<const char*>(data), size);
    tolmar_free(data);
    return bytes;
}

// Loads from an exactly sized heap copy, so a read past the end is caught.
struct Loaded {
    plist::Elem root;
    explicit Loaded(const std::string& bytes) {
        std::vector<uint8_t> copy(bytes.begin(), bytes.end());
        root = plist::loadFromMemory(copy.data(), static_cast<unsigned>(copy.size()));
    }
    ~Loaded() { root.destroy(); }
};

std::string binaryHeader(uint32_t hint = 0) {
    std::string h = "QTV3_PBH";
    h.append(reinterpret_cast<const char*>(&hint), 4);
    return h;
}

std::string le32(uint32_t v) {
    return std::string(reinterpret_cast<const char*>(&v), 4);
}

std::string xml(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>";
}

// A tree with every type, nested.
plist::Elem sampleTree() {
    plist::Elem root(plist::createElement(plist::tDict, nullptr, nullptr, false));
    plist::Elem arr = root.addArray("arr");
    arr.addInt(nullptr, 1);
    arr.addBool(nullptr, false);
    arr.addDict(nullptr);
    root.addBool("b", true);
    root.addData("d", "abc", 3);
    root.addArray("e");
    root.addFloat("f", 1.5f);
    root.addString("s", "x&<y>");
    auto* big = static_cast<plist::Int64*>(plist::createElement(plist::tInt64, "z", nullptr, false));
    big->setValue(-3000000000ll);
    static_cast<plist::Dict*>(root.get())->addValue(big);
    return root;
}

TEST(PlistBinary, IntRootIsSeventeenBytes) {
    plist::Elem root(plist::createElement(plist::tInt, nullptr, nullptr, false));
    static_cast<plist::Int*>(root.get())->setValue(5);
    EXPECT_EQ(save(root, true), binaryHeader(0) + std::string("\x01\x05\x00\x00\x00", 5));
    root.destroy();
}

TEST(PlistBinary, DictChildrenAreWrittenSortedWithTheAllocHint) {
    plist::Elem root(plist::createElement(plist::tDict, nullptr, nullptr, false));
    root.addBool("b", true);
    root.addInt("a", 1);
    const std::string expected = binaryHeader(root.get()->getAllocSize()) + "\x06" + le32(2) +
                                 "\x01"
                                 "a"
                                 "\x01" +
                                 le32(1) +
                                 "\x01"
                                 "b" +
                                 std::string("\x00\x01", 2);
    EXPECT_EQ(save(root, true), expected);
    // 8 + 2 children × 8 + two names × round8(1 + 2)
    EXPECT_EQ(root.get()->getAllocSize(), 40u);
    root.destroy();
}

TEST(PlistBinary, RoundTripAndHintDoesNotMatter) {
    plist::Elem tree = sampleTree();
    std::string bytes = save(tree, true);
    EXPECT_NE(bytes.back(), '\0');
    const std::string asXml = save(tree, false);
    for (uint32_t hint : {0u, 1u, 0xFFFFFFFFu}) {
        std::memcpy(bytes.data() + 8, &hint, 4);
        Loaded loaded(bytes);
        ASSERT_TRUE(loaded.root.isValid()) << hint;
        EXPECT_EQ(save(loaded.root, false), asXml);
        // A hostile hint only sizes the allocator, and not beyond 16 × the data.
        EXPECT_LE(loaded.root.get()->getAllocator()->getCapacity(), 16 * bytes.size());
    }
    tree.destroy();
}

// Damaged data is the data's fault: each load says why at warning level, and
// no check reports it (the log capture fails a test on any report).
TEST(PlistBinary, EveryTruncatedPrefixLoadsToNull) {
    plist::Elem tree = sampleTree();
    const std::string bytes = save(tree, true);
    tree.destroy();
    for (size_t len = 0; len < bytes.size(); ++len) {
        Loaded loaded(bytes.substr(0, len));
        EXPECT_FALSE(loaded.root.isValid()) << len;
    }
}

TEST(PlistBinary, HostileCountsLengthsAndNestingFailCleanly) {
    const std::string h = binaryHeader();
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "\x05" + le32(1);
    const std::string cases[] = {
        h + "\x04" + le32(0xFFFFFFFF) + "ab",
        h + "\x03" + le32(0x80000000) + "ab",
        h + "\x04" + le32(3) + "ab",
        h + "\x05" + le32(0xFFFFFFFF) + std::string(16, '\x00'),
        h + "\x06" + le32(1000) + std::string(10, '\x01'),
        h + "\x06" + le32(1) + std::string("\x00\x00\x01", 3), // empty name
        h + "\x06" + le32(1) +
            "\x09"
            "ab\x01\x01", // name past the end
        h + "\x08",
        h + "\xFF",
        h + "\x07" + "1234567",
        h + deep,
    };
    for (const std::string& c : cases) {
        Loaded loaded(c);
        EXPECT_FALSE(loaded.root.isValid()) << c.size();
    }
}

// Bad type bytes, and a container whose child fails: one warning a load,
// naming the first fault and where it is.
TEST(PlistBinary, BadTypesAndFailingChildrenAreLoggedOnceAsWarnings) {
    struct Case {
        std::string bytes;
        std::string warning;
    };
    const std::string h = binaryHeader();
    const Case cases[] = {
        {h + "\x08", "an element of no known type at byte 13"},
        {h + "\x7F", "an element of no known type at byte 13"},
        {h + "\x80", "an element of no known type at byte 13"},
        {h + "\xFF", "an element of no known type at byte 13"},
        {h + "\x05" + le32(2) + "\x01" + le32(1) + "\x08", "an element of no known type at byte 23"},
        {h + "\x06" + le32(1) + "\x01k" + "\x90", "an element of no known type at byte 20"},
        {h + "\x04" + le32(3) + "ab", "a length past the end at byte 17"},
    };
    for (const Case& c : cases) {
        logs().clear();
        Loaded loaded(c.bytes);
        EXPECT_FALSE(loaded.root.isValid()) << c.bytes.size();
        std::vector<std::string> warnings;
        for (const std::string& text : logs().texts())
            if (text.find("plist") != std::string::npos)
                warnings.push_back(text);
        EXPECT_EQ(warnings, (std::vector<std::string>{"Couldn't read plist: " + c.warning + "\n"}))
            << c.bytes.size();
    }
}

// Of damaged data, what was read whole before the fault: a container keeps
// the children read before it, and nothing after it is placed.
TEST(PlistTrees, WhatReadsWholeOfDamagedDataIsKept) {
    plist::Elem tree(plist::createElement(plist::tDict, nullptr, nullptr, false));
    tree.addInt("a", 1);
    plist::Elem inner = tree.addDict("b");
    inner.addInt("x", 2);
    inner.addString("y", "long enough to be cut");
    tree.addInt("c", 3);
    for (const bool binary : {true, false}) {
        SCOPED_TRACE(binary ? "binary" : "XML");
        std::string bytes = save(tree, binary);
        if (!binary)
            bytes.pop_back();
        const auto salvage = [](const std::string& data, bool& damaged) {
            std::vector<uint8_t> copy(data.begin(), data.end());
            return plist::Elem(
                plist::loadWhatReads(copy.data(), static_cast<unsigned>(copy.size()), damaged));
        };
        bool damaged = true;
        plist::Elem whole = salvage(bytes, damaged);
        EXPECT_FALSE(damaged);
        EXPECT_EQ(save(whole, false), save(tree, false));
        whole.destroy();

        // Cut inside "y": "a" and "b.x" read whole; "b.y" and "c" are lost.
        const size_t cut = bytes.find("long enough") + 4;
        plist::Elem kept = salvage(bytes.substr(0, cut), damaged);
        EXPECT_TRUE(damaged);
        ASSERT_TRUE(kept.isValid());
        EXPECT_EQ(kept.getElem("a").getInt(), 1);
        EXPECT_EQ(kept.getElemByPath("b.x").getInt(), 2);
        EXPECT_FALSE(kept.getElemByPath("b.y").isValid());
        EXPECT_FALSE(kept.getElem("c").isValid());
        kept.destroy();
        EXPECT_TRUE(logs().contains("what was read whole before it is kept"));

        // Every prefix loads to a tree or to nothing, never more than the whole.
        for (size_t len = 1; len < bytes.size(); ++len) {
            plist::Elem prefix = salvage(bytes.substr(0, len), damaged);
            EXPECT_TRUE(damaged || !binary) << len;
            EXPECT_LE(prefix.isValid() ? save(prefix, false).size() : 0, save(tree, false).size()) << len;
            prefix.destroy();
        }
        bool garbageDamaged = false;
        EXPECT_FALSE(salvage("no property list here", garbageDamaged).isValid());
        EXPECT_TRUE(garbageDamaged);
    }
    tree.destroy();
}

TEST(PlistBinary, NestingLimit) {
    auto chain = [](unsigned depth) {
        std::string body;
        for (unsigned i = 1; i < depth; ++i)
            body += "\x05" + le32(1);
        return binaryHeader() + body + "\x05" + le32(0);
    };
    EXPECT_TRUE(Loaded(chain(plist::kMaxDepth)).root.isValid());
    EXPECT_FALSE(Loaded(chain(plist::kMaxDepth + 1)).root.isValid());
}

// An array of `count` elements of `child` (one element's bytes each).
std::string binaryArray(unsigned count, const std::string& child) {
    std::string body = "\x05" + le32(count);
    for (unsigned i = 0; i < count; ++i)
        body += child;
    return body;
}

std::string xmlArray(unsigned count, const std::string& child) {
    std::string body = "<array>";
    for (unsigned i = 0; i < count; ++i)
        body += child;
    return body + "</array>";
}

TEST(PlistTrees, TheElementCapCountsEveryElementOfALoad) {
    const test_support::ScopedLimits limits(&plist::limits, &plist::setLimits, plist::Limits{10, 1u << 20});
    const std::string over = "Couldn't read plist, it holds more than 10 elements\n";
    logs().expectLog(over);
    const std::string truth = std::string("\x00\x01", 2);
    struct Case {
        const char* what;
        std::string bytes;
        bool loads;
    };
    const Case cases[] = {
        {"XML at the cap", xml(xmlArray(9, "<true/>")), true},
        {"XML over the cap", xml(xmlArray(10, "<true/>")), false},
        {"XML over the cap in nested arrays",
         xml("<array>" + xmlArray(4, "<true/>") + xmlArray(4, "<true/>") + "</array>"), false},
        {"binary at the cap", binaryHeader() + binaryArray(9, truth), true},
        {"binary claiming past the cap", binaryHeader() + binaryArray(10, truth), false},
        {"binary over the cap in nested arrays",
         binaryHeader() + "\x05" + le32(2) + binaryArray(4, truth) + binaryArray(4, truth), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = logs().count(over);
        EXPECT_EQ(Loaded(c.bytes).root.isValid(), c.loads);
        EXPECT_EQ(logs().count(over), before + (c.loads ? 0 : 1));
    }
    // Each load starts its own count.
    EXPECT_TRUE(Loaded(xml(xmlArray(9, "<true/>"))).root.isValid());
}

size_t gLargestAllocation = 0;

void* recordingAllocator(size_t size) {
    gLargestAllocation = std::max(gLargestAllocation, size);
    return std::malloc(size);
}

TEST(PlistBinary, AHostileAllocationHintReservesNoMoreThanTheCap) {
    const test_support::ScopedLimits limits(&plist::limits, &plist::setLimits, plist::Limits{1u << 20, 100});
    // 17 bytes: the hint alone would reserve 16 times that.
    const std::string bytes = binaryHeader(0xFFFFFFFFu) + "\x01" + le32(7);
    gLargestAllocation = 0;
    const memory_seam::Allocator previous = memory_seam::setAllocator(recordingAllocator);
    const Loaded loaded(bytes);
    memory_seam::setAllocator(previous);
    EXPECT_EQ(loaded.root.getInt(), 7);
    EXPECT_EQ(gLargestAllocation, 100u);
}

// Parsed elements live in chunks of their tree's allocator: a tree of many
// chunks reads back, loses children one at a time, takes new ones from the
// heap beside them, and goes whole (the sanitizers watch every step).
TEST(PlistTrees, ParsedElementsComeAndGoWithTheirTree) {
    const auto key = [](int i) {
        char name[16];
        std::snprintf(name, sizeof name, "k%05d", i);
        return std::string(name);
    };
    plist::Elem source(plist::createElement(plist::tDict, nullptr, nullptr, false));
    for (int i = 0; i < 5000; ++i) {
        plist::Elem row = source.addDict(key(i).c_str());
        row.addInt("v", i);
        row.addString("s", key(i).c_str());
    }
    const std::string bytes = save(source, true);
    source.destroy();
    for (bool masked : {false, true}) {
        SCOPED_TRACE(masked);
        std::vector<uint8_t> copy(bytes.begin(), bytes.end());
        plist::Elem root(
            plist::loadFromMemory(copy.data(), static_cast<unsigned>(copy.size()), nullptr, masked));
        ASSERT_TRUE(root.isValid());
        EXPECT_EQ(save(root, true), bytes);
        for (int i = 0; i < 5000; i += 2)
            root.removeElem(key(i).c_str());
        root.addInt("added", 7);
        EXPECT_EQ(root.getNumElems(), 2501u);
        EXPECT_EQ(root.getElem(key(4999).c_str()).getElem("v").getInt(), 4999);
        EXPECT_STREQ(root.getElem(key(1).c_str()).getElem("s").getString(), "k00001");
        EXPECT_EQ(root.getElem("added").getInt(), 7);
        root.destroy();
    }
}

TEST(PlistBinary, UnsortedDictionaryIsSortedAndALaterDuplicateWins) {
    const std::string bytes = binaryHeader() + "\x06" + le32(3) +
                              "\x01"
                              "b\x01" +
                              le32(1) +
                              "\x01"
                              "a\x01" +
                              le32(2) +
                              "\x01"
                              "b\x01" +
                              le32(3);
    Loaded loaded(bytes);
    ASSERT_TRUE(loaded.root.isValid());
    ASSERT_EQ(loaded.root.getNumElems(), 2u);
    EXPECT_STREQ(loaded.root.getElemAt(0).getName(), "a");
    EXPECT_EQ(loaded.root.getElem("b").getInt(), 3);
}

TEST(PlistXml, WritesExactBytes) {
    plist::Elem tree = sampleTree();
    const std::string expected = xml("<dict>\n"
                                     "\t<key>arr</key>\n"
                                     "\t<array>\n"
                                     "\t\t<integer>1</integer>\n"
                                     "\t\t<false/>\n"
                                     "\t\t<dict>\n\t\t</dict>\n"
                                     "\t</array>\n"
                                     "\t<key>b</key>\n"
                                     "\t<true/>\n"
                                     "\t<key>d</key>\n"
                                     "\t<data>YWJj</data>\n"
                                     "\t<key>e</key>\n"
                                     "\t<array>\n\t</array>\n"
                                     "\t<key>f</key>\n"
                                     "\t<real>1.5</real>\n"
                                     "\t<key>s</key>\n"
                                     "\t<string>x&amp;&lt;y&gt;</string>\n"
                                     "\t<key>z</key>\n"
                                     "\t<integer>-3000000000</integer>\n"
                                     "</dict>") +
                                 std::string(1, '\0');
    const std::string written = save(tree, false);
    EXPECT_EQ(written, expected);
    EXPECT_EQ(written.size(), expected.size()); // the zero byte is counted

    // XML, binary and back give the same bytes.
    Loaded fromXml(written);
    ASSERT_TRUE(fromXml.root.isValid());
    Loaded fromBinary(save(fromXml.root, true));
    EXPECT_EQ(save(fromBinary.root, false), expected);
    tree.destroy();
}

TEST(PlistXml, RealsReadBackToTheSameValue) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1.5f, "1.5"},
        {200000000.0f, "200000000"},
        {1e-07f, "1.00000001e-07"},
        {3.4028235e38f, "3.40282347e+38"},
        {-1.17549435e-38f, "-1.17549435e-38"},
        {0.1f, "0.100000001"},
    };
    for (const auto& c : cases) {
        plist::Elem root(plist::createElement(plist::tArray, nullptr, nullptr, false));
        root.addFloat(nullptr, c.value);
        const std::string written = save(root, false);
        root.destroy();
        EXPECT_EQ(written, xml(std::string("<array>\n\t<real>") + c.text + "</real>\n</array>") +
                               std::string(1, '\0'));
        Loaded loaded(written);
        ASSERT_TRUE(loaded.root.isValid()) << c.text;
        EXPECT_EQ(loaded.root.getElemAt(0).getFloat(), c.value) << c.text;
    }
}

TEST(PlistTrees, DeepTreesAreRefusedByTheWritersAndNeverRecurse) {
    // A chain of `depth` arrays, built in code.
    auto chain = [](unsigned depth) {
        plist::Elem root(plist::createElement(plist::tArray, nullptr, nullptr, false));
        plist::Array* last = static_cast<plist::Array*>(root.get());
        for (unsigned i = 1; i < depth; ++i) {
            auto* child =
                static_cast<plist::Array*>(plist::createElement(plist::tArray, nullptr, nullptr, false));
            last->addValue(child);
            last = child;
        }
        return root;
    };
    logs().expectLog("Couldn't save plist, it is nested deeper than 512 levels\n");
    for (bool binary : {false, true}) {
        plist::Elem limit = chain(plist::kMaxDepth);
        EXPECT_TRUE(Loaded(save(limit, binary)).root.isValid());
        limit.destroy();

        plist::Elem deeper = chain(1000);
        unsigned size = 1;
        EXPECT_EQ(plist::saveToMemory(deeper.get(), binary, &size), nullptr);
        EXPECT_EQ(size, 0u);
        deeper.destroy();
    }
    EXPECT_TRUE(logs().contains("nested deeper than 512 levels"));

    // Destroying does not recurse: this many frames would overflow the stack.
    chain(100000).destroy();
}

TEST(PlistXml, ReadsTypesEntitiesAndOrder) {
    Loaded loaded(xml("<dict>\n"
                      "<key>b</key><integer>3000000000</integer>\n"
                      "<key>a</key><integer>-5</integer>\n"
                      "<key>u</key><ustring>wide</ustring>\n"
                      "<key>s</key><string>a &amp; b &lt;c&gt; &#65;&#x42;&#x1F600; &bogus; &amp</string>\n"
                      "<key>k&amp;</key><true/>\n"
                      "<key>d</key><data>\n\tYWJj\n\tZGVm\n\t</data>\n"
                      "<key>e</key><data></data>\n"
                      "<key>r</key><real>1e300</real>\n"
                      "<key>ed</key><dict/>\n"
                      "<key>ea</key><array/>\n"
                      "<key>a</key><integer>7</integer>\n"
                      "</dict>"));
    const plist::Elem r = loaded.root;
    ASSERT_TRUE(r.isValid());
    EXPECT_EQ(r.getElem("b").getType(), plist::tInt64);
    EXPECT_EQ(r.getElem("b").getInt64(), 3000000000ll);
    EXPECT_EQ(r.getElem("a").getType(), plist::tInt);
    EXPECT_EQ(r.getElem("a").getInt(), 7); // the later "a" wins
    EXPECT_EQ(r.getElem("u").getType(), plist::tString);
    EXPECT_STREQ(r.getElem("s").getString(), "a & b <c> AB\xF0\x9F\x98\x80 &bogus; &amp");
    EXPECT_TRUE(r.getElem("k&").getBool());
    unsigned size = 0;
    const uint8_t* data = r.getElem("d").getData(&size);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), size), "abcdef");
    r.getElem("e").getData(&size);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(r.getElem("r").getFloat(), __builtin_inff());
    EXPECT_EQ(r.getElem("ed").getType(), plist::tDict);
    EXPECT_EQ(r.getElem("ea").getNumElems(), 0u);
    EXPECT_STREQ(r.getElemAt(0).getName(), "a");
}

TEST(PlistXml, MalformedInput) {
    const std::string cases[] = {
        xml("<data>YWJjZ</data>"),
        xml("<data>YW Jj\nZ</data>"),
        xml("<dict><key>a</key><date>2020-01-01T00:00:00Z</date></dict>"),
        xml("<!-- comment --><dict></dict>"),
        xml("<array><integer>1</integer>"),
        xml("<string>never closed"),
        "<plist version=\"1.0\"><dict><key>a</key><true/></dict>",
        "no property list here at all",
        xml("<dict><key>" + std::string(256, 'k') + "</key><true/></dict>"),
    };
    for (const std::string& c : cases) {
        Loaded loaded(c);
        EXPECT_FALSE(loaded.root.isValid()) << c;
    }
    EXPECT_FALSE(plist::isPlistData("no property list", 16));
    EXPECT_FALSE(plist::isPlistData("<plist", 6));
    EXPECT_TRUE(plist::isPlistData("xx<plist>", 9));
}

TEST(PlistXml, AMissingEndTagIsLoggedButTheTreeLoads) {
    Loaded loaded("<plist version=\"1.0\"><dict><key>a</key><true/></dict> <nope>");
    ASSERT_TRUE(loaded.root.isValid());
    EXPECT_TRUE(loaded.root.getElem("a").getBool());
    EXPECT_TRUE(logs().contains("Plist read without its closing \"</plist>\""));
}

TEST(PlistXml, TextEndsAtTheSizeOrAZeroByte) {
    // Exactly sized, without the zero byte a file load would add.
    Loaded exact(xml("<array><true/></array>"));
    EXPECT_TRUE(exact.root.isValid());
    Loaded zero(xml("<array><true/></array>") + std::string(1, '\0') + "<garbage");
    EXPECT_TRUE(zero.root.isValid());
}

TEST(PlistXml, UnnamedDictChildIsDropped) {
    Loaded loaded(xml("<dict><true/><key>a</key><false/></dict>"));
    ASSERT_TRUE(loaded.root.isValid());
    EXPECT_EQ(loaded.root.getNumElems(), 1u);
}

} // namespace
