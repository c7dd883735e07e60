#include "sources/Services/image_loader/ImageInfos.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/TextureLoader.h"
#include "TolmarEngine/native/network/url_for_log.h"
#include "TolmarEngine/native/tools/tools.h"
#include "sources/Context/Protocol/Proto/downloaded_static.pb.h"
#include "sources/Services/image_loader/image_loader.h"
#include "sources/Tools/api_tools.h"

#include <cstring>

namespace image_loader {
namespace image_infos {

constexpr unsigned kMaxExtensionLength = 8;
// The platform formats 1, 2 and 3 by their device extensions.
constexpr const char* kFormatExtensions[] = {".etc2", ".pvrtc", ".dds"};

bool isAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

int languageOf(int protoLanguage) {
    const int language = api_tools::languageFromProto(protoLanguage);
    return language < 0 ? kAnyLanguage : language;
}

} // namespace image_infos

String urlExtension(const char* url) {
    if (!url)
        return {};
    const size_t end = std::strcspn(url, "?#");
    const char* scheme = std::strstr(url, "://");
    size_t pathStart = 0;
    if (scheme && size_t(scheme - url) < end) {
        const size_t authority = size_t(scheme - url) + 3;
        const char* slash = static_cast<const char*>(std::memchr(url + authority, '/', end - authority));
        // Without a path there is nothing but the host, whose dots name no file.
        if (!slash)
            return {};
        pathStart = size_t(slash - url);
    }
    size_t segment = pathStart;
    for (size_t i = pathStart; i < end; ++i)
        if (url[i] == '/')
            segment = i + 1;
    size_t dot = end;
    for (size_t i = segment; i < end; ++i)
        if (url[i] == '.')
            dot = i;
    const size_t length = dot < end ? end - dot - 1 : 0;
    if (length == 0 || length > image_infos::kMaxExtensionLength)
        return {};
    String ext(".");
    for (size_t i = dot + 1; i < end; ++i) {
        if (!image_infos::isAsciiAlnum(url[i]))
            return {};
        ext.push(char(url[i] >= 'A' && url[i] <= 'Z' ? url[i] - 'A' + 'a' : url[i]));
    }
    return ext;
}

String safeDeviceExtension(const char* ext) {
    for (const char* known : image_infos::kFormatExtensions)
        if (ext && std::strcmp(ext, known) == 0)
            return known;
    return {};
}

ImageInfos::ImageInfo::ImageInfo(const String& url, int lang, int width, int height, const String& ext)
    : width(width), height(height), mUrl(url), mLang(lang), mExt(ext) {
    const String extension = urlExtension(url.data());
    if (extension.empty()) {
        TOLMAR_SOFT_ASSERT(!"Url without extension!");
        return;
    }
    String digest;
    tools::md5Hex(url.data(), url.length(), digest);
    mCacheName = String("il/") + digest.data() + extension.data();
    if (extension == ".zip") {
        TOLMAR_SOFT_ASSERT(width != 0);
        TOLMAR_SOFT_ASSERT(height != 0);
        mIsZip = true;
        mTextureName = mCacheName + mExt.data();
    }
}

ImageInfos::ImageInfos(const proto_vantor::ResourceUrl& resource) {
    String ext;
    const String url = _getImageInfo(resource, ext);
    _addImageInfo(url, image_infos::languageOf(resource.localization()), int(resource.width()),
                  int(resource.height()), ext);
}

ImageInfos::ImageInfos(const plist::Element* element) {
    const plist::Elem root(const_cast<plist::Element*>(element));
    const int width = root.getElemByPath("platform_urls.width").getInt(0);
    const int height = root.getElemByPath("platform_urls.height").getInt(0);
    const String plainUrl = root.getElem("image_url").getString("");
    String url;
    String ext;
    if (isImageOptimizationEnabled() && TOLMAR_SOFT_ASSERT(width > 0 && height > 0)) {
        const String device = TextureLoader::getDefaultExtension();
        const plist::Elem platformUrl = root.getElemByPath("platform_urls.platforms").getElem(device.data());
        if (platformUrl.isValid()) {
            url = platformUrl.getString("");
            ext = device;
        }
    }
    if (ext.empty()) {
        if (isImageOptimizationEnabled())
            LOG_INFO("Warning! ImageInfos: get PNG with url: '%s'.",
                     network::urlForLog(plainUrl.data()).c_str());
        url = plainUrl;
    }
    _addImageInfo(url, kAnyLanguage, width, height, ext);
}

String ImageInfos::_getImageInfo(const proto_vantor::ResourceUrl& resource, String& ext) {
    if (!isImageOptimizationEnabled())
        return resource.url().c_str();
    const String device = TextureLoader::getDefaultExtension();
    for (const auto& platform : resource.platform_urls()) {
        const int format = int(platform.format());
        if (format >= 1 && format <= 3 && device == image_infos::kFormatExtensions[format - 1]) {
            ext = device;
            return platform.url().c_str();
        }
    }
    LOG_INFO("Warning! ImageInfos: get PNG with url: '%s'. Device specific ext: '%s'",
             network::urlForLog(resource.url().c_str()).c_str(), device.data());
    return resource.url().c_str();
}

bool ImageInfos::_addImageInfo(const String& url, int lang, int width, int height, const String& ext) {
    if (url.empty()) {
        TOLMAR_SOFT_ASSERT(!"Invalid url");
        return false;
    }
    auto info = std::make_shared<const ImageInfo>(url, lang, width, height, ext);
    if (lang == kAnyLanguage || lang == 0)
        mInfos.insert(mInfos.begin(), std::move(info));
    else
        mInfos.push_back(std::move(info));
    return true;
}

std::shared_ptr<const ImageInfos::ImageInfo> ImageInfos::getImageInfo() const {
    const int language = localization::getLanguage();
    for (const auto& info : mInfos)
        if (info->getLang() == language)
            return info;
    return mInfos.empty() ? nullptr : mInfos.front();
}

} // namespace image_loader
