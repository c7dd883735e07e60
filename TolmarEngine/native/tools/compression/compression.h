// Memory-to-memory deflate and inflate in the zlib or gzip wrapping, and the
// engine's ZVKA archive (a small header over a scrambled gzip stream).
// Any thread may call these. Every returned block is a new tolmar_malloc block
// the caller frees with tolmar_free.
#pragma once

namespace compression {
// Largest uncompressed size a ZVKA archive holds, and the most any inflation
// without a known size may produce.
constexpr unsigned kMaxUncompressedSize = 100u * 1024u * 1024u;
constexpr unsigned kZvkaHeaderSize = 16;

// The ZVKA payload obfuscation (not encryption: it hides nothing from anyone
// who reads this code). Position-dependent and keyless; exposed for tests.
void zvkaScramble(unsigned char* data, unsigned size);
void zvkaUnscramble(unsigned char* data, unsigned size);
} // namespace compression

// Null for null or empty input and on any zlib failure (logged).
void* zip_compress(const void* data, unsigned size, unsigned* sizeOut, bool gzip);

// `sizeInOut`, when it holds a non-zero value, is the expected output size and
// the most that may be produced; otherwise the output is capped at
// compression::kMaxUncompressedSize. Only a complete stream succeeds; the size
// out gets the produced length.
void* zip_decompress(const void* data, unsigned size, unsigned* sizeInOut, bool gzip);
// Without a known size, the output capped at `maxSize` (itself capped at
// compression::kMaxUncompressedSize): a longer stream fails as soon as it
// passes the cap, so a small bomb never inflates far.
void* zip_decompress_at_most(const void* data, unsigned size, unsigned maxSize, unsigned* sizeOut, bool gzip);

void* zvka_compress(const void* data, unsigned size, unsigned* sizeOut);
// The archive is left as it was; the result holds exactly the header's size.
void* zvka_decompress(const void* data, unsigned size, unsigned* sizeOut);
