// The protocol the social centre's service implements: set-up with the launch
// options, activation, URL handling, and the social actions. Main thread; the
// centre owns its service.
#pragma once

#include "platform/kit/application.h"

#include <cstdint>
#include <map>
#include <string>

// Social actions by number; kSocialActionNone when none runs.
enum : uint64_t {
    kSocialActionLogin = 0,
    kSocialActionLogout = 1,
    kSocialActionShare = 2,
    kSocialActionNone = 3
};

class SocialServiceDelegate {
public:
    virtual ~SocialServiceDelegate() = default;
    // The end of an action the service started; `data` is a dictionary of texts
    // (for a login: "id", "name", "email", "token").
    virtual void onActionResult(uint64_t action, bool result,
                                const std::map<std::string, std::string>& data) = 0;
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
    // The content text's meaning is the service's.
    virtual bool share(const std::string& content, const std::string& message) = 0;
};
