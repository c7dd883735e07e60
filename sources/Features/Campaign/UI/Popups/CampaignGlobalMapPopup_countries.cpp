#include "sources/Features/Campaign/UI/Popups/CampaignGlobalMapPopup.h"

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Features/Campaign/Api/Campaign.h"
#include "sources/Features/Campaign/UI/campaign_ui_lib.h"
#include "sources/PostEffects/SSISpriteAlphaClamp.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <string>

namespace campaign::ui {

std::array<CampaignGlobalMapPopup::CountryInfo, 48> CampaignGlobalMapPopup::sCountryInfos{};

namespace {

using CountryInfo = CampaignGlobalMapPopup::CountryInfo;
using ArrowInfo = CampaignGlobalMapPopup::ArrowInfo;
using CountryState = CampaignGlobalMapPopup::CountryState;
using AnimState = CampaignGlobalMapPopup::AnimState;

constexpr glm::vec2 kCountrySize{422.0f, 603.0f};
constexpr float kAlphaClampMax = 0.5f;
constexpr int kCompressedFormat = 5;
constexpr unsigned kFranceCountry = 2;
constexpr unsigned kUssrCountry = 25;
constexpr unsigned kLastCountry = 47;

// The rows the map art fixes; the others sit on a grid that keeps every
// picture, icon and arrow inside the map, east of the three countries that
// share France's picture.
struct FixedRow {
    unsigned country;
    CountryInfo info;
};
const FixedRow kFixedRows[] = {
    {0,
     {{287.0f, 2043.0f}, {721.0f, 2159.0f}, ArrowInfo(false, {640.0f, 2200.0f}, false, false, 0.5f, 250.0f)}},
    // Below France's name and marker, so that its own marker and banner,
    // while it is the current one, leave the first tutorial country's name
    // clear, and its name, once passed, France's marker; far enough east that
    // its name lies on France's picture.
    {1,
     {{287.0f, 2043.0f}, {560.0f, 3063.0f}, ArrowInfo(false, {630.0f, 2400.0f}, true, false, 0.8f, 150.0f)}},
    {2,
     {{287.0f, 2043.0f}, {721.0f, 2679.0f}, ArrowInfo(true, {870.0f, 3323.0f}, false, true, 1.1f, -20.0f)}},
    {8,
     {{1110.0f, 0.0f},
      {1352.0f, 1061.0f},
      ArrowInfo(false, {1340.0f, 1393.0f}, false, false, 1.0f, -170.0f)}},
    {25,
     {{2241.0f, 0.0f}, {3223.0f, 1827.0f}, ArrowInfo(true, {3385.0f, 2450.0f}, false, true, 0.9f, -30.0f)}},
    {47, {{8548.0f, 4367.0f}, {9607.0f, 5097.0f}, ArrowInfo()}},
};
constexpr unsigned kGridColumns = 7;
// The first column's names fit a 1024-point screen scrolled to the west.
constexpr glm::vec2 kGridOrigin{1480.0f, 100.0f};
constexpr glm::vec2 kGridStep{1300.0f, 800.0f};
// A grid country's name stands across the middle of its territory.
constexpr glm::vec2 kGridIconOffset{280.0f, 400.0f};
constexpr glm::vec2 kGridArrowOffset{150.0f, 100.0f};

const FixedRow* fixedRow(unsigned country) {
    for (const FixedRow& row : kFixedRows)
        if (row.country == country)
            return &row;
    return nullptr;
}

glm::vec2 naturalSize(const char* texture) {
    const Material* material = Material::get(texture);
    return material ? material->getPixelSize() : glm::vec2(0.0f);
}

// The current country's lower alpha bound: compressed art keeps more of its
// edge.
float currentMinAlpha(const char* texture) {
    const Material* material = Material::get(texture);
    const bool compressed =
        material && material->getTexture() && material->getTexture()->getFormat() == kCompressedFormat;
    return compressed ? 0.54f : 0.51f;
}

void clamp(UIElement* image, float maxAlpha, float minAlpha) {
    if (SSISpriteAlphaClamp* info =
            CampaignGlobalMapPopup::_getAlphaClampInfo(image->getProp<UIPImage>()->getSprite())) {
        info->mMaxAlpha = maxAlpha;
        info->mMinAlpha = minAlpha;
    }
}

void lookCurrent(UIElement* image, const char* texture) {
    image->getProp<UIPImage>()->setColor(CampaignGlobalMapPopup::kCurrentColor);
    clamp(image, 1.0f, currentMinAlpha(texture));
}

void lookLocked(UIElement* image, uint32_t color) {
    image->getProp<UIPImage>()->setColor(color);
    clamp(image, kAlphaClampMax, 0.0f);
}

UIElement* iconImage(const char* name, const char* texture, const glm::vec2& pos, float scale, int zOrder) {
    UIElement* icon = ui_lib::image::create(name, texture, pos, scale);
    icon->setZOrder(zOrder);
    ui_tools::setAlign(icon, 0);
    ui_tools::setAnchor(icon, 7);
    return icon;
}

} // namespace

CampaignGlobalMapPopup::ArrowInfo::ArrowInfo(bool big, const glm::vec2& position, bool flipX, bool flipY,
                                             float scale, float angle)
    : texture(big ? "campaign_arrow_big" : "campaign_arrow_small"), position(position), scale(scale),
      angle(angle), flipX(flipX), flipY(flipY), exists(true) {}

void CampaignGlobalMapPopup::_fillCountryInfos() {
    unsigned gridIndex = 0;
    for (unsigned country = 0; country <= kLastCountry; ++country) {
        if (const FixedRow* row = fixedRow(country)) {
            sCountryInfos[country] = row->info;
            continue;
        }
        const glm::vec2 cell(float(gridIndex % kGridColumns), float(gridIndex / kGridColumns));
        ++gridIndex;
        CountryInfo& info = sCountryInfos[country];
        info.imagePosition = kGridOrigin + cell * kGridStep;
        info.iconPosition = info.imagePosition + kGridIconOffset;
        info.arrow = ArrowInfo(false, info.iconPosition + kGridArrowOffset, false, false, 1.0f, 0.0f);
    }
}

void CampaignGlobalMapPopup::_getCountryImages(gameAPI::Country country, std::vector<String>& images) {
    const char* name = gameAPI::countryToString(country);
    if (unsigned(country) == kUssrCountry) {
        images.push_back(String("campaign_%s_01", name));
        images.push_back(String("campaign_%s_02", name));
        return;
    }
    images.push_back(String("campaign_%s", name));
}

SSISpriteAlphaClamp* CampaignGlobalMapPopup::_getAlphaClampInfo(Sprite* sprite) {
    if (!sprite)
        return nullptr;
    if (SpriteShaderInfo* info = sprite->getShaderInfo();
        info && info->getType() == SSISpriteAlphaClamp::kType)
        return static_cast<SSISpriteAlphaClamp*>(info);
    SSISpriteAlphaClamp* info = SSISpriteAlphaClamp::obtain();
    if (!info)
        return nullptr;
    sprite->setShaderInfo(info);
    info->release();
    return info;
}

UIElement* CampaignGlobalMapPopup::_createCountryElem(gameAPI::Country country, unsigned int stage,
                                                      const CountryInfo& info, CountryState state,
                                                      AnimState anim) {
    const unsigned number = unsigned(country);
    UIElement* elem = ui_lib::empty::create(("Country_" + std::to_string(number)).c_str(), kCountrySize,
                                            info.imagePosition * 0.5f);
    elem->setZOrder(state == CountryState::Current ? 3 : 2);
    ui_tools::setAlign(elem, 0);
    ui_tools::setAnchor(elem, 0);

    _addTerritoryImages(elem, country, state, anim);

    const glm::vec2 iconOffset = (info.iconPosition - info.imagePosition) * 0.5f;
    if (number <= 1 && state == CountryState::Locked)
        return elem;

    UIElement* label = ui_tools::createElem("Text", 10, elem, 0, ui_tools::getDefaultAnchor());
    label->setPos(state == CountryState::Locked ? iconOffset : iconOffset + glm::vec2(0.0f, 20.0f), false);
    ui_tools::createTextWithShadow(label, localization_tool::getLocalizedName(country).c_str(),
                                   state == CountryState::Current ? 30 : 24, glm::vec2(300.0f, -1.0f),
                                   0xFFFFFFFFu, 1, "Pobeda-Bold", 1);

    if (state != CountryState::Passed && state != CountryState::Current)
        return elem;
    _addIcons(elem, stage, iconOffset, state);

    if (anim != AnimState::None) {
        UIElement* icon = elem->getChild("Icon");
        UIElement* shadow = elem->getChild("IconShadow");
        icon->setAlpha(0.0f, true);
        icon->setPos(icon->getPos() + glm::vec2(0.0f, -150.0f), true);
        shadow->setAlpha(0.0f, false);
        shadow->setPos(shadow->getPos() + glm::vec2(-75.0f, -75.0f), true);
        const char* texture =
            state == CountryState::Current ? "campaign_icon_active" : "campaign_icon_complete";
        UIElement* flash = ui_lib::image::create("DopIcon", texture, glm::vec2(0.0f));
        flash->setZOrder(1);
        flash->setSize(icon->getSize());
        flash->getProp<UIPImage>()->setAdditive(true);
        flash->setAlpha(0.0f, false);
        icon->addChild(flash);
    }

    if (anim == AnimState::BecamePassed && info.arrow.exists && mType == Type::Default) {
        UIElement* arrow = ui_tools::createElem("Arrow", 5, elem, 0, ui_tools::getDefaultAnchor());
        UIPImage* image = arrow->getProp<UIPImage>();
        image->setMaterial(info.arrow.texture.data(), true);
        image->setRotation(info.arrow.angle);
        image->setFlipX(info.arrow.flipX);
        image->setFlipY(info.arrow.flipY);
        arrow->setSize(naturalSize(info.arrow.texture.data()) * info.arrow.scale * 2.0f);
        arrow->setPos((info.arrow.position - info.imagePosition) * 0.5f, true);
        arrow->setAlpha(0.0f, false);
    }
    return elem;
}

void CampaignGlobalMapPopup::_addTerritoryImages(UIElement* elem, gameAPI::Country country,
                                                 CountryState state, AnimState anim) {
    const unsigned number = unsigned(country);
    std::vector<String> textures;
    if (number <= 1) {
        if (state == CountryState::Current)
            textures.push_back(String("campaign_%s", gameAPI::countryToString(gameAPI::Country::France)));
    } else if (number == kFranceCountry) {
        if (state != CountryState::Locked)
            textures.push_back(String("campaign_%s", gameAPI::countryToString(gameAPI::Country::France)));
    } else {
        _getCountryImages(country, textures);
    }

    const api::Campaign* campaign = api::Campaign::get();
    unsigned levelStart = unsigned(gameAPI::Country::Num);
    if (campaign)
        levelStart = mType == Type::NewDifficulty
                         ? api::Campaign::getStartCountry(campaign->getDifficulty() + 1)
                         : campaign->getStartCountry();
    float x = 0.0f;
    UIElement* first = nullptr;
    for (unsigned index = 0; index < textures.size() && index < 2; ++index) {
        const char* texture = textures[index].data();
        UIElement* image = ui_lib::image::create(("MainImage_" + std::to_string(index)).c_str(), texture,
                                                 glm::vec2(x, 0.0f));
        image->setSize(image->getSize() * 2.0f);
        elem->addChild(image);
        ui_tools::setAlign(image, 0);
        ui_tools::setAnchor(image, 0);
        x += image->getSize().x;
        if (!first)
            first = image;

        switch (state) {
        case CountryState::Unavailable:
        case CountryState::Passed:
            image->setAlpha(0.0f, false);
            break;
        case CountryState::Locked:
            lookLocked(image, mDifficultyColor);
            break;
        case CountryState::Current:
            lookCurrent(image, texture);
            break;
        }
        if (anim == AnimState::None)
            continue;
        image->setFadeAlpha(0.0f, false);
        if (number <= std::max(levelStart, kFranceCountry))
            continue;
        UIElement* dop = ui_lib::image::create("DopImage", texture, glm::vec2(0.0f));
        dop->setZOrder(1);
        dop->setSize(image->getSize());
        image->addChild(dop);
        if (anim == AnimState::BecamePassed)
            lookCurrent(dop, texture);
        else
            lookLocked(dop, mDifficultyColor);
    }
    if (first)
        elem->setSize(first->getSize());
}

void CampaignGlobalMapPopup::_addIcons(UIElement* elem, unsigned int stage, const glm::vec2& iconOffset,
                                       CountryState state) {
    if (state == CountryState::Passed) {
        elem->addChild(iconImage("Icon", "campaign_icon_complete", iconOffset, 0.6f * 0.86f, 11));
        elem->addChild(
            iconImage("IconShadow", "campaign_icon_shadow", iconOffset + glm::vec2(-8.0f, 0.0f), 0.6f, 10));
        return;
    }
    // The current country's marker stands over its neighbours' names.
    UIElement* icon = ui_lib::markOverlay(ui_tools::createElem("Icon", 11, elem, 0, 7));
    icon->setPos(iconOffset, true);
    ui_tools::createButton(icon, glm::vec2(107.2f, 141.2f), "campaign_icon_active");
    icon->getProp<UIPButton>()->setClickCallback([this] { _closeMap(); });
    elem->addChild(iconImage("IconShadow", "campaign_icon_shadow", iconOffset + glm::vec2(-10.0f, 0.0f),
                             0.8f * 0.86f, 10));

    unsigned displayStage = stage + 1;
    unsigned displayMission = 1;
    if (const api::Campaign* campaign = api::Campaign::get()) {
        if (mType == Type::NewDifficulty) {
            const uint32_t next = campaign->getDifficulty() + 1;
            displayStage = api::Campaign::getStageIndex(api::Campaign::getStartCountry(next), next) + 1;
        } else {
            displayMission = lib::toDisplayMissionNumber(gameAPI::Country(campaign->getCurrentCountry()),
                                                         unsigned(campaign->getCurrentMissionIndex()));
        }
    }
    UIElement* line =
        ui_lib::line::create(glm::vec2(140.0f, 26.0f), glm::vec2(0.0f, -85.0f), 0xFF000000u, 1.0f);
    line->setFadeAlpha(0.4f, false);
    icon->addChild(line);
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S17;
    style.shadow = true;
    style.shadowOffset = glm::vec2(0.0f, 2.0f);
    line->addChild(ui_lib::text::createLocalized("IDS_CAMPAIGN_GLOBAL_MAP_CURRENT_MISSION",
                                                 {{"&stage", std::to_string(displayStage), {}, false},
                                                  {"&mission", std::to_string(displayMission), {}, false}},
                                                 glm::vec2(130.0f, -1.0f), style, glm::vec2(0.0f, -1.0f),
                                                 true));
}

} // namespace campaign::ui
