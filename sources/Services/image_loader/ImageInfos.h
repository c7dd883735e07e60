// Descriptions of a server-named image: one record per language with the URL
// to download on this device, its size and the names under which the file is
// cached and its texture is known. Main thread only; records are shared and
// never change once built.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"

#include <memory>
#include <vector>

namespace proto_vantor {
class ResourceUrl;
}
namespace plist {
class Element;
}

namespace image_loader {

// The engine's language number of a record valid in every language.
constexpr int kAnyLanguage = 18;

// The extension of a URL as cached file names carry it: from the last '.' of
// the last segment of its path (no query, no fragment), lower-cased, only
// when 1 to 8 ASCII letters or digits follow the dot; otherwise empty.
String urlExtension(const char* url);
// A device extension as the index may name one: ".etc2", ".pvrtc", ".dds" or
// empty; anything else becomes empty.
String safeDeviceExtension(const char* ext);

class ImageInfos {
public:
    class ImageInfo {
    public:
        ImageInfo(const String& url, int lang, int width, int height, const String& ext);

        const String& getUrl() const { return mUrl; }
        int getLang() const { return mLang; }
        const String& getExt() const { return mExt; }
        bool isZip() const { return mIsZip; }
        // "il/" + MD5 of the URL + its extension; empty for a URL without one.
        String getCacheName() const { return mCacheName; }
        // The name of the file the texture is made from: for an archive its
        // unzipped entry (cache name + device extension), else the cache name.
        String getTextureName() const { return mIsZip ? mTextureName : mCacheName; }

        const int width;
        const int height;

    private:
        String mUrl;
        int mLang;
        String mExt;
        bool mIsZip = false;
        String mTextureName;
        String mCacheName;
    };

    ImageInfos() = default;
    explicit ImageInfos(const proto_vantor::ResourceUrl& resource);
    // A config element: "image_url", "platform_urls.width", "platform_urls.height"
    // and "platform_urls.platforms" (URLs by device extension).
    explicit ImageInfos(const plist::Element* element);

    // The record of the current language, else the first; null when empty.
    std::shared_ptr<const ImageInfo> getImageInfo() const;
    const std::vector<std::shared_ptr<const ImageInfo>>& getInfos() const { return mInfos; }
    bool empty() const { return mInfos.empty(); }

    // The URL to use and, when a platform URL was chosen, the device
    // extension in `ext`.
    static String _getImageInfo(const proto_vantor::ResourceUrl& resource, String& ext);
    // Records valid in every language (or in language 0) go to the front, the
    // others to the end; false for an empty URL.
    bool _addImageInfo(const String& url, int lang, int width, int height, const String& ext);

private:
    std::vector<std::shared_ptr<const ImageInfo>> mInfos;
};

} // namespace image_loader
