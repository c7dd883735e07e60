#include "TolmarEngine/native/ui/PagePrerequisites.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/simple_array.h"
#include "TolmarEngine/native/ui/Page.h"

namespace {

using CreatorTable = SimpleArray<PageCreator*, PagePrerequisites::kMaxCreators>;

// Made on first use: creators register during static initialisation, in no
// fixed order with this file.
CreatorTable& table() {
    static CreatorTable creators;
    return creators;
}

bool canAdd() {
    return table().canAdd();
}

} // namespace

void PageCreator::destroy(Page* page) {
    delete page;
}

void PagePrerequisites::_reg(PageCreator* creator) {
    TOLMAR_ASSERT(creator && !_get(creator->getName(), creator->getCategory()));
    TOLMAR_ASSERT(canAdd());
    table().add(creator);
}

PageCreator* PagePrerequisites::_get(const std::string& name, const std::string& category) {
    for (PageCreator* creator : table())
        if (creator->getName() == name && creator->getCategory() == category)
            return creator;
    return nullptr;
}

PageCreator* PagePrerequisites::findByName(const std::string& name) {
    for (PageCreator* creator : table())
        if (creator->getName() == name)
            return creator;
    return nullptr;
}

void PagePrerequisites::forEach(void (*callback)(PageCreator* creator)) {
    for (PageCreator* creator : table())
        callback(creator);
}
