#include "sources/Features/Battle/View/Units/unit_layouts.h"

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/tools/tools.h"

namespace battle::view::layouts {

namespace {

std::vector<glm::vec2> readLayout(const char* path, gameAPI::Unit::Name name) {
    std::vector<glm::vec2> positions;
    const char* key = gameAPI::Unit::nameToString(name);
    plist::Element* root = tools::loadPlist(path, file::stData);
    if (!root || !key)
        return positions;
    const plist::Elem entry = plist::Elem(root).getElem(key);
    for (unsigned i = 0; i < entry.getNumElems(); ++i) {
        const plist::Elem point = entry.getElemAt(i);
        positions.emplace_back(point.getElem("x").getFloat(), point.getElem("y").getFloat());
    }
    plist::destroyElement(root);
    return positions;
}

} // namespace

std::vector<glm::vec2> getInfantryLayout(gameAPI::Unit::Name name) {
    return readLayout(kInfantryLayoutPath, name);
}

std::vector<glm::vec2> getCrewLayout(gameAPI::Unit::Name gun) {
    return readLayout(kCrewLayoutPath, gun);
}

} // namespace battle::view::layouts
