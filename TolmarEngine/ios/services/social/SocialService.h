// The protocol the social centre's service implements: set-up with the launch
// options, activation, URL handling, and the social actions. Main thread; the
// centre owns its service.
#pragma once

#include "platform/kit/application.h"

#include <string>

class SocialServiceDelegate {
public:
    virtual ~SocialServiceDelegate() = default;
};

class SocialService {
public:
    virtual ~SocialService() = default;
    virtual void setup(SocialServiceDelegate* delegate, const kit::LaunchOptions& options) = 0;
    virtual void onActivate() = 0;
    virtual bool handleOpenURL(const std::string& url, const kit::LaunchOptions& options) = 0;
    // False when the action did not start.
    virtual bool login() = 0;
    virtual bool logout() = 0;
    virtual bool share(const std::string& message) = 0;
};
