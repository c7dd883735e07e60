// The texture cache directory "texcache/<version>" of the persistent storage:
// clearing every cached version, naming a texture's cache file and removing it.
// Main thread (it touches the file system directly).
#pragma once

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/tools/TolmarString.h"

namespace texcache {

constexpr const char* kRoot = "texcache";
constexpr const char* kVersionDir = "texcache/2.12.72";

void init();
void shutdown();
// Removes "texcache" with every version below it, when it is there.
void clear();
// The cache file of a texture, relative to the persistent storage:
// "texcache/2.12.72/<Storage>.<path with '/' as '.'>".
void getCachePath(file::StorageType storage, const char* path, String& out);
// Removes the texture's cache file when it exists.
void remove(file::StorageType storage, const char* path);

} // namespace texcache
