// The robot player crawling every owner the README's table names, each in a
// plain start of its own (the bundle's data, the fixture server's answers,
// the owner's clock, the layout audit on): a test of its own for each,
// "CrawlRun/<owner>", which ctest runs beside the others. A crawl fails on
// any fault its report counts or its run logs. Every owner is crawled two
// screens deep in 150 taps; the default owner and the typical base four deep
// in 600, each to at least fifty screens. The crawls play the build of the
// game without the sanitizers when VANTOR_CRAWL_GAME names one (scripts/test
// builds it), which plays their hundreds of screens in less than half the
// time the checked build of this tree takes, which they play otherwise.
// VANTOR_CRAWL_SEED shuffles every crawl's taps by that seed in place of
// the tree order.
#include "tests/VantorApp/played_game.h"
#include "tests/support/base/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace crawl_run {

struct Bounds {
    int depth;
    int taps;
    size_t leastScreens;
};
constexpr const char* kDefaultOwner = "enter_typical";
constexpr const char* kBaseOwner = "enter_base_typical";
constexpr Bounds kDeepBounds{4, 600, 50};
constexpr Bounds kOwnerBounds{2, 150, 1};

// The owners of the README's table, in its order: its rows start "| `name` |".
std::vector<std::string> readmeOwners() {
    std::vector<std::string> owners;
    std::ifstream in(test_support::sourceDir() + "/README.md");
    const std::regex row(R"(^\| `([a-z0-9_]+)` \|)");
    for (std::string line; std::getline(in, line);)
        if (std::smatch m; std::regex_search(line, m, row))
            owners.push_back(m[1]);
    return owners;
}

struct Report {
    std::vector<std::string> lines;
    size_t screens = 0;
    size_t faults = 0;
    bool ended = false;
};

Report readReport(const std::filesystem::path& path) {
    Report report;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        report.lines.push_back(line);
    std::smatch m;
    const std::regex last(R"(^crawl: (\d+) screens, (\d+) faults$)");
    if (!report.lines.empty() && std::regex_match(report.lines.back(), m, last)) {
        report.screens = std::stoul(m[1]);
        report.faults = std::stoul(m[2]);
        report.ended = true;
    }
    return report;
}

std::string seedArgs() {
    const char* seed = std::getenv("VANTOR_CRAWL_SEED");
    return seed && *seed ? std::string(" --crawl-seed ") + seed : "";
}

class OwnerCrawl : public testing::Test {
public:
    OwnerCrawl(std::string owner, Bounds bounds) : mOwner(std::move(owner)), mBounds(bounds) {}
    void TestBody() override {
        played_game::FixtureGame game;
        ASSERT_TRUE(game.start());
        const std::filesystem::path report = game.folder("crawl") / "report";
        game.play(mOwner, std::nullopt,
                  "--crawl --crawl-depth " + std::to_string(mBounds.depth) + " --crawl-taps " +
                      std::to_string(mBounds.taps) + " --crawl-report " + report.string() + " --battle-seed " +
                      played_game::kBattleSeed + seedArgs(),
                  "crawl", {}, played_game::uncheckedGame());
        const Report read = readReport(report);
        std::string whole;
        for (const std::string& line : read.lines)
            whole += line + "\n";
        ASSERT_TRUE(read.ended) << "the crawl wrote no last line\n" << whole;
        EXPECT_EQ(read.faults, 0u) << whole;
        EXPECT_GE(read.screens, mBounds.leastScreens) << whole;
    }

private:
    std::string mOwner;
    Bounds mBounds;
};

const bool kCrawlsRegistered = [] {
    for (const std::string& owner : readmeOwners()) {
        const Bounds bounds = owner == kDefaultOwner || owner == kBaseOwner ? kDeepBounds : kOwnerBounds;
        testing::RegisterTest(("CrawlRun/" + owner).c_str(), "ReachesEveryScreenWithoutAFault", nullptr, nullptr,
                              __FILE__, __LINE__,
                              [owner, bounds]() -> testing::Test* { return new OwnerCrawl(owner, bounds); });
    }
    return true;
}();

// A pack the journal can ask for that the server does not offer: the
// background download the first page starts fails, and the warning that
// names the pack and why is a fault the crawl counts on the screen it came
// on.
TEST(CrawlRun, AFailedDownloadsWarningIsAFaultOfTheScreenItCameOn) {
    played_game::FixtureGame game;
    ASSERT_TRUE(game.start());
    std::vector<std::string> offered;
    const std::filesystem::path content = test_support::sourceDir() + "/tests/fixtures/content";
    for (const auto& entry : std::filesystem::directory_iterator(content))
        if (entry.path().extension() == ".zip" && entry.path().stem() != "iri_tank")
            offered.push_back(entry.path().stem().string());
    ASSERT_TRUE(game.server().offerContent(offered));
    const std::filesystem::path report = game.folder("crawl") / "report";
    constexpr const char* kWarning =
        "Pack 'iri_tank' could not be downloaded: the content server offers no archive of it";
    game.play(kDefaultOwner, std::nullopt,
              "--crawl --crawl-depth 1 --crawl-taps 20 --crawl-report " + report.string(), "crawl", {kWarning},
              played_game::uncheckedGame());
    const Report read = readReport(report);
    ASSERT_TRUE(read.ended);
    EXPECT_GE(read.faults, 1u);
    const auto counted = std::find_if(read.lines.begin(), read.lines.end(), [&](const std::string& line) {
        return line.starts_with("crawl:     ") && line.find(kWarning) != std::string::npos;
    });
    ASSERT_NE(counted, read.lines.end()) << "the warning is not counted";
    EXPECT_EQ(counted->find("the first screen"), std::string::npos) << *counted;
    EXPECT_EQ(counted->find("the last screen"), std::string::npos) << *counted;
}

// A full disk takes a report's lines into the stream's buffer and refuses
// them as it is flushed: the run says so and fails, whether the report
// goes to a file or to the standard output.
TEST(CrawlRun, AReportThatCannotBeWrittenFailsTheRunWithAMessage) {
    played_game::FixtureGame game;
    ASSERT_TRUE(game.start());
    struct Case {
        const char* args;
        const char* output;
        const char* message;
    };
    for (const Case& c : {Case{"--crawl-report /dev/full", nullptr, "written to '/dev/full': No space left on device"},
                          Case{"", "/dev/full", "written to the standard output: No space left on device"}}) {
        SCOPED_TRACE(c.message);
        const std::filesystem::path errors = game.folder("full") / "errors";
        const std::string output = c.output ? c.output : (game.folder("full") / "out").string();
        const game_run::Stopped stopped = game_run::runGameUntil(
            game.gameArgs("full") + " --frames 5 --crawl " + c.args, output, [] { return false; },
            played_game::kRunLimit, errors.string());
        EXPECT_TRUE(stopped.ended);
        EXPECT_EQ(stopped.status, 1);
        const std::vector<std::string> lines = played_game::faultLines(oracle::readFile(errors.string()));
        ASSERT_EQ(lines.size(), 1u) << oracle::readFile(errors.string());
        EXPECT_EQ(lines[0], std::string("vantor: the crawl's report could not be ") + c.message);
    }
}

TEST(CrawlRun, TheReadmeNamesTheDefaultOwnerAndOnlyOwnersThatExist) {
    const std::vector<std::string> owners = readmeOwners();
    EXPECT_NE(std::find(owners.begin(), owners.end(), kDefaultOwner), owners.end());
    EXPECT_NE(std::find(owners.begin(), owners.end(), kBaseOwner), owners.end());
    for (const std::string& owner : owners)
        EXPECT_TRUE(std::filesystem::is_regular_file(played_game::ownerFile(owner))) << owner;
}

} // namespace crawl_run
