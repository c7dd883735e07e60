// The social centre's service over the social SDK: launch pass-through, app
// activation, URL handling and the advertiser-tracking setting from consent.
// Login, logout and sharing are not offered in this application. Main thread.
#pragma once

#include "TolmarEngine/ios/services/social/SocialService.h"

#include <memory>

class SocialServiceDefault : public SocialService {
public:
    static std::unique_ptr<SocialServiceDefault> create() { return std::make_unique<SocialServiceDefault>(); }
    void setup(SocialServiceDelegate* delegate, const kit::LaunchOptions& options) override;
    void onActivate() override;
    bool handleOpenURL(const std::string& url, const kit::LaunchOptions& options) override;
    bool login() override { return false; }
    bool logout() override { return false; }
    bool share(const std::string&, const std::string&) override { return false; }

private:
    SocialServiceDelegate* mDelegate = nullptr;
};
