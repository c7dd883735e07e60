// Content archives on the applier's path: validating every entry's CRC,
// merging a patch into a copy and renaming it over the archive, and the
// content hash, over a generated archive of mixed stored and deflated entries
// and a patch a tenth its size with 100 "delete.txt" lines. Validation is set
// against a raw pass of zlib's crc32 over the same entries read by libzip
// ("vs_raw_crc" is the raw pass's time over validation's).
// ZIP_BENCH_MB sets the archive size (8 MiB unless set, 1 in the smoke run; 200 for the figures),
// with ten entries per MiB.
#include "TolmarEngine/native/common/content_archive.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "bench/support/smoke_size.h"

#include <benchmark/benchmark.h>
#include <zip.h>
#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace content_archive_bench {
namespace {

constexpr const char* kGenerator = R"PY(
import os, random, sys, zipfile
path, patch, megabytes = sys.argv[1], sys.argv[2], int(sys.argv[3])
count = megabytes * 10
size = megabytes * 1024 * 1024 // count
rng = random.Random(1)
words = [b"alpha", b"bravo", b"charlie", b"delta", b"echo", b"foxtrot"]
def body(i):
    if i % 2:
        return rng.randbytes(size)
    return b" ".join(rng.choice(words) for _ in range(size // 6))[:size]
with zipfile.ZipFile(path, "w") as z:
    for i in range(count):
        z.writestr("e%05d" % i, body(i), zipfile.ZIP_STORED if i % 2 else zipfile.ZIP_DEFLATED)
with zipfile.ZipFile(patch, "w") as z:
    z.writestr("delete.txt", "\n".join("e%05d" % i for i in range(0, count, max(1, count // 100))))
    for i in range(count // 10):
        z.writestr("p%05d" % i, body(i), zipfile.ZIP_STORED if i % 2 else zipfile.ZIP_DEFLATED)
)PY";

struct Files {
    std::string root;
    Files() {
        char pattern[] = "/tmp/content_archive_bench_XXXXXX";
        root = mkdtemp(pattern);
        std::ofstream(root + "/gen.py") << kGenerator;
        const char* mb = std::getenv("ZIP_BENCH_MB");
        const std::string command = "/usr/bin/python3 " + root + "/gen.py " + root + "/pristine.zip " + root +
                                    "/pristine.patch " + (mb ? mb : bench_support::bySmoke("8", "1"));
        if (std::system(command.c_str()) != 0)
            root.clear();
        std::filesystem::create_directories(root + "/downloadable_content");
        file::init();
        file::setStorageRoot(file::stPersistentStorage, root.c_str());
        reset();
    }
    ~Files() {
        file::shutdown();
        std::filesystem::remove_all(root);
    }
    // The archive and the downloaded patch as before an installation.
    void reset() const {
        const auto overwrite = std::filesystem::copy_options::overwrite_existing;
        std::filesystem::copy_file(root + "/pristine.zip", root + "/downloadable_content/pack.zip",
                                   overwrite);
        std::filesystem::copy_file(root + "/pristine.patch", root + "/pack_p1", overwrite);
    }
    uint64_t archiveBytes() const { return std::filesystem::file_size(root + "/pristine.zip"); }
};

const Files& files() {
    static const Files instance;
    return instance;
}

double gRawCrcSeconds = 0;

void BM_RawCrc32(benchmark::State& state) {
    const std::string path = files().root + "/pristine.zip";
    std::vector<uint8_t> chunk(128 * 1024);
    double seconds = 0;
    int runs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        int error = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
        const zip_int64_t count = archive ? zip_get_num_entries(archive, 0) : 0;
        bool valid = archive != nullptr;
        for (zip_int64_t i = 0; i < count; ++i) {
            zip_stat_t stat;
            zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
            zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
            uLong crc = crc32(0, nullptr, 0);
            zip_int64_t read = 0;
            while (entry && (read = zip_fread(entry, chunk.data(), chunk.size())) > 0)
                crc = crc32(crc, chunk.data(), static_cast<uInt>(read));
            if (entry)
                zip_fclose(entry);
            valid = valid && crc == stat.crc;
        }
        if (archive)
            zip_discard(archive);
        if (!valid)
            state.SkipWithError("the archive does not check");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++runs;
    }
    gRawCrcSeconds = seconds / runs;
    state.SetBytesProcessed(static_cast<int64_t>(files().archiveBytes()) * runs);
}

void BM_ValidateZip(benchmark::State& state) {
    const std::string path = files().root + "/pristine.zip";
    double seconds = 0;
    int runs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!file::validateZipFile(file::stNone, path.c_str()))
            state.SkipWithError("validation failed");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++runs;
    }
    if (gRawCrcSeconds > 0)
        state.counters["vs_raw_crc"] = gRawCrcSeconds / (seconds / runs);
    state.SetBytesProcessed(static_cast<int64_t>(files().archiveBytes()) * runs);
}

void BM_ApplyPatch(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        files().reset();
        state.ResumeTiming();
        if (!content_archive::applyPatch("pack_p1", "downloadable_content/pack.zip"))
            state.SkipWithError("the patch did not apply");
    }
    state.SetBytesProcessed(static_cast<int64_t>(files().archiveBytes()) * state.iterations());
}

void BM_ContentHash(benchmark::State& state) {
    files().reset();
    for (auto _ : state) {
        file::ZipArchive archive = file::zipOpen(file::stPersistentStorage, "downloadable_content/pack.zip");
        String hash;
        if (!archive || !file::zipGetContentMD5(archive, hash))
            state.SkipWithError("no hash");
        file::zipClose(archive, false);
    }
}

} // namespace

BENCHMARK(BM_RawCrc32)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ValidateZip)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ApplyPatch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ContentHash)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace content_archive_bench
