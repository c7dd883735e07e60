#include "platform/device/device.h"

#include <cerrno>
#include <cstring>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <map>
#include <mutex>
#include <net/if_arp.h>
#include <sys/socket.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace device {
namespace {

struct Overrides {
    std::mutex mutex;
    std::optional<std::string> machineId;
    std::optional<uint64_t> physicalMemory;
    std::map<std::string, std::optional<HardwareAddress>> interfaces;
    bool interfacesUnlisted = false;
};

Overrides& overrides() {
    static Overrides o;
    return o;
}

LinkLayerAddress systemLinkLayerAddress(const std::string& name) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return {};
    std::optional<HardwareAddress> found;
    for (ifaddrs* it = list; it && !found; it = it->ifa_next) {
        if (!it->ifa_addr || it->ifa_addr->sa_family != AF_PACKET || name != it->ifa_name)
            continue;
        const auto* ll = reinterpret_cast<const sockaddr_ll*>(it->ifa_addr);
        if (ll->sll_hatype != ARPHRD_ETHER || ll->sll_halen != 6)
            continue;
        HardwareAddress address{};
        std::memcpy(address.data(), ll->sll_addr, address.size());
        found = address;
    }
    freeifaddrs(list);
    return {true, found};
}

uint32_t rotl(uint32_t v, int n) {
    return (v << n) | (v >> (32 - n));
}

void sha1Block(uint32_t h[5], const uint8_t* block) {
    uint32_t w[80];
    for (int i = 0; i < 16; ++i)
        w[i] = uint32_t(block[i * 4]) << 24 | uint32_t(block[i * 4 + 1]) << 16 |
               uint32_t(block[i * 4 + 2]) << 8 | uint32_t(block[i * 4 + 3]);
    for (int i = 16; i < 80; ++i)
        w[i] = rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    for (int i = 0; i < 80; ++i) {
        uint32_t f, k;
        if (i < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999;
        } else if (i < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1;
        } else if (i < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDC;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6;
        }
        const uint32_t t = rotl(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = rotl(b, 30);
        b = a;
        a = t;
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
}

} // namespace

std::string machineId() {
    {
        std::lock_guard lock(overrides().mutex);
        if (overrides().machineId)
            return *overrides().machineId;
    }
    utsname info{};
    if (uname(&info) != 0)
        return {};
    return info.machine;
}

uint64_t physicalMemoryBytes() {
    {
        std::lock_guard lock(overrides().mutex);
        if (overrides().physicalMemory)
            return *overrides().physicalMemory;
    }
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}

FreeSpace freeSpace(const std::string& path) {
    struct statvfs info {};
    FreeSpace result;
    if (statvfs(path.c_str(), &info) != 0) {
        result.errorDomain = "posix";
        result.errorCode = errno;
        return result;
    }
    result.ok = true;
    result.bytes = static_cast<uint64_t>(info.f_bavail) * static_cast<uint64_t>(info.f_frsize);
    return result;
}

LinkLayerAddress linkLayerAddress(const std::string& interfaceName) {
    {
        std::lock_guard lock(overrides().mutex);
        if (overrides().interfacesUnlisted)
            return {};
        if (!overrides().interfaces.empty()) {
            auto it = overrides().interfaces.find(interfaceName);
            return {true, it == overrides().interfaces.end() ? std::nullopt : it->second};
        }
    }
    return systemLinkLayerAddress(interfaceName);
}

Sha1Digest sha1(const void* data, size_t size) {
    uint32_t h[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t offset = 0;
    for (; size - offset >= 64; offset += 64)
        sha1Block(h, bytes + offset);

    uint8_t tail[128] = {};
    const size_t rest = size - offset;
    if (rest)
        std::memcpy(tail, bytes + offset, rest);
    tail[rest] = 0x80;
    const size_t tailSize = rest < 56 ? 64 : 128;
    const uint64_t bits = static_cast<uint64_t>(size) * 8;
    for (int i = 0; i < 8; ++i)
        tail[tailSize - 1 - i] = static_cast<uint8_t>(bits >> (8 * i));
    for (size_t at = 0; at < tailSize; at += 64)
        sha1Block(h, tail + at);

    Sha1Digest digest{};
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j)
            digest[i * 4 + j] = static_cast<uint8_t>(h[i] >> (24 - 8 * j));
    return digest;
}

namespace testing {

void setMachineId(std::optional<std::string> id) {
    std::lock_guard lock(overrides().mutex);
    overrides().machineId = std::move(id);
}

void setPhysicalMemoryBytes(std::optional<uint64_t> bytes) {
    std::lock_guard lock(overrides().mutex);
    overrides().physicalMemory = bytes;
}

void setLinkLayerAddress(const std::string& interfaceName, std::optional<HardwareAddress> address) {
    std::lock_guard lock(overrides().mutex);
    overrides().interfaces[interfaceName] = address;
}

void setInterfacesUnlisted(bool unlisted) {
    std::lock_guard lock(overrides().mutex);
    overrides().interfacesUnlisted = unlisted;
}

void reset() {
    std::lock_guard lock(overrides().mutex);
    overrides().interfacesUnlisted = false;
    overrides().machineId.reset();
    overrides().physicalMemory.reset();
    overrides().interfaces.clear();
}

} // namespace testing
} // namespace device
