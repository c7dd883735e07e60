#include "VantorApp/VantorAppDelegate.h"

#include "VantorApp/VantorViewController.h"

std::shared_ptr<TolmarViewController> VantorAppDelegate::createViewController() {
    return std::make_shared<VantorViewController>();
}
