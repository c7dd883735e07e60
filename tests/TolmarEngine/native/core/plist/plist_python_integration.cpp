// Python's plistlib is the oracle: its XML files must load to the trees it
// meant, and files we write must load in plistlib to the same values.
#include "TolmarEngine/native/core/plist/plist.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kCases = 40;

std::string hex(const void* data, size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < size; ++i) {
        const auto b = static_cast<const uint8_t*>(data)[i];
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// The same canonical dump as plist_oracle.py's canon().
std::string canon(plist::Elem e) {
    char number[64];
    switch (e.getType()) {
    case plist::tBool:
        return e.getBool() ? "T" : "F";
    case plist::tInt:
        return "i" + std::to_string(e.getInt());
    case plist::tInt64:
        return "I" + std::to_string(e.getInt64());
    case plist::tFloat:
        std::snprintf(number, sizeof(number), "%.9g", static_cast<double>(e.getFloat()));
        return std::string("r") + number;
    case plist::tString: {
        const char* text = e.getString();
        return "s" + hex(text, std::strlen(text));
    }
    case plist::tData: {
        unsigned size = 0;
        const uint8_t* data = e.getData(&size);
        return "d" + hex(data, size);
    }
    case plist::tArray: {
        std::string out = "[";
        for (unsigned i = 0; i < e.getNumElems(); ++i)
            out += (i ? "," : "") + canon(e.getElemAt(i));
        return out + "]";
    }
    case plist::tDict: {
        std::string out = "{";
        for (unsigned i = 0; i < e.getNumElems(); ++i) {
            const plist::Elem child = e.getElemAt(i);
            out += (i ? "," : "") + hex(child.getName(), std::strlen(child.getName())) + ":" + canon(child);
        }
        return out + "}";
    }
    default:
        return "?";
    }
}

class PlistPython : public testing::Test {
protected:
    void SetUp() override {
        const auto gen = oracle::run(oracle::python() + " " + script() + " gen " + dir.path() + " " +
                                     std::to_string(kCases));
        ASSERT_EQ(gen.status, 0);
    }
    static std::string script() {
        return test_support::sourceDir() + "/tests/TolmarEngine/native/core/plist/plist_oracle.py";
    }
    std::string casePath(int i, const char* ext) const { return dir.file("case_" + std::to_string(i) + ext); }

    oracle::TempDir dir;
};

TEST_F(PlistPython, PlistlibFilesLoadToTheTreesTheyHold) {
    for (int i = 0; i < kCases; ++i) {
        const std::string text = oracle::readFile(casePath(i, ".plist"));
        plist::Elem root = plist::loadFromMemory(text.data(), static_cast<unsigned>(text.size()));
        ASSERT_TRUE(root.isValid()) << i;
        EXPECT_EQ(canon(root), oracle::readFile(casePath(i, ".canon"))) << "case " << i;
        root.destroy();
    }
}

TEST_F(PlistPython, OurFilesLoadInPlistlibToTheSameValues) {
    std::string pairs;
    for (int i = 0; i < kCases; ++i) {
        const std::string text = oracle::readFile(casePath(i, ".plist"));
        plist::Elem root = plist::loadFromMemory(text.data(), static_cast<unsigned>(text.size()));
        ASSERT_TRUE(root.isValid()) << i;
        unsigned size = 0;
        void* ours = plist::saveToMemory(root.get(), false, &size);
        root.destroy();
        // The closing zero byte is for our own reader; an XML file ends before it.
        oracle::writeFile(casePath(i, ".ours"), ours, size - 1);
        tolmar_free(ours);
        pairs += " " + casePath(i, ".ours") + " " + casePath(i, ".plist");
    }
    const auto check = oracle::run(oracle::python() + " " + script() + " check" + pairs);
    EXPECT_EQ(check.status, 0) << check.out;
}

} // namespace
