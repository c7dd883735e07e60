#include "sources/Features/Summon/UI/SummonNewItemPopup.h"

#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Features/Summon/UI/summon_texts.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_wreaths.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/journal_tool.h"

#include <string>
#include <vector>

namespace new_item_popup {

constexpr glm::vec2 kFxPos{0.0f, 20.0f};
constexpr float kTextWidth = 800.0f;
constexpr uint32_t kWreathColor = 0xff4ea022u;
constexpr float kSkipAdvance = 10.0f;

const char* const kTypeWords[] = {"Infantry", "Tank", "Artillery"};
const char* const kNationWords[] = {"USSR", "US", "UK", "GER"};

// Grade 2 is read as common here, unlike on the result's cards.
const char* rarityWord(uint32_t rarity) {
    if (rarity == 1)
        return "Rare";
    return rarity > 2 ? "Epic" : "Common";
}

UIElement* tintedGlow(const char* name, float side, uint32_t color, float alpha, int zOrder, bool additive) {
    UIElement* glow = ui_lib::image::create(name, "glow", glm::vec2(0.0f));
    glow->setSize(glm::vec2(side, side));
    glow->getProp<UIPImage>()->setColor(color);
    glow->getProp<UIPImage>()->setAdditive(additive);
    glow->setAlpha(alpha, false);
    glow->setZOrder(zOrder);
    return glow;
}

// Alpha 0 and an offset at once, then a fade in while moving back.
ui_effects::Step riseIn(const char* path, float start, float end, float offset) {
    ui_effects::Step step;
    step.elementPath = path;
    step.affectors = {new AlphaUIAffector(true, false, 0, 0.0f, 0.0f, 0.0f, 0.0f),
                      new PositionUIAffector(glm::vec2(0.0f, offset), true, 0, 0.0f, 0.0f),
                      new AlphaUIAffector(true, false, 0, start, end, 0.0f, 1.0f),
                      new PositionUIAffector(glm::vec2(0.0f, -offset), true, 2, start, end)};
    return step;
}

ui_effects::Step fadeIn(const char* path, float start, float end) {
    ui_effects::Step step;
    step.elementPath = path;
    step.affectors = {new AlphaUIAffector(true, false, 0, 0.0f, 0.0f, 0.0f, 0.0f),
                      new AlphaUIAffector(true, false, 0, start, end, 0.0f, 1.0f)};
    return step;
}

ui_effects::Step riseOut(const char* path, float offset) {
    ui_effects::Step step;
    step.elementPath = path;
    step.affectors = {new AlphaUIAffector(true, false, 2, 0.0f, 0.25f, 1.0f, 0.0f),
                      new PositionUIAffector(glm::vec2(0.0f, offset), true, 2, 0.0f, 0.25f)};
    return step;
}

} // namespace new_item_popup

void SummonNewItemPopup::_onShow() {
    PopupPage::_onShow();
    const uint32_t rarity = _getRarity();
    mRarityColor = units_logic::ui::lib::getRarityColor(rarity, false);
    UIElement* root = getRoot();
    if (UIElement* content = _createContent()) {
        // In front of the glows and the wreath.
        content->setZOrder(10);
        root->addChild(content);
    }
    // A tap anywhere beside the card closes the popup.
    _createScreenBtn(true, [this] { _close(); });

    UIElement* fx = ui_lib::empty::create("FX", glm::vec2(10.0f, 10.0f), new_item_popup::kFxPos);
    fx->addChild(new_item_popup::tintedGlow("Blur_1", 1000.0f, mRarityColor, 0.5f, 0, false));
    fx->addChild(new_item_popup::tintedGlow("Blur_2", 600.0f, mRarityColor, 1.0f, 6, true));
    root->addChild(fx);
    // The wreath stands with the glows, where the opening effect finds it.
    UIElement* wreath =
        ui_lib::wreath::create(new_item_popup::kFxPos, new_item_popup::kWreathColor, false, 0, 1.0f);
    wreath->getProp<UIPImage>()->setAdditive(true);
    wreath->setZOrder(7);
    root->addChild(wreath);

    ui_lib::text::Info style = summon_ui::itemTextStyle();
    style.size = Font::Size::S25;
    const glm::vec2 area(new_item_popup::kTextWidth, 40.0f);
    root->addChild(
        ui_lib::text::create("Title", _getTitle().data(), area, style, glm::vec2(0.0f, -282.0f), true));
    root->addChild(
        ui_lib::text::create("Name", _getName().data(), area, style, glm::vec2(0.0f, -210.0f), true));
    if (_hasTier()) {
        ui_lib::text::Info tierStyle = summon_ui::itemTextStyle();
        tierStyle.color = mRarityColor;
        root->addChild(ui_lib::text::createWithUpdater(
            "Tier",
            [rarity](UIElement* text) {
                const auto tier = static_cast<gameAPI::Unit::Tier>(rarity);
                ui_tools::changeText(text, localization_tool::getLocalizedName(tier).c_str());
            },
            area, tierStyle, glm::vec2(0.0f, -184.0f), true));
    }
    root->addChild(ui_lib::text::createLocalized("Tap", "IDS_COMMON_TAP_ANYWHERE", area,
                                                 summon_ui::itemTextStyle(), glm::vec2(0.0f, 280.0f), true));
    if (_hasJournalButton()) {
        const auto journal = journal_tool::FeatureType(_getJournalFeatureType());
        UIElement* button = ui_lib::button::create(
            "JournalBtn", ui_lib::button::Type::Small, ui_lib::button::Color::Color1,
            "IDS_UNITS_INVENTORY_LOOK_IN_JOURNAL",
            [journal] { PopupPage::show("UnitsJournalPopup", Page::Params(journal), nullptr); },
            glm::vec2(81.0f, 32.0f));
        // In the screen's top-left corner, as in the inventory: from the
        // centre the card would cover it.
        ui_tools::setAlign(button, UIElement::Align::TopLeft);
        root->addChild(button);
    }
    _playVoice();
}

void SummonNewItemPopup::_playVoice() {
    playRecruitVoice(_getUnitType(), _getRarity(), _getFaction());
}

void SummonNewItemPopup::playRecruitVoice(uint32_t type, uint32_t rarity, uint32_t faction) {
    if (type > 2)
        return;
    const std::string prefix = std::string("Recruit_") + new_item_popup::kTypeWords[type] + "_";
    tolmar_fmod::playEvent((prefix + new_item_popup::rarityWord(rarity)).c_str());
    if (type == 0 && faction <= 3)
        tolmar_fmod::playEventDelayed((prefix + new_item_popup::kNationWords[faction]).c_str(), nullptr,
                                      2.0f);
}

bool SummonNewItemPopup::_isInputEnabled() {
    return mOpening || PopupPage::_isInputEnabled();
}

void SummonNewItemPopup::_initShowUIEffect() {
    // Made again for each popup: the flight starts where this card stood.
    ui_effects::removePattern(getName(), "OpenPopup");
    ui_effects::EffectInfo info(getName(), "OpenPopup");
    if (!mContentName.empty()) {
        ui_effects::Step content;
        content.elementPath = mContentName.data();
        content.affectors = {
            new PositionUIAffector(mStartPos, new_item_popup::kFxPos, true, 1, 0.0f, 0.3f),
            new ScaleUIAffector(glm::vec2(mStartScale), glm::vec2(1.0f), true, 1, false, 0.0f, 0.3f)};
        info.steps.push_back(std::move(content));
    }
    ui_effects::Step wreath;
    wreath.elementPath = "Wreath";
    wreath.affectors = {new AlphaUIAffector(true, false, 0, 0.0f, 0.0f, 0.0f, 0.0f),
                        new AlphaUIAffector(true, false, 0, 0.4f, 0.7f, 0.0f, 1.0f),
                        new ScaleUIAffector(glm::vec2(1.3f), glm::vec2(1.6f), true, 3, false, 0.4f, 0.7f),
                        new ScaleUIAffector(glm::vec2(1.6f), glm::vec2(1.5f), true, 4, false, 0.7f, 1.0f)};
    info.steps.push_back(std::move(wreath));
    info.steps.push_back(new_item_popup::fadeIn("FX.Blur_1", 0.4f, 0.7f));
    info.steps.push_back(new_item_popup::fadeIn("FX.Blur_2", 0.4f, 0.7f));
    info.steps.push_back(new_item_popup::riseIn("Title", 0.5f, 0.8f, 50.0f));
    info.steps.push_back(new_item_popup::riseIn("Name", 0.6f, 0.9f, 50.0f));
    if (_hasTier())
        info.steps.push_back(new_item_popup::riseIn("Tier", 0.7f, 1.0f, 50.0f));
    info.steps.push_back(new_item_popup::fadeIn("Tap", 1.2f, 1.5f));
    if (_hasJournalButton())
        info.steps.push_back(new_item_popup::riseIn("JournalBtn", 1.2f, 1.5f, -50.0f));
    ui_effects::addPattern(info);

    // A tap anywhere during the opening ends it: the skip button covers the
    // screen above everything of the popup.
    UIElement* skip =
        ui_lib::empty::create("SkipAnimBtn", UIElement::getScreen()->getSize(), glm::vec2(0.0f));
    skip->setZOrder(500);
    skip->getProp<UIPButton>()->setClickCallback(
        [this] { _advanceUIEffect("OpenPopup", new_item_popup::kSkipAdvance); });
    getRoot()->addChild(skip);
    mOpening = true;
}

void SummonNewItemPopup::_onShowAnimFinished() {
    mOpening = false;
    UIElement* root = getRoot();
    if (UIElement* skip = root->getChild("SkipAnimBtn"))
        skip->destroy();
    if (UIElement* fx = root->getChild("FX"))
        _startRaysEffect(fx->getAbsCenter(), static_cast<unsigned>(fx->getGlobalZOrder() + 1), mRarityColor,
                         nullptr, 0.8f);
}

void SummonNewItemPopup::_initHideUIEffect() {
    ui_effects::removePattern(getName(), "HidePopup");
    ui_effects::EffectInfo info(getName(), "HidePopup");
    for (const char* text : {"Title", "Name", "Tier", "Tap"})
        info.steps.push_back(new_item_popup::riseOut(text, 50.0f));
    info.steps.push_back(new_item_popup::riseOut("JournalBtn", -50.0f));
    if (!mContentName.empty()) {
        ui_effects::Step content;
        content.elementPath = mContentName.data();
        content.affectors = {
            new PositionUIAffector(new_item_popup::kFxPos, mStartPos, true, 1, 0.0f, 0.25f),
            new ScaleUIAffector(glm::vec2(1.0f), glm::vec2(mStartScale), true, 1, false, 0.0f, 0.25f)};
        info.steps.push_back(std::move(content));
    }
    ui_effects::Step wreath;
    wreath.elementPath = "Wreath";
    wreath.affectors = {
        new ScaleUIAffector(glm::vec2(1.0f), glm::vec2(0.7692308f), true, 2, false, 0.0f, 0.25f)};
    info.steps.push_back(std::move(wreath));
    ui_effects::Step fx;
    fx.elementPath = "FX";
    fx.affectors = {new AlphaUIAffector(true, false, 0, 0.0f, 0.25f, 1.0f, 0.0f)};
    info.steps.push_back(std::move(fx));
    ui_effects::addPattern(info);
}
