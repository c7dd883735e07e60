#include "sources/Features/WarBase/UI/Popups/CollectResourcesPopup.h"

#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Shop/Api/Logics/ShopAccelerator.h"
#include "sources/Features/WarBase/Api/Buildings/GeneratingBuilding.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/UI/Popups/building_cards.h"
#include "sources/Features/WarBase/UI/building_tool.h"
#include "sources/Features/WarBase/View/Map/MapView.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace war_base::ui {
namespace {

using building_cards::textStyle;
using building_tool::param;
using Vip = vip::api::VipFacts;

constexpr float kEntryGap = 18.0f;
constexpr float kSideGap = 4.0f;
constexpr uint32_t kTextColor = 0xFF282014u;
constexpr uint32_t kLabelColor = 0xFF6C685Bu;
constexpr uint32_t kLineColor = 14140579u;

// Ready amounts of every generating building, as the war base credits them.
std::vector<api::WarBase::CollectedResource> collectFromModel(api::WarBase& base) {
    std::vector<api::WarBase::CollectedResource> collected;
    for (api::Building* building : base.getAllBuildings()) {
        auto* generating = dynamic_cast<api::GeneratingBuilding*>(building);
        if (!generating)
            continue;
        const uint64_t amount = generating->collect();
        if (amount != 0)
            collected.push_back({generating->getId(), generating->getResourceType(), amount});
    }
    return collected;
}

bool acceleratorRuns() {
    const shop::api::ShopAccelerator* accelerator = shop::api::ShopAccelerator::get();
    return accelerator && accelerator->mActiveType != shop::api::ShopAccelerator::SubscriptionType::None;
}

bool vipSpeedsGenerators() {
    for (Vip::LevelAbility ability :
         {Vip::LevelAbility::GeneratorSteelSpeedUp, Vip::LevelAbility::GeneratorMoneySpeedUp,
          Vip::LevelAbility::GeneratorOilSpeedUp, Vip::LevelAbility::GeneratorUnitExpSpeedUp,
          Vip::LevelAbility::GeneratorCommanderExpSpeedUp})
        if (Vip::hasAbility(ability, 1))
            return true;
    return false;
}

} // namespace

void CollectResourcesPopup::_calculateResources() {
    mProduction.clear();
    mProductionBonus.clear();
    mToCollect.clear();
    api::WarBase* base = api::WarBase::get();
    if (!base)
        return;
    for (api::Building* building : base->getAllBuildings()) {
        const auto* generating = dynamic_cast<const api::GeneratingBuilding*>(building);
        if (!generating)
            continue;
        const gameAPI::resource::Type kind = generating->getResourceType();
        if (!generating->isUpgrading()) {
            const unsigned int level = generating->getLevel();
            const uint64_t plain =
                api::GeneratingBuilding::getProductionPerHour(generating->getType(), level, false, false);
            const uint64_t full =
                api::GeneratingBuilding::getProductionPerHour(generating->getType(), level, true, true);
            mProduction.addResource({kind, plain});
            mProductionBonus.addResource({kind, full > plain ? full - plain : 0});
        }
        mToCollect.addResource({kind, generating->getGeneratedAmount()});
    }
    gameAPI::Resources cut;
    for (const gameAPI::ResourceInfo& entry : mToCollect.entries())
        cut.addResource({entry.type, std::min(entry.amount, base->getFreeStorage(entry.type))});
    mToCollect = cut;
    mToCollect.removeEmpty();
    mProductionBonus.removeEmpty();
}

UIElement* CollectResourcesPopup::_createProductionLine(bool bonus) {
    UIElement* line = ui_tools::createElem("Production", 1, nullptr, ui_tools::getDefaultAlign(),
                                           ui_tools::getDefaultAnchor());
    line->setSize(glm::vec2(10.0f));
    line->setAlign(UIElement::Align::TopCenter);
    float x = 0.0f;
    for (const gameAPI::ResourceInfo& entry : (bonus ? mProductionBonus : mProduction).entries()) {
        UIElement* icon = ui_lib::image::create(ui_lib::resources::getIconName(entry.type).c_str(),
                                                glm::vec2(x, 0.0f), 0.5f);
        icon->setAlignAndAnchor(UIElement::Align::CenterLeft, UIElement::Anchor::CenterLeft);
        line->addChild(icon);
        char zero[16];
        std::snprintf(zero, sizeof(zero), "%.2lf", 0.0);
        const String amount = entry.amount != 0
                                  ? ui_tools::numberToString(static_cast<long long>(entry.amount), true)
                                  : String(zero);
        UIElement* amountText = ui_lib::text::create(
            "Amount", amount.data(), glm::vec2(75.0f, -1.0f),
            textStyle(Font::Name::TahomaBold, Font::Size::S20, kTextColor), glm::vec2(-5.0f, 0.0f), false);
        amountText->setAlignAndAnchor(UIElement::Align::CenterRight, UIElement::Anchor::CenterLeft);
        icon->addChild(amountText);
        // On two lines if need be: squeezed onto one, it would shrink past reading.
        UIElement* label = ui_lib::text::createLocalized(
            "PerHour", "IDS_WAR_BASE_COLLECT_RESOURCES_PER_HOUR", glm::vec2(45.0f, -2.0f),
            textStyle(Font::Name::TahomaBold, Font::Size::S14, kLabelColor), glm::vec2(-5.0f, 2.0f), false);
        label->setAlignAndAnchor(UIElement::Align::CenterRight, UIElement::Anchor::CenterLeft);
        amountText->addChild(label);
        x += icon->getSize().x + (amountText->getSize().x + 5.0f) + (label->getSize().x + 5.0f) + kEntryGap;
    }
    // The gap stands between entries: a line of none (every generator
    // upgrading, a bonus no building takes) is of no width.
    line->setSize(glm::vec2(std::max(x - kEntryGap, 0.0f), 10.0f));
    return line;
}

void CollectResourcesPopup::_onShow() {
    PopupPage::_onShow();
    _calculateResources();
    const Vip* vip = Vip::get();
    const bool accelerator = acceleratorRuns();
    const bool withBonus = accelerator || vipSpeedsGenerators();
    UIElement* baseLine = _createProductionLine(false);
    UIElement* bonusLine = withBonus ? _createProductionLine(true) : nullptr;

    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    const glm::vec2 skinSize(std::max(baseLine->getSize().x + 100.0f, kMinWidth),
                             withBonus ? kHeightWithBonus : kHeight);
    UIElement* skin = ui_tools::placeInParent(ui_lib::skin::create(skinSize, glm::vec2(0.0f), 2));
    _createScreenBtn(std::function<void()>());
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopupWithBottom(skin));
    paper->addChild(ui_lib::header::create(paper, "IDS_WAR_BASE_COLLECT_RESOURCES_TITLE"));
    {
        ui_tools::AlignScope align(UIElement::Align::TopCenter, UIElement::Anchor::Center);
        paper->addChild(ui_lib::text::createLocalized(
            "Builds", "IDS_WAR_BASE_COLLECT_RESOURCES_BUILDS", glm::vec2(800.0f, -1.0f),
            textStyle(Font::Name::TahomaRegular, Font::Size::S17, kTextColor), glm::vec2(0.0f, 87.0f),
            false));
        baseLine->setPos(glm::vec2(0.0f, 125.0f), true);
        paper->addChild(baseLine);
        if (withBonus) {
            ui_lib::text::Info linkStyle = ui_lib::button::getLabelInfo();
            linkStyle.size = Font::Size::S17;
            linkStyle.underline = true;
            UIElement* vipText = ui_lib::text::createLocalized(
                "VipLevel", "IDS_WAR_BASE_COLLECT_RESOURCES_VIP_LEVEL",
                {param("&level", std::to_string(vip ? vip->getLevel() : 0u))}, glm::vec2(800.0f, -1.0f),
                linkStyle, glm::vec2(0.0f, 175.0f), false);
            UIPButton* link = vipText->getProp<UIPButton>();
            link->setTouchPadding(glm::vec2(20.0f, 15.0f));
            link->setClickCallback([] { PopupPage::show("VipInfoPopup", nullptr); });
            paper->addChild(vipText);
            if (accelerator) {
                UIElement* accText = ui_lib::text::createLocalized(
                    "Accelerator", "IDS_BATTLE_DEBRIEFING_VIP_REWARD_WITH_ACCELERATOR",
                    glm::vec2(800.0f, -1.0f),
                    textStyle(Font::Name::TahomaRegular, Font::Size::S17, kTextColor),
                    glm::vec2(0.0f, 175.0f), false);
                paper->addChild(accText);
                const float w1 = vipText->getSize().x;
                const float w2 = accText->getSize().x;
                const float middle = (w1 + w2 + kSideGap) / 2.0f;
                vipText->setPos(glm::vec2(w1 / 2.0f - middle, vipText->getPos().y), true);
                accText->setPos(glm::vec2(middle - w2 / 2.0f, accText->getPos().y), true);
            }
            bonusLine->setPos(glm::vec2(0.0f, 216.0f), true);
            paper->addChild(bonusLine);
        }
    }
    {
        ui_tools::AlignScope align(UIElement::Align::BottomCenter, UIElement::Anchor::Center);
        paper->addChild(ui_lib::line::create("Line", glm::vec2(paper->getSize().x - 38.0f, 2.0f),
                                             glm::vec2(0.0f, 152.0f), kLineColor, 1.0f));
        const size_t count = mToCollect.entries().size();
        for (size_t i = 0; i < count; ++i) {
            const gameAPI::ResourceInfo& entry = mToCollect.entries()[i];
            const float x = -kCardStep / 2.0f * float(count - 1) + kCardStep * float(i);
            UIElement* card =
                ui_lib::resources::createCard(entry.type, entry.amount, glm::vec2(x, 81.0f), 0.35f);
            card->getProp<UIPHint>()->setContent(ui_lib::resources::hintFactory(entry.type), 3,
                                                 glm::vec2(0.0f), glm::vec2(0.0f));
            paper->addChild(card);
        }
        UIElement* collect = ui_lib::button::createColor1(
            [alive = getLivenessToken(), this] {
                if (!alive.expired())
                    PopupPage::close();
            },
            glm::vec2(0.0f, 58.0f));
        ui_lib::button::setTextDefault("IDS_COMMON_BUTTON_COLLECT", collect);
        skin->addChild(collect);
    }
}

void CollectResourcesPopup::_onCollect() {
    if (mToCollect.isEmpty())
        return;
    tolmar_fmod::playEvent("Resource_Collect_Global");
    api::WarBase* base = api::WarBase::get();
    if (!base)
        return;
    base->collectResources();
    if (view::MapView* map = building_tool::getMapView()) {
        map->collectAllResources();
        return;
    }
    // Away from the base map the model itself gives up the ready amounts.
    const std::vector<api::WarBase::CollectedResource> collected = collectFromModel(*base);
    if (!collected.empty())
        base->notifyServerAboutResourcesCollected(collected);
}

} // namespace war_base::ui
