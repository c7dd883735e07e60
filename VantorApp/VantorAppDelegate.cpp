#include "VantorApp/VantorAppDelegate.h"

std::shared_ptr<TolmarViewController> VantorAppDelegate::createViewController() {
    return std::make_shared<VantorViewController>(mGameHooks);
}
