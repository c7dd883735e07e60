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

// The link-layer address of an Ethernet-type interface, if it has one.
std::optional<HardwareAddress> linkLayerAddress(const std::string& interfaceName);

Sha1Digest sha1(const void* data, size_t size);

namespace testing {
void setMachineId(std::optional<std::string> id);
void setPhysicalMemoryBytes(std::optional<uint64_t> bytes);
// Scripts one interface; a scripted name hides the host's real interfaces.
void setLinkLayerAddress(const std::string& interfaceName, std::optional<HardwareAddress> address);
void reset();
} // namespace testing

} // namespace device
