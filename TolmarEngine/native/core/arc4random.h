// The platform's random generator: 32-bit values from a ChaCha20 keystream
// kept in user space, keyed per thread from the kernel on first use and keyed
// anew in a forked child. Any thread; nothing to seed, nothing to own.
#pragma once

#include <cstdint>

namespace platform {

uint32_t arc4random();

namespace chacha20 {

// The block function: 16 words of keystream for a key, a block counter and
// a nonce, all as little-endian words.
void block(const uint32_t key[8], uint32_t counter, const uint32_t nonce[3], uint32_t out[16]);

} // namespace chacha20

} // namespace platform
