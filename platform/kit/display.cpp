#include "platform/kit/display.h"

#include "platform/kit/detail/reset.h"

#include <algorithm>
#include <vector>

namespace kit {
namespace {

std::vector<std::weak_ptr<DisplayLink>>& links() {
    static std::vector<std::weak_ptr<DisplayLink>> list;
    return list;
}
DisplaySurface* gSurface = nullptr;

void prune() {
    auto& list = links();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const auto& weak) {
                                  auto link = weak.lock();
                                  return !link || !link->isValid();
                              }),
               list.end());
}

} // namespace

std::shared_ptr<DisplayLink> DisplayLink::create(std::function<void()> fn) {
    std::shared_ptr<DisplayLink> link(new DisplayLink(std::move(fn)));
    links().push_back(link);
    return link;
}

DisplayLink::~DisplayLink() = default;

void DisplayLink::invalidate() {
    mFn = nullptr;
}

void fireDisplayLinksImpl() {
    prune();
    const auto snapshot = links();
    for (const auto& weak : snapshot) {
        auto link = weak.lock();
        // Copied: the callback may invalidate its own link.
        if (link && link->mFn) {
            auto fn = link->mFn;
            fn();
        }
    }
}

DisplaySurface* displaySurface() {
    return gSurface;
}

namespace driver {
void setDisplaySurface(DisplaySurface* surface) {
    gSurface = surface;
}
void fireDisplayLinks() {
    fireDisplayLinksImpl();
}
size_t displayLinkCount() {
    prune();
    return links().size();
}
} // namespace driver

namespace detail {
void resetDisplay() {
    links().clear();
    gSurface = nullptr;
}
} // namespace detail
} // namespace kit
