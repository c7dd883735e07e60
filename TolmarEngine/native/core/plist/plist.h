// Property-list encodings: the engine's compact binary form (magic "QTV3_PBH")
// and the XML property-list form, read into and written from element trees.
// Any thread may call these (each element is read and written under the plist
// lock). Loaded trees and saved buffers belong to the caller.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"

namespace plist {

constexpr char kBinaryMagic[8] = {'Q', 'T', 'V', '3', '_', 'P', 'B', 'H'};
constexpr unsigned kBinaryHeaderSize = 12;
// Containers nested deeper than this fail a load.
constexpr unsigned kMaxDepth = 512;

// What one load may build, far above any real list: the number of elements
// (the tree's memory and the parse time follow it), and the block that a
// binary list's allocation hint may reserve up front.
struct Limits {
    unsigned maxElements = 1u << 20;
    unsigned maxAllocatorHint = 64u * 1024u * 1024u;
};
const Limits& limits();
void setLimits(const Limits& limits);

// True for data that starts with the binary magic or holds "<plist".
bool isPlistData(const void* data, unsigned size);

// Reads a whole tree, binary or XML; null on any malformed input (never a
// partial tree), which is the data's fault: logged at warning level, never
// reported as a check. The data stays the caller's. With no allocator given,
// one is made for the tree and lives as long as its elements.
Element* loadFromMemory(const void* data, unsigned size, Allocator* allocator = nullptr, bool masked = false);
// Reads what it can of data that may be damaged: every element read whole
// before the first fault, each container with the children read before it.
// `damaged` says whether anything was left out, or the data is no property
// list at all (then null).
Element* loadWhatReads(const void* data, unsigned size, bool& damaged);

// A new tolmar_malloc block holding the encoding (XML ends with one zero byte,
// counted in the size); the caller frees it with tolmar_free.
void* saveToMemory(const Element* root, bool binary, unsigned* size);

// One element with its subtree at `pos`, named when it is a dictionary child.
Element* parseElement(const uint8_t* data, unsigned& pos, unsigned size, bool binary, bool named,
                      Allocator* allocator, bool masked);
// One element without its name part; a null buffer only counts.
unsigned writeElement(const Element* element, uint8_t* buffer, bool binary, unsigned indent);

} // namespace plist
