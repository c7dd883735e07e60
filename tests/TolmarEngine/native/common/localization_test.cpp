// Localization: the strings parser on hand-made files, and the language choice
// with the engine started on a temporary bundle whose config 0 the test writes.
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "tests/TolmarEngine/native/common/config_harness.h"
#include "tests/support/base/scoped_limits.h"

namespace {

using localization::StringTable;
using test_support::logs;

StringTable parsed(const std::vector<std::pair<std::string, bool>>& files) {
    StringTable table;
    for (const auto& [text, base] : files)
        localization::parseStrings(text.data(), static_cast<unsigned>(text.size()), table, base);
    return table;
}

std::string text(const StringTable& table, const char* id) {
    const char* found = localization::findString(table, id);
    return found ? found : "<none>";
}

TEST(StringsParser, RecordsEscapesAndLineEnds) {
    const StringTable table = parsed({{"B;bee\r\n\r\n\n\nA;line\\none\nEMPTY;\nLAST;no newline", true}});
    ASSERT_EQ(table.entries.size(), 4u);
    EXPECT_STREQ(table.entries[0].id, "A") << "sorted by id";
    EXPECT_EQ(text(table, "A"), "line\none");
    EXPECT_EQ(text(table, "B"), "bee");
    EXPECT_EQ(text(table, "EMPTY"), "");
    EXPECT_EQ(text(table, "LAST"), "no newline");
    EXPECT_EQ(text(table, ""), "<none>");
    EXPECT_EQ(localization::findString(table, nullptr), nullptr);
}

TEST(StringsParser, DuplicatesKeepTheFirstInTheBaseAndTheLastLater) {
    const StringTable table = parsed(
        {{"K;first\nK;second\nZ;base\n", true}, {"K;lang\nN;new\nK;lang2\n", false}, {"Z;again\n", true}});
    EXPECT_EQ(logs().count("String with ids 'K' already exists!\n"), 1u);
    EXPECT_EQ(logs().count("String with ids 'Z' already exists!\n"), 1u) << "a base file never replaces";
    EXPECT_EQ(text(table, "K"), "lang2");
    EXPECT_EQ(text(table, "N"), "new");
    EXPECT_EQ(text(table, "Z"), "base");
    EXPECT_EQ(table.blocks.size(), 3u);
}

TEST(StringsParser, IdLengthLimitAndShortFiles) {
    logs().expectLog("String ids length is too long (129)!\n");
    logs().expectLog("ids length > 128");
    const std::string id128(128, 'i'), id129(129, 'j');
    const StringTable table = parsed({{id128 + ";kept\n" + id129 + ";skipped\nX;x", true}});
    EXPECT_EQ(text(table, id128.c_str()), "kept");
    EXPECT_EQ(text(table, id129.c_str()), "<none>");
    EXPECT_EQ(text(table, "X"), "x");
    EXPECT_EQ(logs().count("String ids length is too long (129)!\n"), 1u);

    StringTable small;
    EXPECT_FALSE(localization::parseStrings("A;b", 3, small, true));
    EXPECT_TRUE(small.entries.empty());
    logs().expectLog("Couldn't load strings table!\n");
    EXPECT_FALSE(localization::parseStrings(nullptr, 10, small, true));
}

TEST(StringsParser, FilesPastTheLimitsAreRefusedWholeAndTheTableIsKept) {
    const test_support::ScopedLimits limits(&localization::limits, &localization::setLimits,
                                            localization::Limits{32, 3});
    StringTable table = parsed({{"A;a\n", true}});
    struct Case {
        const char* what;
        std::string text;
        const char* log; // null when the file is taken
    };
    const Case cases[] = {
        {"a file over the size cap", "B;" + std::string(31, 'b'), "Strings table is too big (33 bytes)!\n"},
        {"more records than the cap", "B;b\nC;c\nD;d\nE;e", "Strings table has too many strings (4)!\n"},
        {"semicolons in texts are no records", "B;b;b;b;b;b;b;b;b\nC;c\nD;d", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.log)
            logs().expectLog(c.log);
        const bool taken =
            localization::parseStrings(c.text.data(), static_cast<unsigned>(c.text.size()), table, false);
        EXPECT_EQ(taken, c.log == nullptr);
        if (c.log) {
            EXPECT_EQ(logs().count(c.log), 1u);
        }
    }
    EXPECT_EQ(text(table, "A"), "a");
    EXPECT_EQ(text(table, "B"), "b;b;b;b;b;b;b;b");
    EXPECT_EQ(text(table, "E"), "<none>");
    EXPECT_EQ(table.blocks.size(), 2u);
}

TEST(LanguageTable, NamesCodesAndSuffixes) {
    EXPECT_EQ(localization::getLanguageByCode("pt-BR"), 6);
    EXPECT_EQ(localization::getLanguageByCode("fa-IR"), 13);
    EXPECT_EQ(localization::getLanguageByCode("ar"), 13);
    EXPECT_EQ(localization::getLanguageByCode("xx"), 18);
    EXPECT_EQ(localization::getLanguageByCode(""), 18);
    EXPECT_EQ(localization::getLanguageByName("chinese_simplified"), 9);
    EXPECT_EQ(localization::getLanguageByName(nullptr), 18);
    EXPECT_STREQ(localization::getLanguageSuffix(17), "_tur");
    EXPECT_STREQ(localization::getLanguageSuffix(18), "");
    EXPECT_STREQ(localization::getLanguageName(18), "");
    EXPECT_TRUE(localization::isCjkLanguage(8));
    EXPECT_FALSE(localization::isCjkLanguage(6));
}

// Counts LanguageChanged.
int gLanguageChanges = 0;
void countChange(unsigned short, void*) {
    ++gLanguageChanges;
}

class Language : public gs_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GSProtocol::testing::setTransportFactory(&gs_test::makeFakeTransport);
        gLanguageChanges = 0;
        event::regHandler(event::Id::LanguageChanged, countChange);
        writeStrings("strings_eng.txt", "A;eng\nB;eng\nC;eng\nD;eng\n");
        writeStrings("strings_por.txt", "B;por\nC;por\nD;por\n");
        writeStrings("strings_patch_eng.txt", "C;patch eng\nD;patch eng\n");
        writeStrings("strings_patch_por.txt", "D;patch por\n");
    }
    void TearDown() override {
        EngineTest::TearDown();
        event::unregHandler(event::Id::LanguageChanged, countChange);
        platform::install::getSystemLanguage(nullptr);
    }
    void writeStrings(const std::string& name, const std::string& content) {
        config_test::writeBytes(storage.bundle.file("strings/" + name), content);
    }
    // Config 0 of the bundle with this "languages" dictionary body (none when empty).
    void languages(const std::string& body) {
        config_test::writeBytes(
            storage.defaultFile(0),
            config_test::xmlPlist(body.empty() ? "" : "<key>languages</key><dict>" + body + "</dict>"));
    }
    void start(const char* deviceLocale, int forced = 18) {
        static std::string locale;
        locale = deviceLocale;
        platform::install::getSystemLanguage([] { return localization::getLanguageByCode(locale.c_str()); });
        gs_test::forcedLanguage() = forced;
        startEngine([this](app::InitParams& params) { storage.roots(params); });
    }
    // Replaces config 0 as the owner-enter exchange would, and announces it.
    void updateConfig0(const std::string& languagesBody) {
        const std::string xml =
            config_test::xmlPlist("<key>languages</key><dict>" + languagesBody + "</dict>");
        config::set(0, plist::loadFromMemory(xml.data(), static_cast<unsigned>(xml.size())), nullptr);
        config::ConfigMask mask;
        mask.set(0);
        event::send<event::Id::ConfigsApplied>(&mask);
    }
    static std::string shown(const char* id) { return localization::getString(id, "<fallback>"); }

    config_test::Storage storage;
};

TEST_F(Language, DevicePortugueseWhenEnabledWithFilesInOrder) {
    languages("<key>english</key><true/><key>portuguese</key><true/>");
    start("pt-BR");
    EXPECT_EQ(localization::getLanguage(), 6);
    EXPECT_EQ(gLanguageChanges, 1);
    EXPECT_EQ(shown("A"), "eng");
    EXPECT_EQ(shown("B"), "por");
    EXPECT_EQ(shown("C"), "patch eng");
    EXPECT_EQ(shown("D"), "patch por");
    EXPECT_EQ(shown("nothing"), "<fallback>");
    EXPECT_TRUE(logs().contains("Couldn't get localization string 'nothing'!!!\n"));
    auto& transport = *static_cast<gs_test::FakeTransport*>(GSProtocol::testing::transport());
    ASSERT_GE(frames.pumpUntil([&] { return !transport.running.empty(); }), 0);
    EXPECT_EQ(gs_test::sentEnvelope(transport.running.front()).client_info().account().language(),
              "portuguese");
}

TEST_F(Language, EnglishWhenTheDeviceLanguageIsNotEnabled) {
    languages("<key>english</key><true/>");
    start("pt-BR");
    EXPECT_EQ(localization::getLanguage(), 0);
    EXPECT_EQ(gLanguageChanges, 1);
    EXPECT_EQ(shown("B"), "eng");
    EXPECT_EQ(shown("C"), "patch eng");
    EXPECT_TRUE(localization::setLanguage(0, true));
    EXPECT_EQ(gLanguageChanges, 1) << "the current language again";
}

TEST_F(Language, ExplicitChoiceSurvivesUpdatesWhileSupported) {
    languages("<key>english</key><true/><key>german</key><true/>");
    start("en-US");
    ASSERT_EQ(localization::getLanguage(), 0);
    logs().expectLog("Language 'french' is not supported!\n");
    EXPECT_FALSE(localization::setLanguage(3, true));
    logs().expectLog("Unknown language '18'!!!\n");
    EXPECT_FALSE(localization::setLanguage(18, true));
    ASSERT_TRUE(localization::setLanguage(2, true));
    EXPECT_EQ(gLanguageChanges, 2);

    updateConfig0("<key>english</key><true/><key>german</key><true/><key>russian</key><true/>");
    EXPECT_EQ(localization::getLanguage(), 2);
    EXPECT_EQ(gLanguageChanges, 2);
    updateConfig0("<key>english</key><true/>");
    EXPECT_EQ(localization::getLanguage(), 0) << "German lost its support";
    EXPECT_EQ(gLanguageChanges, 3);
}

TEST_F(Language, EnglishStaysOnWithoutLanguagesOrWhenTurnedOff) {
    languages("");
    start("pt-BR");
    EXPECT_EQ(localization::getLanguage(), 0);
    EXPECT_FALSE(localization::isLanguageSupported(6));
    const char* refused = "Trying to turn off default localization language!!!\n";
    EXPECT_EQ(logs().count(refused), 1u) << "English absent counts as turned off";
    updateConfig0("<key>english</key><false/>");
    EXPECT_EQ(logs().count(refused), 2u);
    EXPECT_TRUE(localization::isLanguageSupported(0));
}

TEST_F(Language, AForcedLanguageCountsAsSupported) {
    languages("<key>english</key><true/>");
    start("fr-FR", 3);
    EXPECT_EQ(localization::getLanguage(), 3);
    EXPECT_TRUE(localization::isLanguageSupported(3));
}

} // namespace
