#include "sources/Services/downloader/UI/lib.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/TextureLoader.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Services/downloader/Api/downloader.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace downloader::ui::lib {
namespace {

constexpr uint64_t kMegabyte = 1048576;
constexpr int kNumCountries = 48;
constexpr int kFirstCountry = 0;
constexpr int kSecondCountry = 1;
// The unit kinds whose historical-reference packs are always wanted.
constexpr int kReferenceUnitKinds[] = {0, 24, 25};
// The unit kind whose packs come with the common campaign packs.
constexpr int kCommonUnitKind = 28;
constexpr int kGameplayQOR = 1;
constexpr int kGameplayVYX = 3;
constexpr unsigned kCampaignListBase = 1000;
constexpr const char* kRingImage = "requests_indicator_ring";
constexpr uint32_t kRingColor = 0xFFFFE950u;
constexpr float kRingScale = 0.7f;
constexpr float kRingDegreesPerSecond = 100.0f;

PackSources gSources;

// The packs the campaign needs next, and the mission it was built for.
struct CampaignOrder {
    std::vector<String> packs;
    std::optional<int> mission;
};
CampaignOrder gCampaignOrder;

// The text of a key, the key itself when the strings lack it.
const char* localize(const char* key) {
    return localization::hasString(key) ? localization::getString(key, key) : key;
}

template <class T, class... Args> T ask(const std::function<T(Args...)>& source, Args... args) {
    return source ? source(args...) : T{};
}

String regionPack(int country) {
    const String name = ask(gSources.regionName, country);
    return name.empty() ? String() : String(("region_" + std::string(name.data())).c_str());
}

void appendOnce(std::vector<String>& list, const String& name) {
    if (!name.empty() && std::find(list.begin(), list.end(), name) == list.end())
        list.push_back(name);
}

void appendAllOnce(std::vector<String>& list, const std::vector<String>& names) {
    for (const String& name : names)
        appendOnce(list, name);
}

std::optional<CampaignFacts> campaignFacts() {
    CampaignFacts facts;
    if (!gSources.campaign || !gSources.campaign(facts))
        return std::nullopt;
    return facts;
}

std::vector<String> buildCampaignOrder(const CampaignFacts& facts) {
    std::vector<String> packs;
    appendOnce(packs, "battle");
    const int missions = static_cast<int>(facts.missionUnitKinds.size());
    for (int mission = std::max(facts.currentMission, 0); mission < missions; ++mission)
        for (const int kind : facts.missionUnitKinds[static_cast<size_t>(mission)])
            appendAllOnce(packs, ask(gSources.unitPacks, kind));
    const int gameplay = ask(gSources.gameplayType);
    if (gameplay == kGameplayQOR || gameplay == kGameplayVYX)
        appendAllOnce(packs, ask(gSources.modePacks, gameplay));
    appendOnce(packs, "campaign");
    appendOnce(packs, regionPack(facts.currentCountry));
    appendOnce(packs, "common");
    appendAllOnce(packs, ask(gSources.unitPacks, kCommonUnitKind));
    appendOnce(packs, "warbase");
    appendOnce(packs, regionPack(kSecondCountry));
    return packs;
}

} // namespace

void setPackSources(PackSources sources) {
    gSources = std::move(sources);
    gCampaignOrder = {};
}

String sizeToText(int64_t bytes) {
    const uint64_t size = bytes > 0 ? static_cast<uint64_t>(bytes) : 0;
    const uint64_t megabytes = size / kMegabyte;
    String text;
    if (megabytes == 0)
        text.format("%llu %s", static_cast<unsigned long long>(size / 1024),
                    localize("IDS_DOWNLOAD_SIZE_KB"));
    else
        text.format("%llu %s", static_cast<unsigned long long>(megabytes), localize("IDS_DOWNLOAD_SIZE_MB"));
    return text;
}

String speedToText(uint32_t bytesPerSecond) {
    const double megabytes = static_cast<double>(bytesPerSecond) / static_cast<double>(kMegabyte);
    String text;
    if (megabytes > 1.0)
        text.format("%.2lf %s", std::round(megabytes * 100.0) / 100.0, localize("IDS_DOWNLOAD_SIZE_MB"));
    else
        text.format("%u %s", bytesPerSecond / 1024u, localize("IDS_DOWNLOAD_SIZE_KB"));
    text.append(localize("IDS_DOWNLOAD_SPEED_PER_SECOND"));
    return text;
}

String getNetworkText() {
    static constexpr const char* kKeys[] = {"IDS_DOWNLOAD_NET_TYPE_NO_NET", "IDS_DOWNLOAD_NET_TYPE_WIFI",
                                            "IDS_DOWNLOAD_NET_TYPE_CELLULAR", "IDS_DOWNLOAD_NET_TYPE_UNKNOWN",
                                            "IDS_DOWNLOAD_NET_TYPE_LAN"};
    constexpr int kUnknown = 3;
    const int status = api::getNetworkStatus();
    return localize(kKeys[status >= 0 && status < 5 ? status : kUnknown]);
}

UIElement* createIndicator(const char* name) {
    UIElement* ring = ui_tools::createElem(name ? name : "Ring", 1, nullptr, UIElement::Align::Center,
                                           UIElement::Anchor::Center);
    UIPImage* image = ring->getProp<UIPImage>();
    image->setMaterial(kRingImage, true);
    image->setColor(kRingColor);
    ring->setSize(ring->getSize() * kRingScale);
    if (UIAffectorsWrapper* spin = UIAffectorsWrapper::create(ring, -1))
        spin->addAffector(
            new RotateUIAffector(0.0f, std::numeric_limits<float>::max(), kRingDegreesPerSecond));
    return ring;
}

std::vector<String> collectAllPossiblePacks() {
    std::vector<String> packs = ask(gSources.pagePrerequisites);
    for (int country = 0; country < kNumCountries; ++country) {
        const String region = regionPack(country);
        if (!region.empty())
            packs.push_back(region);
    }
    for (const int kind : kReferenceUnitKinds) {
        const String unitClass = ask(gSources.unitClassName, kind);
        if (!unitClass.empty())
            packs.emplace_back(("iri_" + std::string(unitClass.data())).c_str());
    }
    for (const char* reference : {"iri_medal", "iri_commander", "iri_scientists", "iri_slides"})
        packs.emplace_back(reference);
    if (TextureLoader::isUsing2x())
        packs.emplace_back("common_icons_2x");
    packs.emplace_back("common_optional");
    const std::vector<String> battle = ask(gSources.battleOptionalPacks);
    packs.insert(packs.end(), battle.begin(), battle.end());
    std::sort(packs.begin(), packs.end(), [](const String& a, const String& b) { return a < b; });
    packs.erase(std::unique(packs.begin(), packs.end()), packs.end());
    return packs;
}

unsigned int getPackPriority(const String& name) {
    const std::optional<CampaignFacts> facts = campaignFacts();
    if (facts && facts->currentCountry == kFirstCountry && gCampaignOrder.mission != facts->currentMission) {
        gCampaignOrder.packs = buildCampaignOrder(*facts);
        gCampaignOrder.mission = facts->currentMission;
    }
    const auto& order = gCampaignOrder.packs;
    const auto found = std::find(order.begin(), order.end(), name);
    if (found != order.end())
        return kCampaignListBase + static_cast<unsigned>(order.size()) -
               static_cast<unsigned>(found - order.begin());
    if (name == "warbase")
        return 200;
    if (name == "campaign")
        return 180;
    if (facts && name == regionPack(facts->currentCountry))
        return 120;
    if (name == "campaign_second")
        return 80;
    if (std::string(name.data()).find("unit") != std::string::npos)
        return 60;
    if (name == "common_optional")
        return 50;
    if (name == "common_icons_2x")
        return 40;
    return 0;
}

} // namespace downloader::ui::lib
