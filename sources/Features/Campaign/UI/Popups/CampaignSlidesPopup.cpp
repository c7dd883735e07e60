#include "sources/Features/Campaign/UI/Popups/CampaignSlidesPopup.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Features/Campaign/UI/campaign_ui_lib.h"
#include "sources/Tools/Packs/Pack.h"
#include "sources/Tools/Packs/PacksManager.h"

#include <memory>
#include <vector>

namespace campaign::ui {

namespace {

constexpr int kLastSuffixedLanguage = 17;

gameAPI::Country& slidesCountry() {
    static gameAPI::Country country = gameAPI::Country::Num;
    return country;
}

Pack* regionPack(gameAPI::Country country) {
    const std::string name = lib::getRegionPackName(country);
    PacksManager* packs = PacksManager::find();
    return name.empty() || !packs ? nullptr : packs->getPack(String(name.c_str()));
}

// "slides" in the player's language, else in English.
String textName(const Pack& pack) {
    String name("slides_lng");
    const int language = localization::getLanguage();
    if (language >= 0 && language <= kLastSuffixedLanguage)
        name.replace("_lng", localization::getLanguageSuffix(language));
    return pack.hasAsset(name) ? name : String("slides_eng");
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t begin = 0;
    while (begin <= text.size()) {
        const size_t end = text.find('\n', begin);
        lines.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos)
            break;
        begin = end + 1;
    }
    return lines;
}

} // namespace

void CampaignSlidesPopup::setCountry(gameAPI::Country country) {
    slidesCountry() = country;
}

gameAPI::Country CampaignSlidesPopup::getCountry() {
    return slidesCountry();
}

bool CampaignSlidesPopup::isPackReady(gameAPI::Country country) {
    const std::string name = lib::getRegionPackName(country);
    const PacksManager* packs = PacksManager::find();
    return !name.empty() && packs && packs->hasPack(String(name.c_str()));
}

std::string CampaignSlidesPopup::getSlideText(gameAPI::Country country, unsigned int slide) {
    Pack* pack = regionPack(country);
    if (!pack)
        return std::string();
    unsigned size = 0;
    std::unique_ptr<void, void (*)(void*)> data(pack->loadAsset(textName(*pack), &size), tolmar_free);
    if (!TOLMAR_SOFT_ASSERT(data))
        return std::string();
    const std::vector<std::string> strings =
        splitLines(std::string(static_cast<const char*>(data.get()), size));
    const unsigned index = slide;
    if (!TOLMAR_SOFT_ASSERT(index > 0 && index <= strings.size()))
        return std::string();
    return strings[index - 1];
}

std::string CampaignSlidesPopup::_getSlideText(unsigned int slide) {
    return getSlideText(slidesCountry(), slide);
}

String CampaignSlidesPopup::_getSlideImage(unsigned int slide) {
    return String("slide_%s_0%d", gameAPI::countryToString(slidesCountry()), int(slide));
}

bool CampaignSlidesPopup::_isContentReady() {
    return isPackReady(slidesCountry());
}

bool CampaignSlidesPopup::_hasNextStep(unsigned int slide, bool&) {
    return slide < kSlides && _isContentReady();
}

} // namespace campaign::ui
