// Helpers the engine and the game share: unique names, MD5 and CRC-32 of memory
// blocks, file-name and path helpers, property lists from and to storages, and
// conversion between property lists and JSON text.
// Any thread may call these. Returned trees are new: the caller destroys them
// with plist::destroyElement.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/tools/TolmarString.h"

#include <cstddef>
#include <cstdint>

namespace file {
enum StorageType : int;
} // namespace file

namespace tools {

// ---- Names and digests

// "<prefix><n>", or "_noname_<n>" without a prefix; n counts from 1 across threads.
String makeUniqueName(const char* prefix);
// 32 lower-case hex digits into `out`; returns its text.
const char* md5Hex(const void* bytes, size_t length, String& out);
// CRC-32 of IEEE 802.3, the value zlib's crc32 gives.
uint32_t crc32(const void* bytes, size_t length);
// Continues a CRC-32 over the next piece of a stream (start with 0).
uint32_t crc32Update(uint32_t crc, const void* bytes, size_t length);
const char* getPlatformName();

// ---- Paths and file names

// Points at the name's last '.' (one in the first place does not count), or at
// the name's start when there is none.
const char* getFileExtension(const char* fileName);
// Directory (before the last '/'), name, and extension (from the name's last
// '.', dot included, when that is not the name's first character); the name
// keeps its extension only when asked.
void splitPath(const char* path, String* dir, String* name, String* ext, bool keepExtension);
// Cuts the file name's extension.
void removeExtension(String& path);
// Forward slashes, no doubled '/', one trailing and then one leading '/' removed.
void normalizePath(String& path, bool lowerCase);

// ---- Property lists

plist::Element* loadPlist(const char* path, file::StorageType storage);
bool savePlistToFile(const char* path, file::StorageType storage, const plist::Element* element, bool binary);
plist::Element* clonePlist(const plist::Element* element, const char* name, plist::Allocator* allocator);
// The root must be a dictionary or an array.
String plistToJson(const plist::Element* root);
// Always a dictionary: the members of the JSON root object, or empty.
plist::Element* jsonToPlist(const String& text);

} // namespace tools
