// The property-list element model: typed elements (bool, numbers, data, text,
// arrays, sorted dictionaries) whose names and payloads come from a shared block
// allocator, the value handle `plist::Elem` through which code reads and builds
// trees, and the `plist::Serializable` helpers. A tree belongs to one thread at a
// time; whoever creates a root owns it and frees it with plist::destroyElement.
#pragma once

#include "TolmarEngine/native/tools/RefCount.h"
#include "TolmarEngine/native/tools/TolmarString.h"

#include <cstdint>
#include <new>
#include <string_view>

namespace plist {

// Numbered as stored in files.
enum ElemType : unsigned {
    tBool = 0,
    tInt = 1,
    tFloat = 2,
    tData = 3,
    tString = 4,
    tArray = 5,
    tDict = 6,
    tInt64 = 7,
    tNum = 8, // the number of types; also the type of an invalid handle
};

// Debug switches: when on, the handle's accessors report misuse.
extern bool gTypeValidation;
extern bool gCheckForConsistancy;

constexpr unsigned kMaxNameLength = 255;

// One block from which element names and payloads are carved; nothing carved is
// freed on its own. Counted: each element holds a reference, the creator holds
// the first one.
class Allocator : public RefCount {
public:
    explicit Allocator(unsigned size);
    ~Allocator() override;

    // Null for size 0 or when the block is full; sizes are rounded up to 8.
    void* alloc(unsigned size);
    void reset() { mUsed = 0; }
    bool owns(const void* ptr) const;
    unsigned getCapacity() const { return mCapacity; }
    unsigned getUsed() const { return mUsed; }

    // Room for one element object read from a file, from chunks apart from
    // the block that live as long as the allocator: a parse then costs no
    // heap call per element. Null when no chunk can be had.
    void* carveElement(unsigned size);

private:
    uint8_t* mBlock = nullptr;
    unsigned mCapacity = 0;
    unsigned mUsed = 0;
    // The chunks, each linked to the one made before it.
    uint8_t* mChunk = nullptr;
    uint8_t* mChunkEnd = nullptr;
    unsigned mChunkLeft = 0;
    unsigned mNextChunkSize = 64;
};

class Element {
public:
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // The value part in one encoding (the element's type byte or tags are the
    // caller's, see plist.h). With a null buffer only counts the bytes.
    virtual unsigned writeValue(uint8_t* buffer, bool binary, unsigned indent) const = 0;
    // Reads the value part at `pos` and moves `pos` past it; false on malformed input.
    virtual bool readValue(const uint8_t* buffer, unsigned& pos, unsigned size, bool binary) = 0;
    virtual unsigned getType() const = 0;
    // Bytes this subtree needs from an allocator; the binary encoding stores the
    // root's as its allocation hint.
    virtual unsigned getAllocSize() const { return 0; }

    // Null when unnamed (only dictionary children have names).
    const char* getName() const { return mName; }
    Allocator* getAllocator() const { return mAllocator; }

    // An element carved from its allocator's chunks is only destroyed there;
    // the chunks go with the allocator.
    void operator delete(Element* element, std::destroying_delete_t);

protected:
    // Names longer than kMaxNameLength are refused (the element stays unnamed).
    Element(std::string_view name, Allocator* allocator);
    // Payload blocks: from the allocator when it can serve, else from the heap.
    void* allocBlock(unsigned size);
    void freeBlock(void* block);

private:
    friend Element* createParsedElement(unsigned type, std::string_view name, Allocator* allocator,
                                        bool masked);

    char* mName = nullptr;
    Allocator* mAllocator = nullptr;
    bool mCarved = false;
};

class Bool : public Element {
public:
    Bool(std::string_view name, Allocator* allocator) : Element(name, allocator) {}
    unsigned writeValue(uint8_t* buffer, bool binary, unsigned indent) const override;
    bool readValue(const uint8_t* buffer, unsigned& pos, unsigned size, bool binary) override;
    unsigned getType() const override { return tBool; }
    bool getValue() const { return mValue != 0; }
    void setValue(bool value) { mValue = value ? 1 : 0; }

private:
    uint8_t mValue = 0;
};

class Int : public Element {
public:
    Int(std::string_view name, Allocator* allocator) : Element(name, allocator) {}
    unsigned writeValue(uint8_t* buffer, bool binary, unsigned indent) const override;
    bool readValue(const uint8_t* buffer, unsigned& pos, unsigned size, bool binary) override;
    unsigned getType() const override { return tInt; }
    virtual int32_t getValue() const { return mValue; }
    virtual void setValue(int32_t value) { mValue = value; }

private:
    int32_t mValue = 0;
};

class Int64 : public Element {
public:
    Int64(std::string_view name, Allocator* allocator) : Element(name, allocator) {}
    unsigned writeValue(uint8_t* buffer, bool binary, unsigned indent) const override;
    bool readValue(const uint8_t* buffer, unsigned& pos, unsigned size, bool binary) override;
    unsigned getType() const override { return tInt64; }
    virtual int64_t getValue() const { return mValue; }
    virtual void setValue(int64_t value) { mValue = value; }

private:
    int64_t mValue = 0;
};

class Float : public Element {
public:
    Float(std::string_view name, Allocator* allocator) : Element(name, allocator) {}
    unsigned writeValue(uint8_t* buffer, bool binary, unsigned indent) const override;
    bool readValue(const uint8_t* buffer, unsigned& pos, unsigned size, bool binary) override;
    unsigned getType() const override { return tFloat; }
    virtual float getValue() const { return mValue; }
    virtual void setValue(float value) { mValue = value; }

private:
    float mValue = 0;
};

// Masked numbers keep their value XOR-ed with a per-element random mask, so the
// plain value never sits in memory (a guard against memory editors); reads and
// writes through the interface see plain values.
class AHInt : public Int {
public:
    AHInt(std::string_view name, Allocator* allocator);
    int32_t getValue() const override;
    void setValue(int32_t value) override;

private:
    uint32_t mMask;
    uint32_t mMasked;
};

class AHInt64 : public Int64 {
public:
    AHInt64(std::string_view name, Allocator* allocator);
    int64_t getValue() const override;
    void setValue(int64_t value) override;

private:
    uint64_t mMask;
    uint64_t mMasked;
};

class AHFloat : public Float {
public:
    AHFloat(std::string_view name, Allocator* allocator);
    float getValue() const override;
    void setValue(float value) override;

private:
    uint32_t mMask;
    uint32_t mMasked;
};

// A byte block, stored as a 32-bit length followed by the bytes.
class Data : public Element {
public:
    Data(std::string_view name, Allocator* allocator) : Element(name, allocator) {}
    ~Data() override;
    unsigned writeValue(uint8_t* buffer, bool binary, unsigned indent) const override;
    bool readValue(const uint8_t* buffer, unsigned& pos, unsigned size, bool binary) override;
    unsigned getType() const override { return tData; }
    unsigned getAllocSize() const override;

    const uint8_t* getData() const { return mPtr ? mPtr + 4 : nullptr; }
    uint8_t* getData() { return mPtr ? mPtr + 4 : nullptr; }
    unsigned getDataSize() const;
    // Makes room for `length` bytes (a new block only when the old one is too
    // small), optionally cleared.
    bool resizeData(unsigned length, bool zero);
    bool setData(const void* bytes, unsigned length);

protected:
    uint8_t* mPtr = nullptr;
};

// Zero-terminated UTF-8 text; the stored length counts the terminator.
class String : public Data {
public:
    String(std::string_view name, Allocator* allocator) : Data(name, allocator) {}
    unsigned writeValue(uint8_t* buffer, bool binary, unsigned indent) const override;
    bool readValue(const uint8_t* buffer, unsigned& pos, unsigned size, bool binary) override;
    unsigned getType() const override { return tString; }

    // A negative length means the text's own length.
    void setString(const char* str, int length = -1);
    const char* getString() const { return reinterpret_cast<const char*>(getData()); }
    unsigned getTextLength() const;
};

// Ordered children, stored as a block of capacity, count and child pointers.
class Array : public Element {
public:
    Array(std::string_view name, Allocator* allocator) : Element(name, allocator) {}
    ~Array() override;
    unsigned writeValue(uint8_t* buffer, bool binary, unsigned indent) const override;
    bool readValue(const uint8_t* buffer, unsigned& pos, unsigned size, bool binary) override;
    unsigned getType() const override { return tArray; }
    unsigned getAllocSize() const override;

    // Whether children parsed into this container are made masked.
    virtual bool createsMaskedChildren() const { return false; }
    // Each takes ownership of `element`, also when it refuses it (then it is deleted).
    virtual bool insertValue(Element* element, unsigned index);
    virtual bool addValue(Element* element);
    virtual bool setValue(Element* element, unsigned index);
    // Appends `element` into room that reserve made, for a reader that knows
    // the count up front and keeps the order it reads; past that room it is
    // added as Array::addValue adds it.
    bool appendReserved(Element* element);

    unsigned getNumElems() const;
    unsigned getCapacity() const;
    Element** getElems() const;
    Element* getElemAt(unsigned index) const;
    bool reserve(unsigned capacity);
    void removeAt(unsigned index);
    // Shrinking deletes the children past the new count; growing adds nulls.
    bool resize(unsigned count);

protected:
    friend void destroyElement(Element* element);
    void setNumElems(unsigned count);
    bool growForOneMore();

    uint8_t* mPtr = nullptr;
};

// Children named and kept sorted by strcmp of their names, names unique.
class Dict : public Array {
public:
    Dict(std::string_view name, Allocator* allocator) : Array(name, allocator) {}
    unsigned writeValue(uint8_t* buffer, bool binary, unsigned indent) const override;
    bool readValue(const uint8_t* buffer, unsigned& pos, unsigned size, bool binary) override;
    unsigned getType() const override { return tDict; }
    unsigned getAllocSize() const override;

    // A child of the same name is replaced (and deleted).
    bool addValue(Element* element) override;
    // Dictionaries place by name: the index is ignored (with a warning).
    bool insertValue(Element* element, unsigned index) override;
    bool setValue(Element* element, unsigned index) override;

    int findIndex(const char* name) const;
    Element* getElem(const char* name) const;
    bool removeElem(const char* name);

    // For readers that append children in file order: sorts them by name,
    // keeping the last of equal names, in O(n log n).
    void sortChildren();
};

class AHArray : public Array {
public:
    using Array::Array;
    bool createsMaskedChildren() const override { return true; }
};

class AHDict : public Dict {
public:
    using Dict::Dict;
    bool createsMaskedChildren() const override { return true; }
};

// Creates the plist lock; called once at engine start.
void init();
void shutdown();
// Type 0..7; `masked` picks the masked classes for numbers and containers.
Element* createElement(unsigned type, const char* name, Allocator* allocator, bool masked);
// createElement for a parse, with the name as read: the element object is
// carved from the allocator's chunks when it has one.
Element* createParsedElement(unsigned type, std::string_view name, Allocator* allocator, bool masked);
// Deletes the element with its subtree; null is allowed.
void destroyElement(Element* element);

// A copyable handle of one element that owns nothing. Every accessor tests the
// type first; an invalid handle gives each accessor's default.
class Elem {
public:
    Elem(Element* element = nullptr) : mElem(element) {}

    bool isValid() const { return mElem != nullptr; }
    Element* get() const { return mElem; }

    unsigned getType() const;
    const char* getName() const;
    bool getBool(bool def = false) const;
    int getInt(int def = 0) const;
    int64_t getInt64(int64_t def = 0) const;
    float getFloat(float def = 0) const;
    const char* getString(const char* def = "") const;
    const uint8_t* getData(unsigned* size) const;
    ::String toString() const;

    Elem getElem(const char* key) const;
    Elem getElemByPath(const char* path, char separator = '.') const;
    unsigned getNumElems() const;
    Elem getElemAt(unsigned index) const;
    Element* const* begin() const;
    Element* const* end() const;

    // Builders: the handle must be an Array or a Dict; each adds a new plain
    // element with the container's allocator and returns it.
    Elem addArray(const char* name);
    Elem addDict(const char* name);
    Elem addBool(const char* name, bool value);
    Elem addInt(const char* name, int value);
    Elem addFloat(const char* name, float value);
    Elem addData(const char* name, const void* bytes, unsigned length);
    Elem addString(const char* name, const char* text);
    void removeElem(const char* name);
    // Deletes the element with its subtree and clears the handle.
    void destroy();

private:
    Array* container() const;
    Elem createChild(unsigned type, const char* name);

    Element* mElem;
};

// One process-wide current allocator for code that builds trees to be saved.
class Serializable {
public:
    static Allocator* getAllocator();
    // Releases the previous allocator and keeps a reference to the new one.
    static void setAllocator(Allocator* allocator);
    static bool addBool(Element* container, bool value, const char* name);
    static bool addString(Element* container, const char* text, const char* name);
    // Adds to an Array or Dict; otherwise deletes the child and gives false.
    static bool addElem(Element* container, Element* child);
};

} // namespace plist
