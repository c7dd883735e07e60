#include "TolmarEngine/native/core/plist/elements.h"

#include "TolmarEngine/native/core/arc4random.h"
#include "TolmarEngine/native/core/plist/missing_elem_hook.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/string_tools.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <functional>
#include <vector>

namespace plist {

bool gTypeValidation = false;
bool gCheckForConsistancy = false;

namespace {

std::atomic<MissingElemHook> gMissingElemHook{nullptr};

void reportMissing(const Element* container, const char* key, unsigned index) {
    if (const MissingElemHook hook = gMissingElemHook.load(std::memory_order_acquire))
        hook(container, key, index);
}

constexpr unsigned round8(uint64_t size) {
    return static_cast<unsigned>((size + 7) & ~uint64_t(7));
}

// The array block: capacity, count, then the child pointers.
constexpr unsigned kArrayHeader = 8;

// A mask only keeps a plain value out of memory: masks come from a fast
// generator (splitmix64) that the system's random source seeds anew every
// few thousand masks, not from that source one by one, which a parse of the
// big tables would spend a tenth of its time in.
class MaskSource {
public:
    uint64_t next() {
        if (mLeft == 0) {
            mState = (static_cast<uint64_t>(platform::arc4random()) << 32) | platform::arc4random();
            mLeft = kMasksPerSeed;
        }
        --mLeft;
        uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    static constexpr unsigned kMasksPerSeed = 4096;
    uint64_t mState = 0;
    unsigned mLeft = 0;
};
constinit thread_local MaskSource tMasks;

uint32_t randomMask32() {
    return static_cast<uint32_t>(tMasks.next());
}
uint64_t randomMask64() {
    return tMasks.next();
}

} // namespace

void setMissingElemHook(MissingElemHook hook) {
    gMissingElemHook.store(hook, std::memory_order_release);
}

// ---------------------------------------------------------------------------
// Allocator

Allocator::Allocator(unsigned size) {
    mBlock = static_cast<uint8_t*>(tolmar_malloc(size));
    if (mBlock)
        mCapacity = size;
}

Allocator::~Allocator() {
    tolmar_free(mBlock);
    while (mChunk) {
        uint8_t* previous = nullptr;
        std::memcpy(&previous, mChunk, sizeof previous);
        tolmar_free(mChunk);
        mChunk = previous;
    }
}

void* Allocator::carveElement(unsigned size) {
    // Chunks double from a small first one, so a small file takes little, up
    // to room for a few thousand elements at a time; the first word of a
    // chunk links the chunk before it.
    constexpr unsigned kLargestChunk = 64 * 1024;
    constexpr unsigned kLink = round8(sizeof(uint8_t*));
    size = round8(size);
    if (size == 0 || size > kLargestChunk - kLink)
        return nullptr;
    if (mChunkLeft < size) {
        const unsigned chunkSize = std::max(mNextChunkSize, size + kLink);
        auto* chunk = static_cast<uint8_t*>(tolmar_malloc(chunkSize));
        if (!chunk)
            return nullptr;
        std::memcpy(chunk, &mChunk, sizeof mChunk);
        mChunk = chunk;
        mChunkEnd = chunk + chunkSize;
        mChunkLeft = chunkSize - kLink;
        mNextChunkSize = std::min(chunkSize * 2, kLargestChunk);
    }
    void* room = mChunkEnd - mChunkLeft;
    mChunkLeft -= size;
    return room;
}

void* Allocator::alloc(unsigned size) {
    if (size == 0 || static_cast<uint64_t>(mUsed) + size > mCapacity)
        return nullptr;
    void* block = mBlock + mUsed;
    mUsed = static_cast<unsigned>(std::min<uint64_t>(round8(static_cast<uint64_t>(mUsed) + size), mCapacity));
    return block;
}

bool Allocator::owns(const void* ptr) const {
    const auto* p = static_cast<const uint8_t*>(ptr);
    return mBlock && p >= mBlock && p < mBlock + mCapacity;
}

// ---------------------------------------------------------------------------
// Element

Element::Element(std::string_view name, Allocator* allocator) : mAllocator(allocator) {
    if (mAllocator)
        mAllocator->addRef();
    if (name.empty())
        return;
    const size_t nameLen = name.size();
    if (!TOLMAR_SOFT_ASSERT((nameLen < 256)))
        return;
    mName = static_cast<char*>(allocBlock(static_cast<unsigned>(nameLen + 1)));
    if (!mName)
        return;
    std::memcpy(mName, name.data(), nameLen);
    mName[nameLen] = 0;
}

Element::~Element() {
    freeBlock(mName);
    if (mAllocator)
        mAllocator->release();
}

void Element::operator delete(Element* element, std::destroying_delete_t) {
    // Read first: the destructor may release the last hold on the chunks.
    const bool carved = element->mCarved;
    element->~Element();
    if (!carved)
        ::operator delete(element);
}

void* Element::allocBlock(unsigned size) {
    if (mAllocator)
        if (void* block = mAllocator->alloc(size))
            return block;
    return tolmar_malloc(size);
}

void Element::freeBlock(void* block) {
    if (block && !(mAllocator && mAllocator->owns(block)))
        tolmar_free(block);
}

// ---------------------------------------------------------------------------
// Masked numbers

AHInt::AHInt(std::string_view name, Allocator* allocator)
    : Int(name, allocator), mMask(randomMask32()), mMasked(mMask) {}
int32_t AHInt::getValue() const {
    return static_cast<int32_t>(mMasked ^ mMask);
}
void AHInt::setValue(int32_t value) {
    mMasked = static_cast<uint32_t>(value) ^ mMask;
}

AHInt64::AHInt64(std::string_view name, Allocator* allocator)
    : Int64(name, allocator), mMask(randomMask64()), mMasked(mMask) {}
int64_t AHInt64::getValue() const {
    return static_cast<int64_t>(mMasked ^ mMask);
}
void AHInt64::setValue(int64_t value) {
    mMasked = static_cast<uint64_t>(value) ^ mMask;
}

AHFloat::AHFloat(std::string_view name, Allocator* allocator)
    : Float(name, allocator), mMask(randomMask32()), mMasked(mMask) {}
float AHFloat::getValue() const {
    return std::bit_cast<float>(mMasked ^ mMask);
}
void AHFloat::setValue(float value) {
    mMasked = std::bit_cast<uint32_t>(value) ^ mMask;
}

// ---------------------------------------------------------------------------
// Data and String

Data::~Data() {
    freeBlock(mPtr);
}

unsigned Data::getDataSize() const {
    if (!mPtr)
        return 0;
    uint32_t length;
    std::memcpy(&length, mPtr, 4);
    return length;
}

unsigned Data::getAllocSize() const {
    return round8(static_cast<uint64_t>(getDataSize()) + 4);
}

bool Data::resizeData(unsigned length, bool zero) {
    if (!mPtr || getDataSize() < length) {
        freeBlock(mPtr);
        mPtr = nullptr;
        if (static_cast<uint64_t>(length) + 4 <= UINT32_MAX)
            mPtr = static_cast<uint8_t*>(allocBlock(length + 4));
        if (!TOLMAR_SOFT_ASSERT(mPtr != nullptr))
            return false;
    }
    std::memcpy(mPtr, &length, 4);
    if (zero && length)
        std::memset(mPtr + 4, 0, length);
    return true;
}

bool Data::setData(const void* bytes, unsigned length) {
    if (!resizeData(length, true))
        return false;
    if (bytes && length)
        std::memcpy(mPtr + 4, bytes, length);
    return true;
}

void String::setString(const char* str, int length) {
    if (!TOLMAR_SOFT_ASSERT(str))
        return;
    const size_t textLength = length < 0 ? std::strlen(str) : static_cast<size_t>(length);
    if (textLength >= UINT32_MAX - 4)
        return;
    if (!resizeData(static_cast<unsigned>(textLength + 1), false))
        return;
    std::memcpy(getData(), str, textLength);
    getData()[textLength] = 0;
}

unsigned String::getTextLength() const {
    const unsigned stored = getDataSize();
    return stored ? stored - 1 : 0;
}

// ---------------------------------------------------------------------------
// Array

Array::~Array() {
    for (unsigned i = getNumElems(); i-- > 0;)
        destroyElement(getElems()[i]);
    freeBlock(mPtr);
}

unsigned Array::getCapacity() const {
    if (!mPtr)
        return 0;
    uint32_t capacity;
    std::memcpy(&capacity, mPtr, 4);
    return capacity;
}

unsigned Array::getNumElems() const {
    if (!mPtr)
        return 0;
    uint32_t count;
    std::memcpy(&count, mPtr + 4, 4);
    return count;
}

void Array::setNumElems(unsigned count) {
    std::memcpy(mPtr + 4, &count, 4);
}

Element** Array::getElems() const {
    return mPtr ? reinterpret_cast<Element**>(mPtr + kArrayHeader) : nullptr;
}

Element* Array::getElemAt(unsigned index) const {
    const unsigned numElems = getNumElems();
    if (!TOLMAR_SOFT_ASSERT(index < numElems))
        return nullptr;
    return getElems()[index];
}

unsigned Array::getAllocSize() const {
    if (!mPtr)
        return 8;
    uint64_t size = kArrayHeader + 8ull * getNumElems();
    for (unsigned i = 0; i < getNumElems(); ++i)
        if (const Element* child = getElems()[i])
            size += child->getAllocSize();
    return round8(size);
}

bool Array::reserve(unsigned capacity) {
    if (capacity <= getCapacity())
        return true;
    const uint64_t bytes = kArrayHeader + 8ull * capacity;
    auto* newData =
        bytes <= UINT32_MAX ? static_cast<uint8_t*>(allocBlock(static_cast<unsigned>(bytes))) : nullptr;
    if (!TOLMAR_SOFT_ASSERT(newData))
        return false;
    const unsigned count = getNumElems();
    std::memcpy(newData, &capacity, 4);
    std::memcpy(newData + 4, &count, 4);
    if (count)
        std::memcpy(newData + kArrayHeader, getElems(), 8ull * count);
    freeBlock(mPtr);
    mPtr = newData;
    return true;
}

bool Array::growForOneMore() {
    const unsigned capacity = getCapacity();
    if (mPtr && getNumElems() < capacity)
        return true;
    const bool res = reserve(mPtr ? capacity * 2 : 4);
    return TOLMAR_SOFT_ASSERT(res);
}

bool Array::insertValue(Element* element, unsigned index) {
    if (!TOLMAR_SOFT_ASSERT(index <= getNumElems()) || !growForOneMore()) {
        destroyElement(element);
        return false;
    }
    Element** elems = getElems();
    const unsigned count = getNumElems();
    std::memmove(elems + index + 1, elems + index, 8ull * (count - index));
    elems[index] = element;
    setNumElems(count + 1);
    return true;
}

bool Array::addValue(Element* element) {
    return Array::insertValue(element, getNumElems());
}

bool Array::appendReserved(Element* element) {
    const unsigned count = getNumElems();
    if (count >= getCapacity())
        return Array::addValue(element);
    getElems()[count] = element;
    setNumElems(count + 1);
    return true;
}

bool Array::setValue(Element* element, unsigned index) {
    if (!TOLMAR_SOFT_ASSERT(index < getNumElems())) {
        destroyElement(element);
        return false;
    }
    destroyElement(getElems()[index]);
    getElems()[index] = element;
    return true;
}

void Array::removeAt(unsigned index) {
    const unsigned numElems = getNumElems();
    if (!TOLMAR_SOFT_ASSERT(index < numElems))
        return;
    Element** elems = getElems();
    destroyElement(elems[index]);
    std::memmove(elems + index, elems + index + 1, 8ull * (numElems - index - 1));
    setNumElems(numElems - 1);
}

bool Array::resize(unsigned count) {
    const unsigned numElems = getNumElems();
    if (count < numElems) {
        for (unsigned i = numElems; i-- > count;)
            destroyElement(getElems()[i]);
    } else if (count > numElems) {
        if (!reserve(count))
            return false;
        std::fill(getElems() + numElems, getElems() + count, nullptr);
    }
    if (mPtr)
        setNumElems(count);
    return true;
}

// ---------------------------------------------------------------------------
// Dict

namespace {

int compareNames(const Element* a, const char* name) {
    return string_tools::compare(a->getName(), name);
}

} // namespace

int Dict::findIndex(const char* name) const {
    if (!name)
        return -1;
    Element** elems = getElems();
    const unsigned count = getNumElems();
    Element** found = std::lower_bound(
        elems, elems + count, name, [](const Element* e, const char* n) { return compareNames(e, n) < 0; });
    if (found == elems + count || compareNames(*found, name) != 0)
        return -1;
    return static_cast<int>(found - elems);
}

Element* Dict::getElem(const char* name) const {
    const int index = findIndex(name);
    return index < 0 ? nullptr : getElems()[index];
}

bool Dict::removeElem(const char* name) {
    const int index = findIndex(name);
    if (index < 0)
        return false;
    removeAt(static_cast<unsigned>(index));
    return true;
}

bool Dict::addValue(Element* v) {
    if (!TOLMAR_SOFT_ASSERT(v && v->getName())) {
        destroyElement(v);
        return false;
    }
    Element** elems = getElems();
    const unsigned count = getNumElems();
    Element** place =
        elems ? std::lower_bound(elems, elems + count, v->getName(),
                                 [](const Element* e, const char* n) { return compareNames(e, n) < 0; })
              : nullptr;
    if (place && place != elems + count && compareNames(*place, v->getName()) == 0) {
        destroyElement(*place);
        *place = v;
        return true;
    }
    return Array::insertValue(v, place ? static_cast<unsigned>(place - elems) : 0);
}

bool Dict::insertValue(Element* element, unsigned) {
    LOG_WARNING(
        "!!!Trying to insert elem in DictElem at concrete index! Inserting by name will be performed...");
    return addValue(element);
}

bool Dict::setValue(Element* element, unsigned) {
    LOG_WARNING(
        "!!!Trying to setValue elem in DictElem at concrete index! Inserting by name will be performed...");
    return addValue(element);
}

unsigned Dict::getAllocSize() const {
    if (!mPtr)
        return 8;
    uint64_t size = kArrayHeader + 8ull * getNumElems();
    for (unsigned i = 0; i < getNumElems(); ++i) {
        const Element* child = getElems()[i];
        if (!child)
            continue;
        const size_t nameLen = child->getName() ? std::strlen(child->getName()) : 0;
        if (!TOLMAR_SOFT_ASSERT(nameLen < 256))
            return 0;
        size += child->getAllocSize() + round8(nameLen + 2);
    }
    return round8(size);
}

void Dict::sortChildren() {
    Element** elems = getElems();
    const unsigned count = getNumElems();
    if (count < 2)
        return;
    // Files written sorted, as ours are, need neither the sort nor the sweep.
    const auto ascending = [](const Element* a, const Element* b) {
        return string_tools::compare(a->getName(), b->getName()) < 0;
    };
    if (std::adjacent_find(elems, elems + count, std::not_fn(ascending)) == elems + count)
        return;
    std::stable_sort(elems, elems + count, ascending);
    // Of equal names the last one read wins.
    unsigned kept = 0;
    for (unsigned i = 0; i < count; ++i) {
        if (i + 1 < count && string_tools::compare(elems[i]->getName(), elems[i + 1]->getName()) == 0) {
            destroyElement(elems[i]);
            continue;
        }
        elems[kept++] = elems[i];
    }
    setNumElems(kept);
}

// ---------------------------------------------------------------------------
// Module

namespace {

// With `room`, the element is made there; else on the heap.
template <class T> Element* create(std::string_view name, Allocator* allocator, void* room) {
    return room ? new (room) T(name, allocator) : new T(name, allocator);
}
using CreateFunc = Element* (*)(std::string_view, Allocator*, void*);

struct Kind {
    CreateFunc create;
    unsigned size;
};
template <class T> constexpr Kind kind() {
    return {create<T>, sizeof(T)};
}

// Rows: plain, masked; columns by type.
constexpr Kind createFuncs[2][tNum] = {
    {kind<Bool>(), kind<Int>(), kind<Float>(), kind<Data>(), kind<String>(), kind<Array>(), kind<Dict>(),
     kind<Int64>()},
    {kind<Bool>(), kind<AHInt>(), kind<AHFloat>(), kind<Data>(), kind<String>(), kind<AHArray>(),
     kind<AHDict>(), kind<AHInt64>()},
};

const Kind* findKind(unsigned type, bool masked) {
    if (!TOLMAR_SOFT_ASSERT(type < (sizeof(createFuncs[0]) / sizeof(createFuncs[0][0]))))
        return nullptr;
    return &createFuncs[masked ? 1 : 0][type];
}

} // namespace

Element* createElement(unsigned type, const char* name, Allocator* allocator, bool masked) {
    const Kind* found = findKind(type, masked);
    return found ? found->create(name ? std::string_view(name) : std::string_view(), allocator, nullptr)
                 : nullptr;
}

Element* createParsedElement(unsigned type, std::string_view name, Allocator* allocator, bool masked) {
    const Kind* found = findKind(type, masked);
    if (!found)
        return nullptr;
    void* room = allocator ? allocator->carveElement(found->size) : nullptr;
    Element* element = found->create(name, allocator, room);
    element->mCarved = room != nullptr;
    return element;
}

void destroyElement(Element* element) {
    if (!element || (element->getType() != tArray && element->getType() != tDict)) {
        delete element;
        return;
    }
    // Containers are emptied onto a work list before they are deleted, so a
    // deep tree never recurses; the other children go at once.
    std::vector<Element*> pending{element};
    while (!pending.empty()) {
        auto* container = static_cast<Array*>(pending.back());
        pending.pop_back();
        Element** children = container->getElems();
        for (unsigned i = 0, count = container->getNumElems(); i < count; ++i) {
            Element* child = children[i];
            if (child && (child->getType() == tArray || child->getType() == tDict))
                pending.push_back(child);
            else
                delete child;
        }
        if (container->getNumElems())
            container->setNumElems(0);
        delete container;
    }
}

// ---------------------------------------------------------------------------
// Elem

namespace {

bool typeMismatch() {
    TOLMAR_SOFT_ASSERT(!gTypeValidation);
    return false;
}

bool checkValid(const Element* element) {
    if (!element && gCheckForConsistancy)
        TOLMAR_SOFT_ASSERT(!gCheckForConsistancy);
    return element != nullptr;
}

} // namespace

unsigned Elem::getType() const {
    return checkValid(mElem) ? mElem->getType() : tNum;
}

const char* Elem::getName() const {
    return checkValid(mElem) ? mElem->getName() : "";
}

bool Elem::getBool(bool def) const {
    if (!checkValid(mElem))
        return def;
    if (mElem->getType() == tBool)
        return static_cast<const Bool*>(mElem)->getValue();
    typeMismatch();
    return def;
}

int Elem::getInt(int def) const {
    if (!checkValid(mElem))
        return def;
    switch (mElem->getType()) {
    case tInt:
        return static_cast<const Int*>(mElem)->getValue();
    case tInt64:
        return static_cast<int>(static_cast<uint32_t>(static_cast<const Int64*>(mElem)->getValue()));
    case tFloat: {
        const float v = static_cast<const Float*>(mElem)->getValue();
        // Out of range (or NaN) has no int: give the default rather than undefined behaviour.
        if (!(v > -2147483649.0f && v < 2147483648.0f))
            return def;
        return static_cast<int>(v);
    }
    default:
        typeMismatch();
        return def;
    }
}

int64_t Elem::getInt64(int64_t def) const {
    if (!checkValid(mElem))
        return def;
    switch (mElem->getType()) {
    case tInt64:
        return static_cast<const Int64*>(mElem)->getValue();
    case tInt:
        return static_cast<const Int*>(mElem)->getValue();
    case tFloat: {
        const float v = static_cast<const Float*>(mElem)->getValue();
        if (!(v > -9.2233720368547758e18f && v < 9.2233720368547758e18f))
            return def;
        return static_cast<int64_t>(v);
    }
    default:
        typeMismatch();
        return def;
    }
}

float Elem::getFloat(float def) const {
    if (!checkValid(mElem))
        return def;
    switch (mElem->getType()) {
    case tFloat:
        return static_cast<const Float*>(mElem)->getValue();
    case tInt:
        return static_cast<float>(static_cast<const Int*>(mElem)->getValue());
    case tInt64:
        return static_cast<float>(static_cast<const Int64*>(mElem)->getValue());
    default:
        typeMismatch();
        return def;
    }
}

const char* Elem::getString(const char* def) const {
    if (!checkValid(mElem))
        return def;
    const char* str = mElem->getType() == tString ? static_cast<const String*>(mElem)->getString() : nullptr;
    if (!str) {
        TOLMAR_SOFT_ASSERT(str != nullptr || !gTypeValidation);
        return def;
    }
    return str;
}

const uint8_t* Elem::getData(unsigned* size) const {
    if (!checkValid(mElem) || mElem->getType() != tData) {
        if (mElem)
            typeMismatch();
        if (size)
            *size = 0;
        return nullptr;
    }
    const auto* data = static_cast<const Data*>(mElem);
    if (size)
        *size = data->getDataSize();
    return data->getData();
}

::String Elem::toString() const {
    switch (getType()) {
    case tBool:
        return getBool() ? "true" : "false";
    case tInt:
        return ::String::fromInt(getInt());
    case tFloat:
        return ::String::fromFloat(255, getFloat());
    case tString:
        return getString("");
    case tData:
        return "[data]";
    case tArray:
        return "[array]";
    case tDict:
        return "[dict]";
    default:
        return ::String();
    }
}

Array* Elem::container() const {
    const unsigned type = getType();
    return type == tArray || type == tDict ? static_cast<Array*>(mElem) : nullptr;
}

Elem Elem::getElem(const char* key) const {
    if (getType() != tDict) {
        if (mElem)
            typeMismatch();
        return Elem();
    }
    Element* elem = static_cast<const Dict*>(mElem)->getElem(key);
    if (!elem) {
        if (gCheckForConsistancy)
            TOLMAR_SOFT_ASSERT(elem != nullptr || !gCheckForConsistancy);
        reportMissing(mElem, key, 0);
    }
    return Elem(elem);
}

Elem Elem::getElemByPath(const char* path, char separator) const {
    if (!path)
        return Elem();
    Elem current = *this;
    const char* parsePos = path;
    char elemName[64];
    for (;;) {
        const char* dotPos = std::strchr(parsePos, separator);
        if (!dotPos)
            return current.getElem(parsePos);
        if (!TOLMAR_SOFT_ASSERT(dotPos - parsePos < static_cast<long>(sizeof(elemName))))
            return Elem();
        std::memcpy(elemName, parsePos, static_cast<size_t>(dotPos - parsePos));
        elemName[dotPos - parsePos] = 0;
        current = current.getElem(elemName);
        if (!current.isValid())
            return Elem();
        parsePos = dotPos + 1;
    }
}

unsigned Elem::getNumElems() const {
    const Array* array = container();
    return array ? array->getNumElems() : 0;
}

Elem Elem::getElemAt(unsigned index) const {
    const Array* array = container();
    if (!array)
        return Elem();
    if (index >= array->getNumElems()) {
        reportMissing(array, nullptr, index);
        return Elem();
    }
    return Elem(array->getElems()[index]);
}

Element* const* Elem::begin() const {
    const Array* array = container();
    return array ? array->getElems() : nullptr;
}

Element* const* Elem::end() const {
    const Array* array = container();
    return array && array->getElems() ? array->getElems() + array->getNumElems() : nullptr;
}

Elem Elem::createChild(unsigned type, const char* name) {
    Array* array = container();
    if (!array) {
        if (mElem)
            typeMismatch();
        return Elem();
    }
    Element* element = createElement(type, name, array->getAllocator(), false);
    return Elem(element);
}

namespace {

// Adds a built element to its container; the handle of the element on success.
Elem attach(Element* container, Element* element) {
    if (!element)
        return Elem();
    return static_cast<Array*>(container)->addValue(element) ? Elem(element) : Elem();
}

} // namespace

Elem Elem::addArray(const char* name) {
    return attach(mElem, createChild(tArray, name).get());
}

Elem Elem::addDict(const char* name) {
    return attach(mElem, createChild(tDict, name).get());
}

Elem Elem::addBool(const char* name, bool value) {
    Elem e = createChild(tBool, name);
    if (e.isValid())
        static_cast<Bool*>(e.get())->setValue(value);
    return attach(mElem, e.get());
}

Elem Elem::addInt(const char* name, int value) {
    Elem e = createChild(tInt, name);
    if (e.isValid())
        static_cast<Int*>(e.get())->setValue(value);
    return attach(mElem, e.get());
}

Elem Elem::addFloat(const char* name, float value) {
    Elem e = createChild(tFloat, name);
    if (e.isValid())
        static_cast<Float*>(e.get())->setValue(value);
    return attach(mElem, e.get());
}

Elem Elem::addData(const char* name, const void* bytes, unsigned length) {
    Elem e = createChild(tData, name);
    if (e.isValid())
        static_cast<Data*>(e.get())->setData(bytes, length);
    return attach(mElem, e.get());
}

Elem Elem::addString(const char* name, const char* text) {
    Elem e = createChild(tString, name);
    if (e.isValid())
        static_cast<String*>(e.get())->setString(text ? text : "");
    return attach(mElem, e.get());
}

void Elem::removeElem(const char* name) {
    if (getType() == tDict)
        static_cast<Dict*>(mElem)->removeElem(name);
}

void Elem::destroy() {
    destroyElement(mElem);
    mElem = nullptr;
}

// ---------------------------------------------------------------------------
// Serializable

namespace {
Allocator* gSerializableAllocator = nullptr;
} // namespace

Allocator* Serializable::getAllocator() {
    return gSerializableAllocator;
}

void Serializable::setAllocator(Allocator* allocator) {
    if (allocator)
        allocator->addRef();
    if (gSerializableAllocator)
        gSerializableAllocator->release();
    gSerializableAllocator = allocator;
}

bool Serializable::addBool(Element* container, bool value, const char* name) {
    auto* element = static_cast<Bool*>(createElement(tBool, name, gSerializableAllocator, false));
    element->setValue(value);
    return addElem(container, element);
}

bool Serializable::addString(Element* container, const char* text, const char* name) {
    auto* element = static_cast<String*>(createElement(tString, name, gSerializableAllocator, false));
    element->setString(text ? text : "");
    return addElem(container, element);
}

bool Serializable::addElem(Element* container, Element* child) {
    if (!child)
        return false;
    const unsigned type = container ? container->getType() : tNum;
    if (type != tArray && type != tDict) {
        destroyElement(child);
        return false;
    }
    return static_cast<Array*>(container)->addValue(child);
}

} // namespace plist
