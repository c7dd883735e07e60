// Facts of the machine the process runs on: machine id, physical memory, free
// space of a file system, hardware addresses of network interfaces, and SHA-1.
// Any thread; tests override the facts through device::testing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace device {

using HardwareAddress = std::array<uint8_t, 6>;
using Sha1Digest = std::array<uint8_t, 20>;

// The hardware machine identifier (uname's machine field).
std::string machineId();
uint64_t physicalMemoryBytes();

struct FreeSpace {
    bool ok = false;
    uint64_t bytes = 0;
    std::string errorDomain; // set when !ok
    long errorCode = 0;
};
// Free bytes available to the process on the file system that holds `path`.
FreeSpace freeSpace(const std::string& path);

// The link-layer address of an Ethernet-type interface: `listed` false when
// the interfaces could not be listed at all, `address` empty when the named
// one has none.
struct LinkLayerAddress {
    bool listed = false;
    std::optional<HardwareAddress> address;
};
LinkLayerAddress linkLayerAddress(const std::string& interfaceName);

Sha1Digest sha1(const void* data, size_t size);

namespace testing {
void setMachineId(std::optional<std::string> id);
void setPhysicalMemoryBytes(std::optional<uint64_t> bytes);
// Scripts one interface; a scripted name hides the host's real interfaces.
void setLinkLayerAddress(const std::string& interfaceName, std::optional<HardwareAddress> address);
// The interfaces cannot be listed, as when the system refuses the listing.
void setInterfacesUnlisted(bool unlisted);
void reset();
} // namespace testing

} // namespace device
