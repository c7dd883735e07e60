// zlib wrappers and ZVKA against raw zlib (compress2 / uncompress) on the same
// 8 MiB of config-like text: the wrappers' own cost is the output growth and
// the 64 KiB chunk loop, plus the scrambling for ZVKA.
#include "TolmarEngine/native/tools/compression/compression.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "bench/support/smoke_size.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <string>
#include <utility>
#include <vector>

namespace compression_bench {
namespace {

// Blocks are kept alive through a read-only DoNotOptimize: GCC's read-write
// form may hand back a different pointer under the sanitizers, which then
// frees the wrong address or leaks the block.

const std::string& input() {
    static const std::string data = [] {
        const size_t size = bench_support::bySmoke<size_t>(8u * 1024 * 1024, 256u * 1024);
        std::string text;
        for (int i = 0; text.size() < size; ++i)
            text += "\t<key>unit_" + std::to_string(i) + "</key>\n\t<integer>" +
                    std::to_string(i * 7919 % 100003) + "</integer>\n";
        return text;
    }();
    return data;
}

void BM_ZlibCompress(benchmark::State& state) {
    for (auto _ : state) {
        unsigned size = 0;
        void* out = zip_compress(input().data(), static_cast<unsigned>(input().size()), &size, false);
        benchmark::DoNotOptimize(std::as_const(out));
        tolmar_free(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input().size()));
}

void BM_ZlibCompressPeerRaw(benchmark::State& state) {
    std::vector<Bytef> out(compressBound(static_cast<uLong>(input().size())));
    for (auto _ : state) {
        uLongf size = static_cast<uLongf>(out.size());
        compress2(out.data(), &size, reinterpret_cast<const Bytef*>(input().data()),
                  static_cast<uLong>(input().size()), Z_DEFAULT_COMPRESSION);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input().size()));
}

std::string packed() {
    unsigned size = 0;
    void* out = zip_compress(input().data(), static_cast<unsigned>(input().size()), &size, false);
    std::string bytes(static_cast<const char*>(out), size);
    tolmar_free(out);
    return bytes;
}

// Callers that know the size (archives, ZVKA) pass it; the peer knows it too.
void BM_ZlibDecompress(benchmark::State& state) {
    const std::string z = packed();
    for (auto _ : state) {
        unsigned size = static_cast<unsigned>(input().size());
        void* out = zip_decompress(z.data(), static_cast<unsigned>(z.size()), &size, false);
        benchmark::DoNotOptimize(std::as_const(out));
        tolmar_free(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input().size()));
}

void BM_ZlibDecompressUnknownSize(benchmark::State& state) {
    const std::string z = packed();
    for (auto _ : state) {
        unsigned size = 0;
        void* out = zip_decompress(z.data(), static_cast<unsigned>(z.size()), &size, false);
        benchmark::DoNotOptimize(std::as_const(out));
        tolmar_free(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input().size()));
}

void BM_ZlibDecompressPeerRaw(benchmark::State& state) {
    const std::string z = packed();
    std::vector<Bytef> out(input().size());
    for (auto _ : state) {
        uLongf size = static_cast<uLongf>(out.size());
        uncompress(out.data(), &size, reinterpret_cast<const Bytef*>(z.data()), static_cast<uLong>(z.size()));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input().size()));
}

void BM_ZvkaDecompress(benchmark::State& state) {
    unsigned size = 0;
    void* archive = zvka_compress(input().data(), static_cast<unsigned>(input().size()), &size);
    for (auto _ : state) {
        unsigned produced = 0;
        void* out = zvka_decompress(archive, size, &produced);
        benchmark::DoNotOptimize(std::as_const(out));
        tolmar_free(out);
    }
    tolmar_free(archive);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input().size()));
}

BENCHMARK(BM_ZlibCompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibCompressPeerRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibDecompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibDecompressUnknownSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibDecompressPeerRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZvkaDecompress)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace compression_bench
