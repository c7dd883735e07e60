// The download library: size, speed and network texts from the bundle's
// strings, and the background download's pack list and order.
#include "sources/Services/downloader/UI/lib.h"

#include "TolmarEngine/native/common/localization.h"
#include "tests/sources/Services/downloader/downloader_harness.h"

#include <map>

namespace downloader_lib {

namespace lib = downloader::ui::lib;

std::vector<std::string> texts(const std::vector<String>& list) {
    std::vector<std::string> out;
    for (const String& item : list)
        out.emplace_back(item.data());
    return out;
}

template <class T> std::function<T(int)> table(std::map<int, T> values) {
    return [values](int key) {
        const auto it = values.find(key);
        return it == values.end() ? T{} : it->second;
    };
}

class DownloadLib : public downloader_test::DownloaderTestBase<gs_test::EngineTest> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        startEngine();
        prepareDownloader();
        ASSERT_TRUE(localization::setLanguage(localization::kEnglish, true));
    }
    void TearDown() override {
        lib::setPackSources({});
        DownloaderTestBase::TearDown();
    }
};

TEST_F(DownloadLib, SizesAndSpeedsInKilobytesOrMegabytes) {
    const std::pair<int64_t, const char*> sizes[] = {{1048575, "1023 KB"},
                                                     {1048576, "1 MB"},
                                                     {5 * 1048576 + 1048575, "5 MB"},
                                                     {1023, "0 KB"},
                                                     {-1, "0 KB"}};
    for (const auto& [bytes, text] : sizes)
        EXPECT_EQ(std::string(lib::sizeToText(bytes).data()), text) << bytes;
    const std::pair<uint32_t, const char*> speeds[] = {{1048576, "1024 KB/s"},
                                                       {1572864, "1.50 MB/s"},
                                                       {1048577, "1.00 MB/s"},
                                                       {1179648, "1.13 MB/s"},
                                                       {0, "0 KB/s"}};
    for (const auto& [bytes, text] : speeds)
        EXPECT_EQ(std::string(lib::speedToText(bytes).data()), text) << bytes;
}

TEST_F(DownloadLib, NetworkTextFollowsTheStatus) {
    const std::pair<int, const char*> cases[] = {{0, "No network"}, {1, "Wi-Fi"}, {2, "Cellular"},
                                                 {3, "Unknown"},    {4, "LAN"},   {9, "Unknown"}};
    for (const auto& [status, text] : cases) {
        downloader_test::networkStatus() = status;
        EXPECT_EQ(std::string(lib::getNetworkText().data()), text) << status;
    }
}

TEST_F(DownloadLib, AllPossiblePacksAreSortedWithoutDuplicates) {
    lib::PackSources sources;
    sources.pagePrerequisites = [] { return std::vector<String>{"warbase", "common", "warbase"}; };
    sources.regionName = table<String>({{0, "ger"}, {1, "fra"}, {47, "ger"}, {48, "never_asked"}});
    sources.unitClassName = table<String>({{0, "tank"}, {24, "tank"}, {25, "plane"}});
    sources.battleOptionalPacks = [] {
        return std::vector<String>{"effect_explosion_final_optional", "common"};
    };
    lib::setPackSources(sources);
    EXPECT_EQ(texts(lib::collectAllPossiblePacks()),
              (std::vector<std::string>{"common", "common_optional", "effect_explosion_final_optional",
                                        "iri_commander", "iri_medal", "iri_plane", "iri_scientists",
                                        "iri_slides", "iri_tank", "region_fra", "region_ger", "warbase"}));
}

TEST_F(DownloadLib, PackPriorityPutsTheCampaignsNextPacksFirst) {
    lib::CampaignFacts facts;
    facts.currentCountry = 0;
    facts.currentMission = 1;
    facts.missionUnitKinds = {{3}, {4, 3}, {5}};
    lib::PackSources sources;
    sources.campaign = [&facts](lib::CampaignFacts& out) {
        out = facts;
        return true;
    };
    sources.regionName = table<String>({{0, "ger"}, {1, "fra"}, {2, "ita"}});
    sources.unitPacks = table<std::vector<String>>({{3, {"units_tiger", "units_shared"}},
                                                    {4, {"units_sherman"}},
                                                    {5, {"units_shared"}},
                                                    {28, {"units_infantry"}}});
    sources.gameplayType = [] { return 1; };
    sources.modePacks = table<std::vector<String>>({{1, {"battle_qor"}}, {3, {"battle_vyx"}}});
    lib::setPackSources(sources);
    // battle, the units of missions 1 and 2, the mode, campaign, region_ger,
    // common, the common units, warbase, region_fra: 11 names.
    const std::pair<const char*, unsigned> ordered[] = {
        {"battle", 1011},         {"units_sherman", 1010}, {"units_tiger", 1009},   {"units_shared", 1008},
        {"battle_qor", 1007},     {"campaign", 1006},      {"region_ger", 1005},    {"common", 1004},
        {"units_infantry", 1003}, {"warbase", 1002},       {"region_fra", 1001},    {"campaign_second", 80},
        {"units_other", 60},      {"common_optional", 50}, {"common_icons_2x", 40}, {"region_ita", 0}};
    for (const auto& [name, priority] : ordered)
        EXPECT_EQ(lib::getPackPriority(name), priority) << name;

    // Without the campaign's list, in a later country.
    facts.currentCountry = 2;
    lib::setPackSources(sources);
    const std::pair<const char*, unsigned> fallback[] = {
        {"warbase", 200},      {"campaign", 180},   {"region_ita", 120},     {"campaign_second", 80},
        {"units_sherman", 60}, {"battle_unit", 60}, {"common_optional", 50}, {"common_icons_2x", 40},
        {"region_ger", 0},     {"battle", 0}};
    for (const auto& [name, priority] : fallback)
        EXPECT_EQ(lib::getPackPriority(name), priority) << name;
}

} // namespace downloader_lib
