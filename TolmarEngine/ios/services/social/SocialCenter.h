// Serves the engine's social sign-in through one social service: login, logout and
// share, one action at a time, each result handed to the engine as an XML property
// list. Main thread; the centre owns its service.
#pragma once

#include "TolmarEngine/ios/services/social/SocialService.h"
#include "TolmarEngine/native/platform.h"

#include <atomic>
#include <memory>

class SocialCenter : public SocialServiceDelegate {
public:
    // Only one centre lives at a time; with a service it installs the engine's
    // social slots and sets the service up.
    SocialCenter(std::unique_ptr<SocialService> service, const kit::LaunchOptions& launchOptions);
    ~SocialCenter();
    SocialCenter(const SocialCenter&) = delete;
    SocialCenter& operator=(const SocialCenter&) = delete;

    static SocialCenter* get();

    void onActivate();
    bool handleOpenURL(const std::string& url, const kit::LaunchOptions& options);
    bool login(platform::SocialCallback callback);
    bool logout(platform::SocialCallback callback);
    bool share(const std::string& content, const std::string& message, platform::SocialCallback callback);

    void onActionResult(uint64_t action, bool result,
                        const std::map<std::string, std::string>& data) override;

private:
    // Starts `action` when none runs; the service's refusal leaves the centre idle.
    bool startAction(uint64_t action, platform::SocialCallback callback, const std::function<bool()>& ask);

    std::atomic<bool> mCanChangeAction = true;
    std::unique_ptr<SocialService> mService;
    uint64_t mCurrentAction = kSocialActionNone;
    platform::SocialCallback mCompleteCallback = nullptr;
};
