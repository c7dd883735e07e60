#include "TolmarEngine/ios/services/social/SocialCenter.h"

#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"

#include <string>
#include <utility>

namespace {

SocialCenter* gSocialCenter = nullptr;

namespace social_slots {
int login(platform::SocialCallback callback) {
    return gSocialCenter && gSocialCenter->login(callback);
}
int logout(platform::SocialCallback callback) {
    return gSocialCenter && gSocialCenter->logout(callback);
}
} // namespace social_slots

// The result as an XML property list: a dictionary of strings.
std::string xmlPlist(const std::map<std::string, std::string>& data) {
    plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem dict(root);
    for (const auto& [name, value] : data)
        dict.addString(name.c_str(), value.c_str());
    unsigned size = 0;
    void* bytes = plist::saveToMemory(root, false, &size);
    plist::destroyElement(root);
    std::string out(static_cast<const char*>(bytes), bytes ? size : 0);
    tolmar_free(bytes);
    return out;
}

} // namespace

SocialCenter::SocialCenter(std::unique_ptr<SocialService> service, const kit::LaunchOptions& launchOptions)
    : mService(std::move(service)) {
    TOLMAR_ASSERT(!gSocialCenter);
    gSocialCenter = this;
    if (mService) {
        platform::install::socialLogin(social_slots::login);
        platform::install::socialLogout(social_slots::logout);
        mService->setup(this, launchOptions);
    }
}

SocialCenter::~SocialCenter() {
    gSocialCenter = nullptr;
}

SocialCenter* SocialCenter::get() {
    return gSocialCenter;
}

void SocialCenter::onActivate() {
    mCanChangeAction = true;
    if (mService)
        mService->onActivate();
}

bool SocialCenter::handleOpenURL(const std::string& url, const kit::LaunchOptions& options) {
    return mService && mService->handleOpenURL(url, options);
}

bool SocialCenter::login(platform::SocialCallback callback) {
    return startAction(kSocialActionLogin, callback, [this] { return mService->login(); });
}

bool SocialCenter::logout(platform::SocialCallback callback) {
    return startAction(kSocialActionLogout, callback, [this] { return mService->logout(); });
}

bool SocialCenter::share(const std::string& content, const std::string& message,
                         platform::SocialCallback callback) {
    if (content.empty())
        return false;
    return startAction(kSocialActionShare, callback, [&] { return mService->share(content, message); });
}

bool SocialCenter::startAction(uint64_t action, platform::SocialCallback callback,
                               const std::function<bool()>& ask) {
    if (!mService || !mCanChangeAction)
        return false;
    mCompleteCallback = callback;
    mCurrentAction = action;
    mCanChangeAction = false;
    if (ask())
        return true;
    mCompleteCallback = nullptr;
    mCurrentAction = kSocialActionNone;
    mCanChangeAction = true;
    return false;
}

void SocialCenter::onActionResult(uint64_t action, bool result,
                                  const std::map<std::string, std::string>& data) {
    if (action != mCurrentAction)
        return;
    const std::string list = xmlPlist(data);
    platform::SocialCallback callback = std::exchange(mCompleteCallback, nullptr);
    mCurrentAction = kSocialActionNone;
    mCanChangeAction = true;
    if (callback)
        callback(result, list.data(), static_cast<unsigned>(list.size()));
}
