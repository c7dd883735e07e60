#include "TolmarEngine/native/tools/tools.h"

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/encoding/md5.h"
#include "TolmarEngine/native/tools/json.h"

#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

namespace tools {
namespace {

std::atomic<int> gUniqueNameCounter{0};

constexpr std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = makeCrcTable();

// The file-name part of a path.
const char* fileNameOf(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

} // namespace

String makeUniqueName(const char* prefix) {
    const int n = ++gUniqueNameCounter;
    return prefix ? String("%s%d", prefix, n) : String("_noname_%d", n);
}

const char* md5Hex(const void* bytes, size_t length, String& out) {
    MD5Context context;
    md5Init(&context);
    md5Update(&context, bytes, length);
    uint8_t digest[16];
    md5Final(&context, digest);
    out.clear();
    for (const uint8_t b : digest)
        out.appendFormat("%02x", b);
    return out.data();
}

uint32_t crc32Update(uint32_t crc, const void* bytes, size_t length) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    crc = ~crc;
    for (size_t i = 0; i < length; ++i)
        crc = kCrcTable[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t crc32(const void* bytes, size_t length) {
    return crc32Update(0, bytes, length);
}

const char* getPlatformName() {
    return "ios";
}

const char* getFileExtension(const char* fileName) {
    const char* dot = std::strrchr(fileName, '.');
    return dot && dot != fileName ? dot : fileName;
}

void splitPath(const char* path, String* dir, String* name, String* ext, bool keepExtension) {
    const char* fileName = fileNameOf(path);
    if (dir) {
        if (fileName == path)
            dir->clear();
        else
            dir->assign(path, static_cast<unsigned>(fileName - 1 - path));
    }
    const char* dot = std::strrchr(fileName, '.');
    if (dot == fileName)
        dot = nullptr;
    if (ext)
        *ext = dot ? dot : "";
    if (name) {
        if (dot && !keepExtension)
            name->assign(fileName, static_cast<unsigned>(dot - fileName));
        else
            *name = fileName;
    }
}

void removeExtension(String& path) {
    // Only the file name's dot counts: "dir.v2/file" has no extension.
    const unsigned slash = path.findLastChar('/');
    const unsigned nameStart = slash == String::npos ? 0 : slash + 1;
    const unsigned dot = path.findLastChar('.');
    if (dot != String::npos && dot > nameStart)
        path.trim(dot, path.length() - 1);
}

void normalizePath(String& path, bool lowerCase) {
    path.replace("//", "/");
    path.replace("\\", "/");
    if (!path.empty() && path.last() == '/')
        path.trimLast(1);
    if (!path.empty() && path[0] == '/')
        path.trim(0, 0);
    if (lowerCase)
        path.toLower();
}

// ---- Property lists and files

plist::Element* loadPlist(const char* path, file::StorageType storage) {
    unsigned size = 0;
    void* data = file::loadFile(storage, path, &size);
    if (!data)
        return nullptr;
    plist::Element* root = plist::loadFromMemory(data, size);
    tolmar_free(data);
    return root;
}

bool savePlistToFile(const char* path, file::StorageType storage, const plist::Element* element,
                     bool binary) {
    unsigned size = 0;
    void* data = plist::saveToMemory(element, binary, &size);
    if (!data) {
        LOG_ERROR("Couldn't prepare plist for save to '%s'", path);
        return false;
    }
    // The zero byte that ends the XML text in memory is no part of an XML file.
    if (!binary && size)
        --size;
    const bool written = file::writeData(storage, path, data, size, binary, false);
    tolmar_free(data);
    return written;
}

namespace {

bool isMasked(const plist::Element* element) {
    switch (element->getType()) {
    case plist::tInt:
        return dynamic_cast<const plist::AHInt*>(element) != nullptr;
    case plist::tInt64:
        return dynamic_cast<const plist::AHInt64*>(element) != nullptr;
    case plist::tFloat:
        return dynamic_cast<const plist::AHFloat*>(element) != nullptr;
    case plist::tArray:
    case plist::tDict:
        return static_cast<const plist::Array*>(element)->createsMaskedChildren();
    default:
        return false;
    }
}

// Copies one element; a container comes back empty.
plist::Element* cloneShallow(const plist::Element* element, const char* name, plist::Allocator* allocator) {
    const unsigned type = element->getType();
    plist::Element* copy = plist::createElement(type, name, allocator, isMasked(element));
    if (!copy)
        return nullptr;
    switch (type) {
    case plist::tBool:
        static_cast<plist::Bool*>(copy)->setValue(static_cast<const plist::Bool*>(element)->getValue());
        break;
    case plist::tInt:
        static_cast<plist::Int*>(copy)->setValue(static_cast<const plist::Int*>(element)->getValue());
        break;
    case plist::tInt64:
        static_cast<plist::Int64*>(copy)->setValue(static_cast<const plist::Int64*>(element)->getValue());
        break;
    case plist::tFloat:
        static_cast<plist::Float*>(copy)->setValue(static_cast<const plist::Float*>(element)->getValue());
        break;
    case plist::tData:
    case plist::tString: {
        const auto* data = static_cast<const plist::Data*>(element);
        if (data->getData())
            static_cast<plist::Data*>(copy)->setData(data->getData(), data->getDataSize());
        break;
    }
    default:
        break;
    }
    return copy;
}

bool isContainer(const plist::Element* element) {
    return element->getType() == plist::tArray || element->getType() == plist::tDict;
}

} // namespace

plist::Element* clonePlist(const plist::Element* element, const char* name, plist::Allocator* allocator) {
    if (!element)
        return nullptr;
    plist::Element* copy = cloneShallow(element, name, allocator);
    if (!copy || !isContainer(element))
        return copy;
    // Containers are filled from a work list, so a deep tree never recurses.
    struct Pending {
        const plist::Array* source;
        plist::Array* target;
    };
    std::vector<Pending> pending{
        {static_cast<const plist::Array*>(element), static_cast<plist::Array*>(copy)}};
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        next.target->reserve(next.source->getNumElems());
        for (unsigned i = 0; i < next.source->getNumElems(); ++i) {
            const plist::Element* child = next.source->getElems()[i];
            plist::Element* childCopy = child ? cloneShallow(child, child->getName(), allocator) : nullptr;
            if (!childCopy || !next.target->addValue(childCopy))
                continue;
            if (isContainer(child))
                pending.push_back(
                    {static_cast<const plist::Array*>(child), static_cast<plist::Array*>(childCopy)});
        }
    }
    return copy;
}

// ---- JSON

namespace {

json::Value toJson(const plist::Element* element);

json::Value toJsonOrNull(const plist::Element* value) {
    if (!value)
        return json::Value();
    const unsigned type = value->getType();
    if (type == plist::tInt64 || type == plist::tData) {
        // No JSON form: reported, written as null so array positions stay.
        value = nullptr;
        TOLMAR_SOFT_ASSERT(value != nullptr);
        return json::Value();
    }
    return toJson(value);
}

json::Value toJson(const plist::Element* element) {
    const plist::Elem e(const_cast<plist::Element*>(element));
    switch (e.getType()) {
    case plist::tDict: {
        json::Value::Object members;
        for (const plist::Element* child : e)
            members.insert_or_assign(child && child->getName() ? child->getName() : "", toJsonOrNull(child));
        return json::Value(std::move(members));
    }
    case plist::tArray: {
        json::Value::Array items;
        for (const plist::Element* child : e)
            items.push_back(toJsonOrNull(child));
        return json::Value(std::move(items));
    }
    case plist::tBool:
        return json::Value(e.getBool());
    case plist::tInt:
        return json::Value(e.getInt());
    case plist::tFloat:
        return json::Value(static_cast<double>(e.getFloat()));
    case plist::tString:
        return json::Value(e.getString());
    default:
        return json::Value();
    }
}

// A number that is a whole value becomes Int or Int64 when it fits, so ids
// survive; anything else a Float.
void addNumber(plist::Elem& root, const char* name, double number) {
    if (std::isfinite(number) && number == std::trunc(number)) {
        if (number >= -2147483648.0 && number <= 2147483647.0) {
            root.addInt(name, static_cast<int>(number));
            return;
        }
        if (number >= -9223372036854775808.0 && number < 9223372036854775808.0) {
            auto* element = static_cast<plist::Int64*>(
                plist::createElement(plist::tInt64, name, root.get()->getAllocator(), false));
            element->setValue(static_cast<int64_t>(number));
            static_cast<plist::Array*>(root.get())->addValue(element);
            return;
        }
    }
    root.addFloat(name, static_cast<float>(number));
}

void addJson(plist::Elem root, const char* name, const json::Value* src) {
    if (!TOLMAR_SOFT_ASSERT(root.isValid()) || !TOLMAR_SOFT_ASSERT(src != nullptr))
        return;
    switch (src->getType()) {
    case json::Value::Type::Number:
        addNumber(root, name, src->getNumber());
        break;
    case json::Value::Type::String:
        root.addString(name, src->getString().c_str());
        break;
    case json::Value::Type::Bool:
        root.addBool(name, src->getBool());
        break;
    case json::Value::Type::Array: {
        plist::Elem array = root.addArray(name);
        for (const json::Value& item : src->getArray())
            addJson(array, nullptr, &item);
        break;
    }
    case json::Value::Type::Object: {
        plist::Elem dict = root.addDict(name);
        for (const auto& [key, item] : src->getObject())
            addJson(dict, key.c_str(), &item);
        break;
    }
    case json::Value::Type::Null:
        break;
    }
}

} // namespace

String plistToJson(const plist::Element* root) {
    const unsigned type = root ? root->getType() : plist::tNum;
    if (type != plist::tDict && type != plist::tArray) {
        root = nullptr;
        TOLMAR_SOFT_ASSERT(root != nullptr);
        return String();
    }
    return String(toJson(root).toString());
}

plist::Element* jsonToPlist(const String& text) {
    plist::Elem root(plist::createElement(plist::tDict, nullptr, nullptr, false));
    if (text.empty())
        return root.get();
    const std::unique_ptr<json::Value> value = json::parse(text.data());
    if (!value) {
        LOG_ERROR("Fail to parse json string!");
        return root.get();
    }
    if (value->isObject())
        for (const auto& [key, item] : value->getObject())
            addJson(root, key.c_str(), &item);
    return root.get();
}

} // namespace tools
