// The file module on real directories, with archives made by Python's zipfile
// and Debian's zip, and zipfile as the judge of what we write.
#include "TolmarEngine/native/core/file.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using test_support::logs;

namespace {

class File : public testing::Test {
protected:
    void SetUp() override {
        for (const char* sub : {"data", "docs", "persistent", "cache"})
            std::filesystem::create_directory(dir.file(sub));
        file::init();
        file::setStorageRoot(file::stData, dir.file("data").c_str());
        file::setStorageRoot(file::stDocuments, dir.file("docs").c_str());
        file::setStorageRoot(file::stPersistentStorage, dir.file("persistent").c_str());
        file::setStorageRoot(file::stCache, dir.file("cache").c_str());
    }
    void TearDown() override {
        file::shutdown();
        file::setLanguageSuffixSource(nullptr);
    }

    static std::string zipTool() {
        return oracle::python() + " " + test_support::sourceDir() +
               "/tests/TolmarEngine/native/core/zip_oracle.py";
    }
    // Makes an archive in the documents storage with zipfile; `entries` are
    // NAME=TEXT words separated by blanks.
    void makeZip(const std::string& name, const std::string& entries) {
        std::string args;
        size_t start = 0;
        while (start < entries.size()) {
            size_t end = entries.find(' ', start);
            if (end == std::string::npos)
                end = entries.size();
            args += " '" + entries.substr(start, end - start) + "'";
            start = end + 1;
        }
        ASSERT_EQ(oracle::run(zipTool() + " make " + docs(name) + args).status, 0);
    }
    std::string docs(const std::string& name) const { return dir.file("docs/" + name); }
    std::string oracleOut(const std::string& args) const { return oracle::run(zipTool() + " " + args).out; }

    static std::string load(file::StorageType storage, const char* path, file::ZipArchive archive = nullptr) {
        unsigned size = 0;
        void* data = file::loadFile(storage, path, &size, archive);
        if (!data)
            return "<none>";
        std::string text(static_cast<const char*>(data), size);
        EXPECT_EQ(static_cast<const char*>(data)[size], '\0');
        tolmar_free(data);
        return text;
    }

    oracle::TempDir dir;
};

TEST_F(File, MountedArchivesOverlayTheBundleNewestFirstWithoutCase) {
    oracle::writeFile(dir.file("data/a.plist"), "bundle");
    makeZip("one.zip", "a.plist=one Upper/Name.TXT=upper");
    // The second archive comes from Debian's zip.
    std::filesystem::create_directory(dir.file("two"));
    oracle::writeFile(dir.file("two/A.PLIST"), "two");
    ASSERT_EQ(oracle::run("cd " + dir.file("two") + " && zip -q " + docs("two.zip") + " A.PLIST").status, 0);

    file::ZipArchive one = file::zipOpen(file::stDocuments, "one.zip");
    file::ZipArchive two = file::zipOpen(file::stDocuments, "two.zip");
    ASSERT_TRUE(one && two);
    EXPECT_EQ(load(file::stData, "a.plist"), "two");
    EXPECT_EQ(load(file::stData, "upper/name.txt"), "upper");
    EXPECT_EQ(load(file::stData, "a.plist", one), "one");
    EXPECT_EQ(load(file::stData, "missing", one), "<none>");
    EXPECT_EQ(file::getFileSize(file::stData, "UPPER/name.txt"), 5);
    EXPECT_TRUE(file::exists(file::stData, "Upper/Name.TXT"));

    // Counted mounts: the same handle, and the first close keeps it mounted.
    EXPECT_EQ(file::zipOpen(file::stDocuments, "two.zip"), two);
    EXPECT_TRUE(file::zipClose(two, false));
    EXPECT_EQ(load(file::stData, "a.plist"), "two");
    EXPECT_TRUE(file::zipClose(two, false));
    EXPECT_FALSE(file::isZipOpen(file::stDocuments, "two.zip"));
    EXPECT_EQ(load(file::stData, "a.plist"), "one");
    EXPECT_TRUE(file::zipClose(one, false));
    EXPECT_EQ(load(file::stData, "a.plist"), "bundle");
    EXPECT_EQ(file::getFileSize(file::stData, "missing"), -1);

    logs().expectLog("Couldn't close zip archive, because it does not exist!");
    EXPECT_FALSE(file::zipClose(one, false));
}

TEST_F(File, LanguageSuffixDoubledSlashesAndAlignment) {
    std::filesystem::create_directory(dir.file("data/strings"));
    oracle::writeFile(dir.file("data/strings/strings_eng.txt"), "hello");
    EXPECT_EQ(load(file::stData, "strings/strings_lng.txt"), "<none>"); // no language: "_lng" stays
    file::setLanguageSuffixSource([] { return "_eng"; });
    EXPECT_EQ(load(file::stData, "strings/strings_lng.txt"), "hello");
    EXPECT_EQ(load(file::stData, "strings//strings_eng.txt"), "hello");

    void* aligned = nullptr;
    unsigned size = 0;
    void* block = file::loadFile(file::stData, "strings/strings_eng.txt", &size, nullptr, &aligned, 64);
    ASSERT_TRUE(block);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % 64, 0u);
    EXPECT_EQ(std::string(static_cast<const char*>(aligned), size), "hello");
    tolmar_free(block);
}

TEST_F(File, PathsOutsideTheStorageRootAreRefused) {
    logs().expectLog("staysInsideRoot(path)");
    oracle::writeFile(dir.file("secret"), "secret");
    String out;
    for (const char* path : {"../secret", "/etc/passwd", "a/../../secret", "..", "a\\..\\..\\secret"}) {
        EXPECT_FALSE(file::getFullPath(file::stData, path, out)) << path;
        EXPECT_EQ(load(file::stData, path), "<none>") << path;
        EXPECT_FALSE(file::writeData(file::stDocuments, path, "x", 1, true, false)) << path;
    }
    EXPECT_TRUE(file::getFullPath(file::stNone, dir.file("secret").c_str(), out));
    EXPECT_EQ(load(file::stNone, dir.file("secret").c_str()), "secret");
    EXPECT_TRUE(file::getFullPath(file::stDocuments, "a..b/..c", out));
    EXPECT_STREQ(file::storageTypeToString(file::stPersistentStorage), "PersistentStorage");
}

TEST_F(File, WritesReplaceWholeFilesAndLeaveNoTemporaries) {
    EXPECT_FALSE(file::writeData(file::stData, "x", "abc", 3, true, false));
    EXPECT_FALSE(file::writeData(file::stNone, dir.file("x").c_str(), "abc", 3, true, false));
    EXPECT_FALSE(std::filesystem::exists(dir.file("data/x")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("x")));

    ASSERT_TRUE(file::writeData(file::stDocuments, "f.txt", "first version", 13, false, false));
    ASSERT_TRUE(file::writeData(file::stDocuments, "f.txt", "second", 6, true, false));
    ASSERT_TRUE(file::writeData(file::stDocuments, "f.txt", "+more", 5, true, true));
    EXPECT_EQ(oracle::readFile(docs("f.txt")), "second+more");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("docs")), {}), 1);

    logs().expectLog("Error has occurred while writing data with size 0 to file:");
    EXPECT_FALSE(file::writeData(file::stDocuments, "f.txt", "", 0, true, false));
    EXPECT_EQ(oracle::readFile(docs("f.txt")), "second+more");
    logs().expectLog("Couldn't open file for write (wb):");
    EXPECT_FALSE(file::writeData(file::stDocuments, "no/such/dir.txt", "x", 1, true, false));
}

// A kill between a write's start and its rename leaves "<name>.partial-"
// with six random characters; the next start removes those, and nothing
// else, from the writable storages.
TEST_F(File, WritesLeftByAKillAreRemovedAtTheNextStart) {
    namespace fs = std::filesystem;
    fs::create_directories(docs("saves"));
    const std::string left[] = {docs("save.plist.partial-a1B2c3"), docs("saves/p.partial-XyZ987"),
                                dir.file("cache/c.bin.partial-000000")};
    const std::string kept[] = {docs("save.plist"), docs("notes.partial-short"), docs("a.partial-1234567"),
                                dir.file("data/d.partial-abcdef")};
    for (const std::string& name : left)
        std::ofstream(name) << "x";
    for (const std::string& name : kept)
        std::ofstream(name) << "x";
    fs::create_symlink(docs("save.plist"), docs("link.partial-qwerty"));

    file::shutdown();
    app::InitParams params{};
    std::snprintf(params.dataPath, sizeof(params.dataPath), "%s", dir.file("data").c_str());
    std::snprintf(params.documentsPath, sizeof(params.documentsPath), "%s", dir.file("docs").c_str());
    std::snprintf(params.persistentPath, sizeof(params.persistentPath), "%s", dir.file("persistent").c_str());
    std::snprintf(params.cachePath, sizeof(params.cachePath), "%s", dir.file("cache").c_str());
    app::state::begin(params);
    file::init();
    app::state::end();

    for (const std::string& name : left)
        EXPECT_FALSE(fs::exists(name)) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(fs::exists(name)) << name;
    EXPECT_TRUE(fs::is_symlink(docs("link.partial-qwerty")));
}

TEST_F(File, RenameReplacesAtomicallyAndAFailureKeepsTheDestination) {
    oracle::writeFile(docs("from"), "new");
    oracle::writeFile(docs("to"), "old");
    EXPECT_TRUE(file::rename(file::stDocuments, "from", file::stDocuments, "to"));
    EXPECT_EQ(oracle::readFile(docs("to")), "new");
    EXPECT_TRUE(file::rename(file::stDocuments, "to", file::stDocuments, "to"));

    logs().expectLog("was occurred while renaming file from");
    EXPECT_FALSE(file::rename(file::stDocuments, "missing", file::stDocuments, "to"));
    EXPECT_EQ(oracle::readFile(docs("to")), "new");

    EXPECT_TRUE(file::remove(file::stDocuments, "to"));
    logs().expectLog("was occurred while removing file at path");
    EXPECT_FALSE(file::remove(file::stDocuments, "to"));
}

TEST_F(File, DirectoriesListingsAndSearch) {
    ASSERT_TRUE(file::createDirectotyAtPath(file::stCache, "a/b/c/"));
    EXPECT_TRUE(file::isDirectory(file::stCache, "a/b/c"));
    EXPECT_TRUE(file::createDirectotyAtPath(file::stCache, "a/b"));
    oracle::writeFile(dir.file("cache/top.txt"), "t");
    oracle::writeFile(dir.file("cache/a/b/deep.png"), "d");

    auto list = [](int depth) {
        std::set<std::string> entries;
        file::DirIterator* it = file::openDir(file::stCache, "", depth);
        bool isDir = false;
        String relative;
        while (const char* name = file::readDir(it, &isDir, &relative))
            entries.insert(std::string(isDir ? "d:" : "f:") + relative.data() + "|" + name);
        file::closeDir(&it);
        EXPECT_EQ(it, nullptr);
        return entries;
    };
    EXPECT_EQ(list(0), (std::set<std::string>{"d:a|a", "f:top.txt|top.txt"}));
    EXPECT_EQ(list(1), (std::set<std::string>{"d:a|a", "d:a/b|b", "f:top.txt|top.txt"}));
    EXPECT_EQ(list(-1).size(), 5u);

    String found;
    EXPECT_TRUE(file::findFileDir(file::stCache, "a", "deep", found, false));
    EXPECT_STREQ(found.data(), "b");
    EXPECT_TRUE(file::findFileDir(file::stCache, "a", "deep.png", found, true));
    EXPECT_STREQ(found.data(), "a/b");
    EXPECT_FALSE(
        file::findFileDir(file::stCache, "", "top.txt", found, false)); // found directly: no directory
    EXPECT_FALSE(file::findFileDir(file::stCache, "", "nothing", found, false));

    file::removeDirTree(file::stCache, "a");
    EXPECT_FALSE(std::filesystem::exists(dir.file("cache/a")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("cache/top.txt")));
}

// A linked folder is listed and descended as the folder it leads to, a link
// back into the listing is not followed round, and removing the tree removes
// the link, never what it leads to.
TEST_F(File, LinkedFoldersAreListedButNeverRemovedThroughTheLink) {
    namespace fs = std::filesystem;
    fs::create_directories(dir.file("outside/inner"));
    FILE* kept = std::fopen(dir.file("outside/inner/kept.txt").c_str(), "w");
    ASSERT_NE(kept, nullptr);
    std::fclose(kept);
    fs::create_directories(dir.file("cache/tree"));
    fs::create_directory_symlink(dir.file("outside"), dir.file("cache/tree/linked"));
    fs::create_directory_symlink(dir.file("cache/tree"), dir.file("outside/back"));
    std::set<std::string> entries;
    file::DirIterator* it = file::openDir(file::stCache, "tree", -1);
    bool isDir = false;
    String relative;
    while (file::readDir(it, &isDir, &relative))
        entries.insert(std::string(isDir ? "d:" : "f:") + relative.data());
    file::closeDir(&it);
    EXPECT_EQ(entries, (std::set<std::string>{"d:linked", "d:linked/back", "d:linked/inner",
                                              "f:linked/inner/kept.txt"}));

    file::removeDirTree(file::stCache, "tree");
    EXPECT_FALSE(fs::exists(dir.file("cache/tree")));
    EXPECT_TRUE(fs::exists(dir.file("outside/inner/kept.txt")));
}

TEST_F(File, ListsArchiveEntriesByDepth) {
    makeZip("l.zip", "top.txt=1 d1/a.txt=2 d1/d2/b.txt=3 e/");
    auto list = [](int depth) {
        std::vector<std::string> entries;
        file::DirIterator* it = file::openDir(file::stDocuments, "l.zip", depth);
        bool isDir = false;
        String relative;
        while (const char* name = file::readDir(it, &isDir, &relative))
            entries.push_back(std::string(isDir ? "d:" : "f:") + relative.data() + "|" + name);
        file::closeDir(&it);
        return entries;
    };
    EXPECT_EQ(list(0), (std::vector<std::string>{"f:top.txt|top.txt", "d:d1|d1", "d:e|e"}));
    EXPECT_EQ(list(-1), (std::vector<std::string>{"f:top.txt|top.txt", "d:d1|d1", "f:d1/a.txt|a.txt",
                                                  "d:d1/d2|d2", "f:d1/d2/b.txt|b.txt", "d:e|e"}));
    EXPECT_FALSE(file::isZipOpen(file::stDocuments, "l.zip"));
}

TEST_F(File, ContentFingerprintMatchesPythonAndIgnoresEntryOrder) {
    makeZip("x.zip", "b=2 a=1 dir/ dir/c=33");
    makeZip("y.zip", "dir/c=33 a=1 dir/ b=2");
    file::ZipArchive x = file::zipOpen(file::stDocuments, "x.zip");
    file::ZipArchive y = file::zipOpen(file::stDocuments, "y.zip");
    String mx, my;
    ASSERT_TRUE(file::zipGetContentMD5(x, mx));
    ASSERT_TRUE(file::zipGetContentMD5(y, my));
    EXPECT_EQ(std::string(mx.data()) + "\n", oracleOut("md5 " + docs("x.zip")));
    EXPECT_STREQ(mx.data(), my.data());
    file::zipClose(x, false);
    file::zipClose(y, false);

    logs().expectLog("Couldn't get md5 of zip's content, because zip does not exist!");
    EXPECT_FALSE(file::zipGetContentMD5(x, mx));
}

TEST_F(File, ValidationCatchesCorruptAndEmptyEntries) {
    logs().expectLog("validateZip:");
    makeZip("good.zip", "a=alpha b/ c=" + std::string(300000 % 7, 'c') + "gamma");
    EXPECT_TRUE(file::validateZipFile(file::stDocuments, "good.zip"));

    makeZip("stored.zip", "--stored a=alpha b=bravo");
    ASSERT_EQ(oracle::run(zipTool() + " corrupt " + docs("stored.zip") + " b").status, 0);
    EXPECT_FALSE(file::validateZipFile(file::stDocuments, "stored.zip"));
    EXPECT_TRUE(logs().contains("'b'"));

    makeZip("deflated.zip", "a=" + std::string(2000, 'x'));
    ASSERT_EQ(oracle::run(zipTool() + " corrupt " + docs("deflated.zip") + " a").status, 0);
    EXPECT_FALSE(file::validateZipFile(file::stDocuments, "deflated.zip"));

    makeZip("empty.zip", "a=alpha e=");
    logs().clear();
    EXPECT_FALSE(file::validateZipFile(file::stDocuments, "empty.zip"));
    EXPECT_TRUE(logs().contains("validateZip: file has no data! file: 'e'\n"));
}

TEST_F(File, ValidationFailsAnEntryShorterThanItsDeclaredSize) {
    logs().expectLog("validateZip: file has no data! file: 'x'\n");
    makeZip("forged.zip", "--stored a=alpha x=1234567");
    ASSERT_EQ(oracle::run(zipTool() + " forge-size " + docs("forged.zip") + " x 4294967280").status, 0);
    EXPECT_FALSE(file::validateZipFile(file::stDocuments, "forged.zip"));
    EXPECT_TRUE(logs().contains("file: 'x'"));
}

TEST_F(File, WholeEntryReadsAreCapped) {
    logs().expectLog("Couldn't read zip entry 'big', its size 105906176 is above the limit 104857600\n");
    // About 100 KB on disk, 101 MiB inflated.
    ASSERT_EQ(oracle::run(zipTool() + " zeros " + docs("bomb.zip") + " big 101").status, 0);
    EXPECT_EQ(file::readFirstZipEntry(file::stDocuments, "bomb.zip", nullptr), nullptr);
    EXPECT_TRUE(logs().contains("its size 105906176 is above the limit 104857600"));
    file::ZipArchive bomb = file::zipOpen(file::stDocuments, "bomb.zip");
    EXPECT_EQ(load(file::stData, "big", bomb), "<none>");

    makeZip("content.zip", "a.txt=old");
    file::ZipArchive content = file::zipOpen(file::stDocuments, "content.zip");
    logs().expectLog("Couldn't apply zip patch, fail to allocate buffer (105906176) for file 'big'!\n");
    EXPECT_FALSE(file::zipApplyContentPatch(content, bomb));
    file::zipClose(bomb, false);

    // The cap is a setting.
    file::setMaxEntrySize(2);
    logs().expectLog("Couldn't read zip entry 'a.txt', its size 3 is above the limit 2\n");
    EXPECT_EQ(load(file::stData, "a.txt", content), "<none>");
    file::setMaxEntrySize(file::kDefaultMaxEntrySize);
    EXPECT_EQ(load(file::stData, "a.txt", content), "old");
    file::zipClose(content, false);
}

// Run in a child whose address space may grow by 1 GiB at most: a 2 GiB
// buffer for the forged size could not be had there.
TEST_F(File, AForgedDeleteListSizeFailsThePatchWithoutAllocating) {
    logs().expectLog("Couldn't apply zip patch, fail to allocate buffer fo delete.txt file (2147483632)!\n");
    makeZip("content.zip", "a.txt=old b.txt=bee");
    makeZip("patch.zip", "--stored delete.txt=b.txt c.txt=new");
    ASSERT_EQ(oracle::run(zipTool() + " forge-size " + docs("patch.zip") + " delete.txt 2147483632").status,
              0);
    const std::string before = oracle::readFile(docs("content.zip"));
    file::ZipArchive content = file::zipOpen(file::stDocuments, "content.zip");
    file::ZipArchive patch = file::zipOpen(file::stDocuments, "patch.zip");

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        long pages = 0;
        FILE* statm = std::fopen("/proc/self/statm", "r");
        if (!statm || std::fscanf(statm, "%ld", &pages) != 1)
            _exit(3);
        std::fclose(statm);
        const rlim_t limit = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (rlim_t(1) << 30);
        const rlimit rl{limit, limit};
        if (setrlimit(RLIMIT_AS, &rl) != 0)
            _exit(3);
        _exit(file::zipApplyContentPatch(content, patch) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // And here, where the log is seen: the patch fails and nothing changes.
    EXPECT_FALSE(file::zipApplyContentPatch(content, patch));
    EXPECT_TRUE(logs().contains("fail to allocate buffer fo delete.txt file (2147483632)!"));
    EXPECT_EQ(load(file::stData, "b.txt", content), "bee");
    file::zipClose(patch, false);
    ASSERT_TRUE(file::zipClose(content, true));
    EXPECT_EQ(oracle::readFile(docs("content.zip")), before);
}

TEST_F(File, PatchAddsReplacesAndDeletes) {
    logs().expectLog("because file does not exist!");
    makeZip("content.zip", "a.txt=old b.txt=bee c.txt=sea");
    makeZip("patch.zip", "delete.txt=b.txt\\nmissing.txt\\n A.TXT=new d.txt=dee");
    file::ZipArchive content = file::zipOpen(file::stDocuments, "content.zip");
    file::ZipArchive patch = file::zipOpen(file::stDocuments, "patch.zip");
    ASSERT_TRUE(file::zipApplyContentPatch(content, patch));
    file::zipClose(patch, false);
    ASSERT_TRUE(file::zipClose(content, true));
    // Missing names, the empty last line included, are only reported.
    EXPECT_TRUE(logs().contains("Couldn't remove file with name 'missing.txt'"));
    EXPECT_TRUE(logs().contains("Couldn't remove file with name ''"));

    EXPECT_EQ(oracleOut("names " + docs("content.zip")), "a.txt\nc.txt\nd.txt\nok\n");
    EXPECT_EQ(oracleOut("read " + docs("content.zip") + " a.txt"), "new");
}

TEST_F(File, AFailingPatchLeavesTheArchiveUnchanged) {
    logs().expectLog("Couldn't move data to zip archive, param is invalid!");
    makeZip("content.zip", "a.txt=old b.txt=bee");
    makeZip("patch.zip", "delete.txt=b.txt c.txt=new-entry empty.txt=");
    const std::string before = oracle::readFile(docs("content.zip"));
    file::ZipArchive content = file::zipOpen(file::stDocuments, "content.zip");
    file::ZipArchive patch = file::zipOpen(file::stDocuments, "patch.zip");
    EXPECT_FALSE(file::zipApplyContentPatch(content, patch));
    EXPECT_EQ(load(file::stData, "b.txt", content), "bee");
    EXPECT_EQ(load(file::stData, "c.txt", content), "<none>");
    file::zipClose(patch, false);
    ASSERT_TRUE(file::zipClose(content, true));
    EXPECT_EQ(oracle::readFile(docs("content.zip")), before);

    logs().expectLog("Are you stupid?! :)");
    file::ZipArchive again = file::zipOpen(file::stDocuments, "content.zip");
    EXPECT_FALSE(file::zipApplyContentPatch(again, again));
    file::zipClose(again, false);
}

TEST_F(File, AddAndRemoveEntriesAreWrittenOnSave) {
    makeZip("z.zip", "Keep.txt=k drop.txt=d");
    file::ZipArchive z = file::zipOpen(file::stDocuments, "z.zip");
    ASSERT_TRUE(file::zipAddFile(z, "keep.txt", const_cast<char*>("replaced"), 8, false));
    ASSERT_TRUE(file::zipAddFile(z, "new.txt", const_cast<char*>("n"), 1, false));
    ASSERT_TRUE(file::zipRemoveFile(z, "DROP.TXT"));
    ASSERT_TRUE(file::zipClose(z, true));
    EXPECT_EQ(oracleOut("names " + docs("z.zip")), "Keep.txt\nnew.txt\nok\n");
    EXPECT_EQ(oracleOut("read " + docs("z.zip") + " Keep.txt"), "replaced");

    // Closing without save drops what was not written.
    z = file::zipOpen(file::stDocuments, "z.zip");
    ASSERT_TRUE(file::zipAddFile(z, "later.txt", const_cast<char*>("l"), 1, false));
    ASSERT_TRUE(file::zipClose(z, false));
    EXPECT_EQ(oracleOut("names " + docs("z.zip")), "Keep.txt\nnew.txt\nok\n");
}

TEST_F(File, ReadFirstEntrySkipsDirectories) {
    makeZip("f.zip", "dir/ dir/first.txt=first second.txt=second");
    unsigned size = 0;
    void* data = file::readFirstZipEntry(file::stDocuments, "f.zip", &size);
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(static_cast<const char*>(data), size), "first");
    tolmar_free(data);
    EXPECT_FALSE(file::isZipOpen(file::stDocuments, "f.zip"));
}

TEST_F(File, StreamsReadSeekAndAreLimited) {
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += static_cast<char>('a' + i % 26);
    makeZip("s.zip", "big.txt=" + text);
    oracle::writeFile(dir.file("data/plain.txt"), text);
    file::ZipArchive s = file::zipOpen(file::stDocuments, "s.zip");

    for (const char* path : {"big.txt", "plain.txt"}) {
        int size = 0;
        const int id = file::streamOpen(file::stData, path, &size);
        ASSERT_GT(id, 0) << path;
        EXPECT_EQ(size, 20000);
        char buffer[10];
        ASSERT_TRUE(file::streamSetPosition(id, 15000));
        ASSERT_EQ(file::streamRead(id, buffer, 10), 10);
        EXPECT_EQ(std::string(buffer, 10), text.substr(15000, 10)) << path;
        // Backwards: an archive entry is opened again and read forward.
        ASSERT_TRUE(file::streamSetPosition(id, 26));
        ASSERT_EQ(file::streamRead(id, buffer, 10), 10);
        EXPECT_EQ(std::string(buffer, 10), text.substr(26, 10)) << path;
        ASSERT_TRUE(file::streamSetPosition(id, 999999)); // clamped to the end
        EXPECT_EQ(file::streamRead(id, buffer, 10), 0);
        EXPECT_TRUE(file::streamClose(id));
    }

    logs().expectLog("limit reached (32)");
    logs().expectLog("stream does not exists!");
    std::vector<int> ids;
    for (unsigned i = 0; i < file::kMaxStreams; ++i)
        ids.push_back(file::streamOpen(file::stData, "plain.txt", nullptr));
    EXPECT_EQ(file::streamOpen(file::stData, "plain.txt", nullptr), 0);
    for (size_t i = 1; i < ids.size(); ++i)
        EXPECT_GT(ids[i], ids[i - 1]);
    const int last = ids.back();
    for (int id : ids)
        EXPECT_TRUE(file::streamClose(id));
    const int next = file::streamOpen(file::stData, "plain.txt", nullptr);
    EXPECT_GT(next, last); // never reused
    file::streamClose(next);
    EXPECT_EQ(file::streamRead(12345, nullptr, 1), -1);
    EXPECT_FALSE(file::streamClose(12345));
    file::zipClose(s, false);
}

TEST_F(File, ShutdownClosesWhatIsLeftOpen) {
    logs().expectLog("_.streams.empty()");
    oracle::writeFile(dir.file("data/x.txt"), "x");
    EXPECT_GT(file::streamOpen(file::stData, "x.txt", nullptr), 0);
    makeZip("keep.zip", "a=1");
    file::ZipArchive z = file::zipOpen(file::stDocuments, "keep.zip");
    ASSERT_TRUE(file::zipAddFile(z, "b", const_cast<char*>("2"), 1, false));
    file::shutdown(); // closes the archive with its changes written
    file::init();
    file::setStorageRoot(file::stDocuments, dir.file("docs").c_str());
    EXPECT_EQ(oracleOut("names " + docs("keep.zip")), "a\nb\nok\n");
}

} // namespace
