#include "TolmarEngine/native/core/arc4random.h"

#include "TolmarEngine/native/core/prerequisites.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

#include <pthread.h>
#include <sys/random.h>

namespace platform {

namespace chacha20 {
namespace {

constexpr uint32_t rotl(uint32_t v, int n) {
    return (v << n) | (v >> (32 - n));
}

// Always inlined, so each round's words sit at constant places: the sanitized
// builds then neither call it nor check each access, and every number a
// config's parse creates draws from here.
[[gnu::always_inline]] inline void quarterRound(uint32_t& a, uint32_t& b, uint32_t& c, uint32_t& d) {
    a += b;
    d = rotl(d ^ a, 16);
    c += d;
    b = rotl(b ^ c, 12);
    a += b;
    d = rotl(d ^ a, 8);
    c += d;
    b = rotl(b ^ c, 7);
}

} // namespace

void block(const uint32_t key[8], uint32_t counter, const uint32_t nonce[3], uint32_t out[16]) {
    // "expand 32-byte k"
    const uint32_t input[16] = {0x61707865, 0x3320646e, 0x79622d32, 0x6b206574, key[0],   key[1],
                                key[2],     key[3],     key[4],     key[5],     key[6],   key[7],
                                counter,    nonce[0],   nonce[1],   nonce[2]};
    uint32_t x[16];
    std::memcpy(x, input, sizeof x);
    for (int round = 0; round < 10; ++round) {
        quarterRound(x[0], x[4], x[8], x[12]);
        quarterRound(x[1], x[5], x[9], x[13]);
        quarterRound(x[2], x[6], x[10], x[14]);
        quarterRound(x[3], x[7], x[11], x[15]);
        quarterRound(x[0], x[5], x[10], x[15]);
        quarterRound(x[1], x[6], x[11], x[12]);
        quarterRound(x[2], x[7], x[8], x[13]);
        quarterRound(x[3], x[4], x[9], x[14]);
    }
    for (int i = 0; i < 16; ++i)
        out[i] = x[i] + input[i];
}

} // namespace chacha20

namespace {

// Blocks made per refill. The first eight words of each refill become the
// next key and are never handed out, so a copied state cannot replay what
// was drawn before.
constexpr int kBlocks = 16;
constexpr int kWords = kBlocks * 16;
constexpr int kKeyWords = 8;

// Counts forks; a thread whose state was keyed under another count keys
// anew, since a forked child starts with a copy of its parent's state.
std::atomic<uint64_t> gForks{0};

void onForkChild() {
    gForks.fetch_add(1, std::memory_order_relaxed);
}

void kernelBytes(void* out, size_t size) {
    auto* bytes = static_cast<uint8_t*>(out);
    size_t got = 0;
    while (got < size) {
        const ssize_t n = getrandom(bytes + got, size - got, 0);
        if (n > 0)
            got += static_cast<size_t>(n);
        else
            TOLMAR_ASSERT_MSG(errno == EINTR, "getrandom failed: %s", std::strerror(errno));
    }
}

struct Generator {
    uint32_t key[kKeyWords] = {};
    uint32_t words[kWords] = {};
    int next = kWords;
    uint64_t forks = 0;
    bool keyed = false;

    uint32_t draw() {
        const uint64_t forksNow = gForks.load(std::memory_order_relaxed);
        if (!keyed || forks != forksNow) {
            static std::once_flag atfork;
            std::call_once(atfork, [] { pthread_atfork(nullptr, nullptr, onForkChild); });
            kernelBytes(key, sizeof key);
            forks = forksNow;
            keyed = true;
            next = kWords;
        }
        if (next == kWords)
            refill();
        const uint32_t value = words[next];
        words[next++] = 0;
        return value;
    }

    void refill() {
        static constexpr uint32_t kNonce[3] = {0, 0, 0};
        for (int b = 0; b < kBlocks; ++b)
            chacha20::block(key, uint32_t(b), kNonce, words + b * 16);
        std::memcpy(key, words, sizeof key);
        std::memset(words, 0, sizeof key);
        next = kKeyWords;
    }
};

} // namespace

uint32_t arc4random() {
    thread_local Generator generator;
    return generator.draw();
}

} // namespace platform
