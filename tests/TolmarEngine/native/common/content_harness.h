// Downloadable-content tests: a persistent storage folder per test, the engine
// started against the loopback fixture server, archives made and read by
// Python's zipfile, and a record of the content events.
// Main thread of the test only.
#pragma once

#include "TolmarEngine/native/common/content.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "tests/TolmarEngine/native/network/GSProtocol/protocol_harness.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/base64_text.h"

#include <filesystem>
#include <map>

namespace content_test {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Python's zipfile writes and reads the archives, so the engine is checked
// against a reader and writer we did not make.
inline constexpr const char* kZipTool = R"PY(
import base64, hashlib, json, sys, zipfile
command, path = sys.argv[1], sys.argv[2]
if command == "make":
    recipe = json.load(open(sys.argv[3]))
    with zipfile.ZipFile(path, "w") as z:
        for name, data in recipe["entries"]:
            z.writestr(name, base64.b64decode(data),
                       zipfile.ZIP_DEFLATED if recipe.get("deflate") else zipfile.ZIP_STORED)
    if recipe.get("corrupt"):
        raw = bytearray(open(path, "rb").read())
        at = raw.find(recipe["corrupt"].encode("latin-1"))
        raw[at] ^= 0xFF
        open(path, "wb").write(bytes(raw))
elif command == "hash":
    infos = sorted(zipfile.ZipFile(path).infolist(), key=lambda i: i.filename.encode())
    text = " ".join("%s_%u" % (i.filename, i.CRC) for i in infos)
    print(hashlib.md5(text.encode()).hexdigest() if infos else "0", end="")
elif command == "list":
    with zipfile.ZipFile(path) as z:
        print(json.dumps([[i.filename, base64.b64encode(z.read(i)).decode()] for i in z.infolist()]), end="")
)PY";

class ZipTool {
public:
    ZipTool() { oracle::writeFile(mDir.file("zip_tool.py"), kZipTool); }

    // Stored entries unless `deflate`; `corrupt` flips the first byte of that text.
    void make(const std::string& path, const Entries& entries, bool deflate = false,
              const std::string& corrupt = "") const {
        nlohmann::json recipe = {{"entries", nlohmann::json::array()}, {"deflate", deflate}};
        for (const auto& [name, data] : entries)
            recipe["entries"].push_back({name, data.empty() ? "" : test_support::encodeBase64(data)});
        if (!corrupt.empty())
            recipe["corrupt"] = corrupt;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        oracle::writeFile(mDir.file("recipe.json"), recipe.dump());
        ASSERT_EQ(run("make", path, mDir.file("recipe.json")).status, 0);
    }
    std::string hash(const std::string& path) const { return run("hash", path).out; }
    std::map<std::string, std::string> read(const std::string& path) const {
        std::map<std::string, std::string> out;
        const auto result = run("list", path);
        if (result.status != 0)
            return out;
        for (const auto& entry : nlohmann::json::parse(result.out))
            out[entry[0]] = entry[1] == "" ? "" : test_support::decodeBase64(entry[1]);
        return out;
    }

private:
    oracle::Result run(const std::string& command, const std::string& path,
                       const std::string& extra = "") const {
        return oracle::run(oracle::python() + " '" + mDir.file("zip_tool.py") + "' " + command + " '" + path +
                           "' '" + extra + "' 2>/dev/null");
    }
    oracle::TempDir mDir;
};

// Events 33 to 38 as they arrive.
struct ContentEvents {
    ContentEvents() {
        self() = this;
        for (event::Id id : kIds)
            event::regHandler(id, onEvent, true);
    }
    ~ContentEvents() {
        for (event::Id id : kIds)
            event::unregHandler(id, onEvent);
        self() = nullptr;
    }
    std::vector<int> checked;
    std::vector<int> progress;
    std::vector<int> finished;
    std::vector<std::string> installed;
    std::vector<std::string> failed;
    int setUps = 0;
    std::function<void()> onSetUp;

private:
    static constexpr event::Id kIds[] = {
        event::Id::ContentChecked,   event::Id::ContentDownloadProgress, event::Id::ContentDownloadFinished,
        event::Id::ContentInstalled, event::Id::ContentFailed,           event::Id::ContentSetUp};
    static ContentEvents*& self() {
        static ContentEvents* events = nullptr;
        return events;
    }
    static void onEvent(unsigned short id, void* param) {
        ContentEvents& e = *self();
        switch (event::Id{id}) {
        case event::Id::ContentChecked:
            e.checked.push_back(*event::payload<event::Id::ContentChecked>(param));
            break;
        case event::Id::ContentDownloadProgress:
            e.progress.push_back(event::payload<event::Id::ContentDownloadProgress>(param));
            break;
        case event::Id::ContentDownloadFinished:
            e.finished.push_back(event::payload<event::Id::ContentDownloadFinished>(param));
            break;
        case event::Id::ContentInstalled:
            e.installed.emplace_back(event::payload<event::Id::ContentInstalled>(param));
            break;
        case event::Id::ContentFailed:
            e.failed.emplace_back(event::payload<event::Id::ContentFailed>(param));
            break;
        default:
            ++e.setUps;
            if (e.onSetUp)
                e.onSetUp();
            break;
        }
    }
};

// The platform's answers for free space and the alert the module shows.
struct Device {
    static Device*& self() {
        static Device* device = nullptr;
        return device;
    }
    uint64_t freeSpace = ~uint64_t{0};
    std::vector<std::string> alerts;
    platform::AlertCallback button = nullptr;
};

class ContentTest : public gs_test::LoopbackTest {
protected:
    void SetUp() override {
        LoopbackTest::SetUp();
        startEngine([this](app::InitParams& params) {
            std::snprintf(params.persistentPath, sizeof(params.persistentPath), "%s", home.path().c_str());
        });
        Device::self() = &device;
        platform::install::getFreeDiskSpace([](const char*) { return Device::self()->freeSpace; });
        platform::install::showAlert(
            [](const char* title, const char* message, platform::AlertCallback button) {
                Device::self()->alerts.push_back(std::string(title) + "|" + message);
                Device::self()->button = button;
            });
        events.emplace();
    }
    void TearDown() override {
        events.reset();
        LoopbackTest::TearDown();
        Device::self() = nullptr;
    }

    // A file of the persistent storage.
    std::string stored(const std::string& path) const { return home.file(path); }
    std::string archive(const std::string& name) const {
        return stored("downloadable_content/" + name + ".zip");
    }
    std::string served(const std::string& name) const { return server.filesDir() + "/" + name; }

    // The registry from a "content" config written as XML dictionary items.
    void setUpRegistry(const std::string& dictBody) {
        const std::string xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>" + dictBody +
            "</dict>\n</plist>\n";
        plist::Element* root = plist::loadFromMemory(xml.data(), static_cast<unsigned>(xml.size()));
        ASSERT_NE(root, nullptr);
        content::setup(root);
        plist::destroyElement(root);
    }

    // Registers contents that every check includes.
    void require(const std::vector<std::string>& names) {
        std::string items;
        for (const std::string& name : names)
            items += "<key>" + name + "</key><dict><key>require</key><true/></dict>";
        setUpRegistry("<key>content</key><dict>" + items + "</dict>");
    }

    // The check's answer: one entry per content, each served from /files/.
    void serve(const std::vector<nlohmann::json>& entries) {
        ASSERT_TRUE(server.serveContent({{"entries", entries}}));
    }
    nlohmann::json entry(const std::string& name, const std::string& file,
                         const std::string& type = "archive", const std::string& state = "v1") const {
        const auto size = static_cast<int64_t>(std::filesystem::file_size(served(file)));
        return {{"name", name}, {"type", type}, {"url", "files/" + file}, {"size", size}, {"state", state}};
    }

    void check() {
        const size_t before = events->checked.size();
        content::checkForUpdates();
        ASSERT_GE(frames.pumpUntilReal([&] { return events->checked.size() > before; }), 0);
    }
    void download() {
        const size_t before = events->finished.size();
        content::startDownload({});
        ASSERT_GE(frames.pumpUntilReal([&] { return events->finished.size() > before; }), 0);
    }

    // The names and hashes the last check sent, static_content_name left out.
    std::map<std::string, std::string> lastCheckArgs() const {
        std::map<std::string, std::string> out;
        nlohmann::json last;
        for (const auto& record : server.records("protocol"))
            if (record["path"].get<std::string>().ends_with("static_content/check_updates"))
                last = record;
        for (const auto& arg : last["args"])
            if (arg["key"] != "static_content_name")
                out[arg["key"]] = test_support::decodeBase64(arg["value_b64"]);
        return out;
    }
    std::vector<nlohmann::json> fileRequests() const {
        std::vector<nlohmann::json> out;
        for (const auto& record : server.records("other"))
            if (record["path"].get<std::string>().starts_with("/files/"))
                out.push_back(record);
        return out;
    }

    oracle::TempDir home;
    ZipTool zip;
    Device device;
    std::optional<ContentEvents> events;
};

} // namespace content_test
