// Image descriptions: the compressed or plain choice, cache and texture names
// (digests from Python's hashlib), language placement and fallback.
#include "sources/Context/Protocol/Proto/downloaded_static.pb.h"
#include "tests/sources/Services/image_loader/image_loader_harness.h"

namespace image_loader_test {
namespace {

using image_loader::ImageInfos;

class Infos : public LoaderTest {
protected:
    // The engine's language is Russian (1), which the server settings make supported.
    void SetUp() override {
        gs_test::forcedLanguage() = 1;
        LoaderTest::SetUp();
        ASSERT_TRUE(localization::setLanguage(1, false));
        image_loader::init();
    }
    void TearDown() override {
        TextureLoader::setDefaultExtension(".pvrtc");
        LoaderTest::TearDown();
    }

    static proto_vantor::ResourceUrl resource(const std::string& url, int width = 512, int height = 256) {
        proto_vantor::ResourceUrl r;
        r.set_url(url);
        r.set_width(width);
        r.set_height(height);
        return r;
    }
    static void addPlatform(proto_vantor::ResourceUrl& r, proto_vantor::PlatformResourceFormatType format,
                            const std::string& url) {
        auto* platform = r.add_platform_urls();
        platform->set_format(format);
        platform->set_url(url);
    }
};

TEST_F(Infos, TheDevicesCompressedVariantIsChosenElseThePlainImageWithAWarning) {
    proto_vantor::ResourceUrl r = resource("https://cdn.test/plain.png");
    addPlatform(r, proto_vantor::ETC2, "https://cdn.test/e.zip");
    addPlatform(r, proto_vantor::PVRTC, "https://cdn.test/p.zip");

    TextureLoader::setDefaultExtension(".pvrtc");
    const auto pvrtc = ImageInfos(r).getImageInfo();
    EXPECT_STREQ(pvrtc->getUrl().data(), "https://cdn.test/p.zip");
    EXPECT_STREQ(pvrtc->getExt().data(), ".pvrtc");
    EXPECT_FALSE(logs().contains("Warning! ImageInfos"));

    TextureLoader::setDefaultExtension(".png");
    const auto plain = ImageInfos(r).getImageInfo();
    EXPECT_STREQ(plain->getUrl().data(), "https://cdn.test/plain.png");
    EXPECT_STREQ(plain->getExt().data(), "");
    EXPECT_TRUE(
        logs().contains("Warning! ImageInfos: get PNG with url: '/plain.png'. Device specific ext: '.png'"));

    // Switched off by config 0, the plain image is taken without a word.
    installOptimization(false);
    {
        config::ConfigMask mask;
        mask.set(0);
        event::send<event::Id::ConfigsApplied>(&mask);
    }
    EXPECT_FALSE(image_loader::isImageOptimizationEnabled());
    logs().clear();
    TextureLoader::setDefaultExtension(".pvrtc");
    EXPECT_STREQ(ImageInfos(r).getImageInfo()->getUrl().data(), "https://cdn.test/plain.png");
    EXPECT_FALSE(logs().contains("Warning!"));
}

TEST_F(Infos, ZippedVariantsUnzipToTheCacheNameFollowedByTheDeviceExtension) {
    TextureLoader::setDefaultExtension(".etc2");
    proto_vantor::ResourceUrl r = resource("https://cdn.test/plain.zip");
    addPlatform(r, proto_vantor::ETC2, "https://cdn.test/tex.zip");
    const auto zipped = ImageInfos(r).getImageInfo();
    EXPECT_TRUE(zipped->isZip());
    EXPECT_STREQ(zipped->getCacheName().data(), cacheName("https://cdn.test/tex.zip", ".zip").c_str());
    EXPECT_STREQ(zipped->getTextureName().data(),
                 (cacheName("https://cdn.test/tex.zip", ".zip") + ".etc2").c_str());

    r.clear_platform_urls();
    const auto plain = ImageInfos(r).getImageInfo();
    EXPECT_TRUE(plain->isZip());
    EXPECT_STREQ(plain->getTextureName().data(), plain->getCacheName().data());

    logs().expectLog(checkReport("width != 0"));
    logs().expectLog(checkReport("height != 0"));
    EXPECT_TRUE(ImageInfos(resource("https://cdn.test/a.zip", 0, 0)).getImageInfo()->isZip());
    EXPECT_EQ(logs().count(checkReport("width != 0")), 1u);
    EXPECT_EQ(logs().count(checkReport("height != 0")), 1u);
}

TEST_F(Infos, CacheNamesTakeOnlyASafeExtensionFromThePath) {
    struct Case {
        const char* url;
        const char* extension; // null: no usable extension, so no cache name
    };
    const Case cases[] = {
        {"https://cdn.test/a/b.png", ".png"},
        {"https://cdn.test/a/b.PNG?sig=1.2#x.y", ".png"},
        {"https://cdn.test/a/b.zip?sig=abc", ".zip"},
        {"https://cdn.test/img", nullptr},
        {"https://cdn.test", nullptr},
        {"https://cdn.test/a.b/img?x=1.png", nullptr},
        {"https://cdn.test/a/b.verylong1", nullptr},
        {"https://cdn.test/a/b.p%2Fg", nullptr},
        {"https://cdn.test/a/b.", nullptr},
        {"relative/b.webp", ".webp"},
    };
    logs().expectLog(checkReport("!\"Url without extension!\""));
    for (const Case& c : cases) {
        const auto info = infosOf(c.url, 4, 4).getImageInfo();
        ASSERT_TRUE(info) << c.url;
        if (c.extension)
            EXPECT_STREQ(info->getCacheName().data(), cacheName(c.url, c.extension).c_str()) << c.url;
        else
            EXPECT_STREQ(info->getCacheName().data(), "") << c.url;
        EXPECT_EQ(info->isZip(), c.extension && std::string(c.extension) == ".zip") << c.url;
    }
    EXPECT_EQ(logs().count(checkReport("!\"Url without extension!\"")), 6u);

    // Letter case is part of the URL: two names; the same URL: one name.
    EXPECT_NE(infosOf("https://cdn.test/A.png").getImageInfo()->getCacheName(),
              infosOf("https://cdn.test/a.png").getImageInfo()->getCacheName());
    EXPECT_EQ(infosOf("https://cdn.test/a.png").getImageInfo()->getCacheName(),
              infosOf("https://cdn.test/a.png").getImageInfo()->getCacheName());
}

TEST_F(Infos, LanguagesPlaceRecordsAndPickTheCurrentOneElseTheFirst) {
    ASSERT_EQ(localization::getLanguage(), 1);
    proto_vantor::ResourceUrl r = resource("https://cdn.test/ru.png");
    r.set_localization(proto_vantor::Localization(2));
    const ImageInfos russian(r);
    ASSERT_EQ(russian.getInfos().size(), 1u);
    EXPECT_EQ(russian.getInfos()[0]->getLang(), 1);
    EXPECT_STREQ(russian.getImageInfo()->getUrl().data(), "https://cdn.test/ru.png");
    r.set_localization(proto_vantor::Localization(6));
    const ImageInfos spanish(r);
    EXPECT_EQ(spanish.getInfos()[0]->getLang(), 5);
    EXPECT_STREQ(spanish.getImageInfo()->getUrl().data(), "https://cdn.test/ru.png")
        << "the only, first record";
    r.set_localization(proto_vantor::Localization(0));
    EXPECT_EQ(ImageInfos(r).getInfos()[0]->getLang(), image_loader::kAnyLanguage);

    ImageInfos mixed;
    mixed._addImageInfo("https://cdn.test/any1.png", image_loader::kAnyLanguage, 0, 0, "");
    mixed._addImageInfo("https://cdn.test/de.png", 2, 0, 0, "");
    mixed._addImageInfo("https://cdn.test/en.png", 0, 0, 0, "");
    mixed._addImageInfo("https://cdn.test/ru2.png", 1, 0, 0, "");
    std::vector<std::string> order;
    for (const auto& info : mixed.getInfos())
        order.emplace_back(info->getUrl().data());
    EXPECT_EQ(order, (std::vector<std::string>{"https://cdn.test/en.png", "https://cdn.test/any1.png",
                                               "https://cdn.test/de.png", "https://cdn.test/ru2.png"}));
    EXPECT_STREQ(mixed.getImageInfo()->getUrl().data(), "https://cdn.test/ru2.png");

    logs().expectLog(checkReport("!\"Invalid url\""));
    const ImageInfos empty(resource(""));
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.getImageInfo(), nullptr);
}

TEST_F(Infos, ConfigElementsNameTheirVariantByDeviceExtension) {
    plist::Elem element(plist::createElement(plist::tDict, "", nullptr, false));
    element.addString("image_url", "https://cdn.test/plain.png");
    plist::Elem platforms = element.addDict("platform_urls");
    platforms.addInt("width", 300);
    platforms.addInt("height", 200);
    platforms.addDict("platforms").addString(".pvrtc", "https://cdn.test/tex.zip");

    TextureLoader::setDefaultExtension(".pvrtc");
    const auto chosen = ImageInfos(element.get()).getImageInfo();
    EXPECT_STREQ(chosen->getUrl().data(), "https://cdn.test/tex.zip");
    EXPECT_STREQ(chosen->getExt().data(), ".pvrtc");
    EXPECT_EQ(chosen->getLang(), image_loader::kAnyLanguage);
    EXPECT_EQ(chosen->width, 300);

    platforms.removeElem("width");
    logs().expectLog(checkReport("width > 0 && height > 0"));
    const auto plain = ImageInfos(element.get()).getImageInfo();
    EXPECT_STREQ(plain->getUrl().data(), "https://cdn.test/plain.png");
    EXPECT_TRUE(logs().contains("Warning! ImageInfos: get PNG with url: '/plain.png'."));
    element.destroy();
}

} // namespace
} // namespace image_loader_test
