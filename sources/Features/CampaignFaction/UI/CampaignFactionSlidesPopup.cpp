#include "sources/Features/CampaignFaction/UI/CampaignFactionSlidesPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Features/CampaignFaction/Api/CampaignFaction.h"
#include "sources/Features/UnitsLogic/IRI/iri_lib.h"
#include "sources/Services/downloader/UI/download_popup_logic.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPBlur.h"

#include <cctype>

namespace campaign_faction::ui {

namespace {

using Operations = api::CampaignFactionMilitaryOperations;

CampaignFactionSlidesPopup::Type gOperation = CampaignFactionSlidesPopup::Type::Num;

bool isBreak(char c) {
    return c == ' ' || c == '\n';
}

std::string operationName() {
    const char* name = Operations::typeToString(gOperation);
    return name ? name : "";
}

} // namespace

std::vector<std::string> splitSlideText(const std::string& text, size_t limit) {
    // Byte offsets of the code points, so that the limit counts characters;
    // the breaks are single bytes.
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u)
            starts.push_back(i);
    const auto at = [&](size_t point) { return point < starts.size() ? starts[point] : text.size(); };
    std::vector<std::string> pages;
    size_t start = 0;
    while (starts.size() - start > limit) {
        bool haveCandidate = false;
        size_t candidate = 0;
        bool cut = false;
        for (size_t i = start; i < starts.size() && !cut; ++i) {
            if (!isBreak(text[starts[i]]))
                continue;
            if (i - start <= limit || !haveCandidate) {
                haveCandidate = true;
                candidate = i;
            } else {
                cut = true;
            }
        }
        if (!cut)
            break;
        pages.push_back(text.substr(at(start), at(candidate) - at(start)));
        start = candidate + 1;
    }
    if (start < starts.size() || pages.empty())
        pages.push_back(text.substr(at(start)));
    if (pages.size() > 1) {
        for (size_t i = 0; i < pages.size(); ++i) {
            if (i > 0)
                pages[i] = "... " + pages[i];
            if (i + 1 < pages.size())
                pages[i] += " ...";
        }
    }
    return pages;
}

void CampaignFactionSlidesPopup::setOperation(Type type) {
    gOperation = type;
}

CampaignFactionSlidesPopup::Type CampaignFactionSlidesPopup::getOperation() {
    return gOperation;
}

bool CampaignFactionSlidesPopup::isPackReady() {
    const PacksManager* packs = PacksManager::get();
    return packs && packs->hasPack(String(kPack));
}

void CampaignFactionSlidesPopup::show(bool offerDownload, PopupListener* listener) {
    if (isPackReady()) {
        PopupPage::show(getPageName(), nullptr);
        return;
    }
    if (!offerDownload)
        return;
    downloader::ui::DownloadPopupLogic::Param download;
    download.packs = {String(kPack)};
    PopupPage::show("DownloadPopup", PopupPage::Params(download), listener);
}

CampaignFactionSlidesPopup::~CampaignFactionSlidesPopup() {
    mPages.clear();
}

std::string CampaignFactionSlidesPopup::_getSlideTitle(unsigned int slide) {
    return slide == 1 ? iri::lib::getSlidesText(operationName(), slide, true) : std::string();
}

size_t CampaignFactionSlidesPopup::_textLimit(unsigned slide) {
    const plist::Elem params = api::CampaignFaction::getConfig().getElem("military_operations_params");
    const plist::Elem limit =
        params.getElem(slide == kSlideWithoutImage ? "max_text_without_image" : "max_text_with_image");
    const int64_t value = limit.getInt(int64_t(kDefaultTextLimit));
    return value > 0 ? size_t(value) : kDefaultTextLimit;
}

std::string CampaignFactionSlidesPopup::_getSlideText(unsigned int slide) {
    if (mPages.empty()) {
        for (std::string& page :
             splitSlideText(iri::lib::getSlidesText(operationName(), slide, false), _textLimit(slide)))
            mPages.push_back(std::move(page));
    }
    std::string page = std::move(mPages.front());
    mPages.pop_front();
    gameAPI::Unit::Faction faction;
    uint32_t mission = 0;
    if (!_isOpened(getSlideIndex(), faction, mission))
        mPages.clear();
    return page;
}

String CampaignFactionSlidesPopup::_getSlideImage(unsigned int slide) {
    if (slide == 1 || slide == kSlideWithoutImage)
        return String();
    return String("%s_image_%d", operationName().c_str(), int(slide));
}

bool CampaignFactionSlidesPopup::_hasNextStep(unsigned int slide, bool& newSlide) {
    if (!isPackReady())
        return false;
    newSlide = mPages.empty();
    // The last slide's own further pages are still shown.
    return slide < kLastSlide || !newSlide;
}

bool CampaignFactionSlidesPopup::_isOpened(unsigned slide, gameAPI::Unit::Faction& faction,
                                           uint32_t& mission) {
    const Operations* operations = Operations::get();
    return operations && slide > 0 && operations->getSlideMission(gOperation, slide - 1, faction, mission);
}

void CampaignFactionSlidesPopup::_onSlideCreated(UIElement* slide, UIElement* /*root*/) {
    const unsigned index = getSlideIndex();
    if (index == 1)
        slide->addChild(ui_lib::line::create("Line", {678.0f, 3.0f}, {0.0f, -234.0f}, 0xFF000000u, 1.0f));
    gameAPI::Unit::Faction faction = gameAPI::Unit::Faction::Num;
    uint32_t mission = 0;
    if (_isOpened(index, faction, mission))
        return;
    const glm::vec2 size = slide->getSize();
    UIElement* blur = ui_lib::empty::create("Blur", size, glm::vec2(0.0f));
    slide->addChild(blur);
    blur->getProp<UIPBlur>()->setQuality(UIPBlur::Light, 0, 1.0f);
    UIElement* fade = ui_lib::image::create("Fade", "_white_4x4_", glm::vec2(0.0f));
    slide->addChild(fade);
    fade->scaleToSize(size, true);
    fade->getProp<UIPImage>()->setColor(0xFF000000u);
    fade->setAlpha(0.4f, false);
    fade->setZOrder(11);
    UIElement* warning =
        ui_lib::text_area::createTinted("Lock", {707.0f, 102.0f}, glm::vec2(0.0f), 0xFF000000u, 0.3f);
    slide->addChild(warning);
    warning->setZOrder(12);
    ui_lib::text::Info style;
    warning->addChild(ui_lib::text::createLocalized(
        "Text", "IDS_IRI_LOCK_WARNING",
        {{"&stage", localization_tool::getLocalizedName(faction, 0), nullptr, false},
         {"&mission", std::to_string(mission), nullptr, false}},
        {680.0f, -1.0f}, style, glm::vec2(0.0f), true));
    UIElement* icon = ui_lib::image::create("Lock", "icon_lock_big", {0.0f, -110.0f});
    slide->addChild(icon);
    icon->setZOrder(13);
}

} // namespace campaign_faction::ui
