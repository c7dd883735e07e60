#include "TolmarEngine/native/core/plist/elements.h"

#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using test_support::logs;

namespace {

// A root dictionary freed at the end of the test.
struct Tree {
    plist::Elem root;
    explicit Tree(plist::Allocator* allocator = nullptr)
        : root(plist::createElement(plist::tDict, nullptr, allocator, false)) {}
    ~Tree() { root.destroy(); }
};

std::vector<std::string> names(plist::Elem container) {
    std::vector<std::string> result;
    for (plist::Element* child : container)
        result.push_back(child->getName());
    return result;
}

TEST(PlistElem, InvalidHandleAndUnnamedElement) {
    plist::Elem invalid;
    EXPECT_EQ(invalid.getType(), plist::tNum);
    EXPECT_STREQ(invalid.getName(), "");
    EXPECT_EQ(invalid.getInt(7), 7);
    EXPECT_STREQ(invalid.getString("x"), "x");
    EXPECT_EQ(invalid.getNumElems(), 0u);
    EXPECT_FALSE(invalid.getElemAt(0).isValid());
    EXPECT_FALSE(invalid.addInt("a", 1).isValid());

    Tree tree;
    EXPECT_EQ(tree.root.getName(), nullptr);
}

TEST(PlistElem, NumberConversions) {
    Tree tree;
    plist::Elem r = tree.root;
    r.addFloat("f", 2.9f);
    r.addFloat("n", -2.9f);
    r.addFloat("huge", 1e30f);
    r.addInt("i", 3);
    auto* big = static_cast<plist::Int64*>(plist::createElement(plist::tInt64, "l", nullptr, false));
    big->setValue((int64_t(1) << 32) + 1);
    static_cast<plist::Dict*>(r.get())->addValue(big);

    EXPECT_EQ(r.getElem("f").getInt(), 2);
    EXPECT_EQ(r.getElem("n").getInt(), -2);
    EXPECT_EQ(r.getElem("huge").getInt(-1), -1); // no int holds it
    EXPECT_EQ(r.getElem("l").getInt(), 1);
    EXPECT_EQ(r.getElem("l").getInt64(), (int64_t(1) << 32) + 1);
    EXPECT_EQ(r.getElem("i").getInt64(), 3);
    EXPECT_FLOAT_EQ(r.getElem("i").getFloat(), 3.0f);
    EXPECT_EQ(r.getElem("i").getBool(true), true); // not a Bool: the default

    EXPECT_STREQ(r.getElem("i").toString().data(), "3");
    EXPECT_STREQ(r.getElem("f").toString().data(), "2.900000");
    EXPECT_STREQ(r.getElem("l").toString().data(), "");
    EXPECT_STREQ(r.toString().data(), "[dict]");
}

TEST(PlistElem, TypeValidationReportsMisuse) {
    Tree tree;
    tree.root.addInt("i", 3);
    plist::gTypeValidation = true;
    logs().expectLog("!gTypeValidation");
    EXPECT_STREQ(tree.root.getElem("i").getString("d"), "d");
    EXPECT_EQ(tree.root.getElem("i").getBool(false), false);
    plist::gTypeValidation = false;
    EXPECT_TRUE(logs().contains("'str != nullptr || !gTypeValidation'"));
    EXPECT_TRUE(logs().contains("'!gTypeValidation'"));
}

TEST(PlistDict, KeepsChildrenSortedAndNamesUnique) {
    logs().expectLog("v && v->getName()");
    Tree tree;
    plist::Elem r = tree.root;
    r.addInt("b", 1);
    r.addInt("a", 2);
    EXPECT_EQ(names(r), (std::vector<std::string>{"a", "b"}));
    r.addString("a", "again");
    EXPECT_EQ(r.getNumElems(), 2u);
    EXPECT_STREQ(r.getElem("a").getString(), "again");

    // An index means nothing to a dictionary.
    auto* c = plist::createElement(plist::tBool, "c", nullptr, false);
    static_cast<plist::Dict*>(r.get())->insertValue(c, 0);
    EXPECT_EQ(names(r), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(logs().contains("!!!Trying to insert elem in DictElem at concrete index!"));

    // A name of 256 bytes is refused, so the element stays unnamed and the dict refuses it.
    logs().expectLog("(nameLen < 256)");
    const std::string longName(256, 'x');
    EXPECT_FALSE(r.addInt(longName.c_str(), 1).isValid());
    EXPECT_EQ(r.getNumElems(), 3u);
    EXPECT_TRUE(r.addInt(std::string(255, 'x').c_str(), 1).isValid());

    EXPECT_TRUE(static_cast<plist::Dict*>(r.get())->removeElem("b"));
    EXPECT_EQ(static_cast<plist::Dict*>(r.get())->findIndex("b"), -1);
}

TEST(PlistArray, GrowsAndRemoves) {
    plist::Elem array(plist::createElement(plist::tArray, nullptr, nullptr, false));
    auto* a = static_cast<plist::Array*>(array.get());
    for (int i = 0; i < 4; ++i)
        array.addInt(nullptr, i);
    EXPECT_EQ(a->getCapacity(), 4u);
    array.addInt(nullptr, 4);
    EXPECT_EQ(a->getCapacity(), 8u);

    a->insertValue(plist::createElement(plist::tBool, nullptr, nullptr, false), 0);
    EXPECT_EQ(array.getElemAt(0).getType(), plist::tBool);
    a->removeAt(0);
    EXPECT_EQ(array.getElemAt(0).getInt(), 0);
    a->resize(2);
    EXPECT_EQ(array.getNumElems(), 2u);

    logs().expectLog("index < numElems");
    EXPECT_EQ(a->getElemAt(2), nullptr);
    array.destroy();
    EXPECT_FALSE(array.isValid());
}

TEST(PlistElem, PathsAndBuilders) {
    Tree tree;
    plist::Elem a = tree.root.addDict("a");
    a.addDict("b").addInt("c", 42);
    EXPECT_EQ(tree.root.getElemByPath("a.b.c").getInt(), 42);
    EXPECT_FALSE(tree.root.getElemByPath("a.x.c").isValid());
    EXPECT_FALSE(tree.root.getElemByPath("a.b.c.d").isValid());

    logs().expectLog("dotPos - parsePos < ");
    const std::string longPart = std::string(64, 'p') + ".c";
    EXPECT_FALSE(tree.root.getElemByPath(longPart.c_str()).isValid());

    plist::Elem text = tree.root.addString("s", "hi");
    EXPECT_FALSE(text.addInt("x", 1).isValid());
    const uint8_t bytes[3] = {1, 2, 3};
    unsigned size = 0;
    const uint8_t* data = tree.root.addData("d", bytes, 3).getData(&size);
    ASSERT_EQ(size, 3u);
    EXPECT_EQ(std::memcmp(data, bytes, 3), 0);
    EXPECT_EQ(text.getData(&size), nullptr); // a String is no Data
}

TEST(PlistAllocator, BlocksComeFromTheAllocatorUntilItIsFull) {
    auto* allocator = new plist::Allocator(64);
    {
        Tree tree(allocator);
        tree.root.addString("first", "fits");
        EXPECT_GT(allocator->getUsed(), 0u);
        EXPECT_TRUE(allocator->owns(tree.root.getElem("first").getString()));
        // Full: names and payloads fall back to the heap and are freed on destruction
        // (the leak checker would notice otherwise).
        tree.root.addString("a_long_name_that_does_not_fit", std::string(200, 'z').c_str());
        EXPECT_FALSE(allocator->owns(tree.root.getElem("a_long_name_that_does_not_fit").getString()));
        EXPECT_EQ(allocator->alloc(0), nullptr);
    }
    allocator->release();
}

TEST(PlistMasked, ValuesReadBackPlainAndChildrenAreMasked) {
    plist::Elem dict(plist::createElement(plist::tDict, nullptr, nullptr, true));
    EXPECT_TRUE(static_cast<plist::Array*>(dict.get())->createsMaskedChildren());
    auto* i = static_cast<plist::Int*>(plist::createElement(plist::tInt, "i", nullptr, true));
    auto* l = static_cast<plist::Int64*>(plist::createElement(plist::tInt64, "l", nullptr, true));
    auto* f = static_cast<plist::Float*>(plist::createElement(plist::tFloat, "f", nullptr, true));
    EXPECT_NE(dynamic_cast<plist::AHInt*>(i), nullptr);
    i->setValue(-123456);
    l->setValue(-(int64_t(1) << 40));
    f->setValue(1.25f);
    plist::Serializable::addElem(dict.get(), i);
    plist::Serializable::addElem(dict.get(), l);
    plist::Serializable::addElem(dict.get(), f);
    EXPECT_EQ(dict.getElem("i").getInt(), -123456);
    EXPECT_EQ(dict.getElem("l").getInt64(), -(int64_t(1) << 40));
    EXPECT_FLOAT_EQ(dict.getElem("f").getFloat(), 1.25f);
    dict.destroy();
}

TEST(PlistSerializable, CurrentAllocatorAndContainersOnly) {
    auto* allocator = new plist::Allocator(256);
    plist::Serializable::setAllocator(allocator);
    allocator->release();
    EXPECT_EQ(plist::Serializable::getAllocator(), allocator);

    Tree tree;
    EXPECT_TRUE(plist::Serializable::addString(tree.root.get(), "v", "s"));
    EXPECT_TRUE(plist::Serializable::addBool(tree.root.get(), true, "b"));
    EXPECT_TRUE(allocator->owns(tree.root.getElem("s").getString()));
    plist::Element* text = tree.root.getElem("s").get();
    EXPECT_FALSE(plist::Serializable::addBool(text, true, "x")); // not a container: deleted
    EXPECT_FALSE(plist::Serializable::addElem(nullptr, nullptr));

    plist::Serializable::setAllocator(nullptr);
    EXPECT_EQ(plist::Serializable::getAllocator(), nullptr);
}

TEST(PlistElement, UnknownTypeIsRefused) {
    logs().expectLog("type < ");
    EXPECT_EQ(plist::createElement(8, nullptr, nullptr, false), nullptr);
}

} // namespace
