// MD5 digests (RFC 1321) of memory blocks, fed in pieces: request signatures,
// saved-file checks and archive fingerprints build on it.
// Any thread may call these on a context it owns.
#pragma once

#include <cstddef>
#include <cstdint>

struct MD5Context {
    uint32_t bits[2]; // message length in bits, low half first
    uint32_t state[4];
    uint8_t buffer[64];
};

void md5Init(MD5Context* context);
void md5Update(MD5Context* context, const void* data, size_t length);
void md5Final(MD5Context* context, uint8_t digest[16]);
