#include "sources/Features/Campaign/UI/Popups/CampaignGlobalMapPopup.h"

#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Campaign/Api/Campaign.h"
#include "sources/Features/RewardsLogic/UI/RewardPopup.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/WarBase/UI/hud_buttons.h"
#include "sources/PostEffects/SSISpriteAlphaClamp.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/page_context/page_context.h"

#include <algorithm>
#include <string>
#include <vector>

namespace campaign::ui {

namespace {

constexpr const char* kSavedStage = "current_stage";
constexpr glm::vec2 kContentSize{5700.0f, 2870.0f};
constexpr float kTileScale = 4.0f;
constexpr uint32_t kSlidesButtonColor = 0xFF48A586u;
constexpr unsigned kNoCountry = unsigned(gameAPI::Country::Num);

struct Tile {
    const char* texture;
    glm::vec2 position;
};
constexpr Tile kTiles[] = {
    {"campaign_global_map_01", {0.0f, 0.0f}},       {"campaign_global_map_02", {2000.0f, 0.0f}},
    {"campaign_global_map_03", {4000.0f, 0.0f}},    {"campaign_global_map_04", {0.0f, 2000.0f}},
    {"campaign_global_map_05", {2000.0f, 2000.0f}}, {"campaign_global_map_06", {4000.0f, 2000.0f}}};

using Affectors = std::vector<UIAffectorsWrapper::UIAffector*>;

ui_effects::Step step(std::string path, Affectors affectors) {
    ui_effects::Step result;
    result.elementPath = std::move(path);
    result.affectors = std::move(affectors);
    return result;
}

UIAffectorsWrapper::UIAffector* alpha(int curve, float start, float end, float from, float to,
                                      bool recursive = false) {
    return new AlphaUIAffector(recursive, false, curve, start, end, from, to);
}

UIAffectorsWrapper::UIAffector* fade(float start, float end) {
    return new AlphaUIAffector(false, true, TimeRange::Linear, start, end, 0.0f, 1.0f);
}

UIAffectorsWrapper::UIAffector* moveBy(const glm::vec2& offset, float start, float end) {
    return new PositionUIAffector(offset, true, TimeRange::SineIn, start, end);
}

UIAffectorsWrapper::UIAffector* grow(float start, float end) {
    return new ScaleUIAffector(false, TimeRange::Linear, false, start, end, 1.0f, 1.3f);
}

std::string join(const String& path, const char* child) {
    return std::string(path.data()) + "." + child;
}

// The entrance of a country's icon: it drops in, its shadow slides in and
// its flash grows out.
void addIconEntrance(std::vector<ui_effects::Step>& steps, const String& country, float start) {
    steps.push_back(step(join(country, "Icon"), {alpha(TimeRange::Linear, start, start + 0.25f, 0.0f, 1.0f),
                                                 moveBy({0.0f, 150.0f}, start, start + 0.25f)}));
    steps.push_back(
        step(join(country, "IconShadow"), {alpha(TimeRange::Linear, start, start + 0.25f, 0.0f, 1.0f),
                                           moveBy({75.0f, 75.0f}, start, start + 0.25f)}));
    steps.push_back(step(join(country, "Icon.DopIcon"),
                         {alpha(TimeRange::Linear, start + 0.25f, start + 1.25f, 1.0f, 0.0f),
                          grow(start + 0.25f, start + 1.25f)}));
}

// The territory's old look fading into the new one.
void addImagesChange(std::vector<ui_effects::Step>& steps, const String& country, float start, float end,
                     bool withDopImage) {
    for (int index = 0; index < 2; ++index) {
        const std::string image = join(country, ("MainImage_" + std::to_string(index)).c_str());
        if (withDopImage)
            steps.push_back(step(image + ".DopImage", {alpha(TimeRange::Linear, start, end, 1.0f, 0.0f)}));
        steps.push_back(step(image, {fade(start, end)}));
    }
}

} // namespace

// ---- Creation and the page slots

CampaignGlobalMapPopup::~CampaignGlobalMapPopup() {
    mTimer.reset();
}

void CampaignGlobalMapPopup::_onClose() {
    mScroller = nullptr;
}

bool CampaignGlobalMapPopup::_validateCreationParam(Params& params) {
    mType = Type::Default;
    if (!params.holds<Type>())
        return true;
    const Type type = params.getValue<Type>();
    if (!VANTOR_CHECK_ENUM(Type, type, Type::Num))
        return false;
    mType = type;
    return true;
}

void CampaignGlobalMapPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {UIEffectItem("CloseBtn", glm::vec2(0.0f, 50.0f)),
                     UIEffectItem("SlidesMenu", glm::vec2(0.0f, 50.0f), true)},
                    nullptr, 0.3f);
}

void CampaignGlobalMapPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {UIEffectItem("CloseBtn", glm::vec2(0.0f, -50.0f)),
                                  UIEffectItem("SlidesMenu", glm::vec2(0.0f, -50.0f))});
}

void CampaignGlobalMapPopup::_onShowAnimFinished() {
    if (mAnimCounter >= 1)
        setInputBlocked(true);
}

// ---- The map

void CampaignGlobalMapPopup::_onShow() {
    PopupPage::_onShow();
    _fillCountryInfos();
    UIElement* root = getRoot();

    UIElement* close = ui_lib::button::createIcon(
        "CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2", [this] { _closeMap(); },
        glm::vec2(32.0f, 32.0f), false);
    ui_tools::setAlign(close, 2);
    close->setZOrder(20);
    root->addChild(close);

    UIElement* scroller =
        ui_tools::createElem("Scroller", 1, root, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    mScroller = scroller;
    const UIPScreenResizable::Callback resize = [](UIElement* elem) {
        elem->setSize(render::get()->getScreenSize());
        elem->getProp<UIPScroller>()->refreshKeepOffset();
    };
    scroller->getProp<UIPScreenResizable>()->setCallback(resize, false);
    UIPScroller* scrolling = scroller->getProp<UIPScroller>();
    scrolling->setup(2, 20);
    UIElement* content = ui_lib::empty::create(kContentSize, glm::vec2(0.0f));
    ui_tools::setAlign(content, 0);
    ui_tools::setAnchor(content, 0);
    scrolling->addElement(content);
    {
        ui_tools::AlignScope scope(0, 0);
        for (const Tile& tile : kTiles)
            content->addChild(ui_lib::image::create(tile.texture, tile.position, kTileScale));
    }

    const api::Campaign* campaign = api::Campaign::get();
    if (!TOLMAR_SOFT_ASSERT(campaign)) {
        _failCreation();
        return;
    }
    api::Campaign& feature = *api::Campaign::get();
    const uint32_t difficulty = campaign->getDifficulty();
    mDifficultyColor =
        kDifficultyColors[(difficulty + kDifficultyColors.size() - 1) % kDifficultyColors.size()];
    const unsigned current = campaign->getCurrentCountry();
    unsigned lastPassed = campaign->getLastPassedCountry();
    const uint32_t stage = campaign->getCurrentStageIndex();
    const unsigned end = campaign->getEndCountry();

    unsigned highlighted = current;
    bool animate = false;
    if (mType == Type::NewDifficulty) {
        highlighted = api::Campaign::getStartCountry(difficulty + 1);
        feature.setSavedData(int64_t(stage) + 1, kSavedStage);
        lastPassed = current;
        animate = true;
    } else {
        const plist::Elem saved = campaign->getSavedData(kSavedStage);
        if (!saved.isValid() || saved.getInt(-1) != int64_t(stage)) {
            feature.setSavedData(int64_t(stage), kSavedStage);
            animate = lastPassed != kNoCountry && saved.isValid();
        }
        if (!animate)
            _addSlidesButton(root);
    }

    glm::vec2 target{0.0f};
    glm::vec2 from{0.0f};
    String passedPath;
    String currentPath;
    for (unsigned i = 0; i < kNoCountry; ++i) {
        CountryState state = CountryState::Unavailable;
        AnimState anim = AnimState::None;
        if (i == highlighted) {
            state = CountryState::Current;
            anim = animate ? AnimState::BecameCurrent : AnimState::None;
        } else if (campaign->isCountryPassed(i) || i == lastPassed) {
            state = CountryState::Passed;
            anim = animate && i == lastPassed ? AnimState::BecamePassed : AnimState::None;
        } else {
            state = i <= end ? CountryState::Locked : CountryState::Unavailable;
        }
        UIElement* country =
            _createCountryElem(gameAPI::Country(i), i + stage - current, sCountryInfos[i], state, anim);
        content->addChild(country);
        if (i == highlighted) {
            target = sCountryInfos[i].iconPosition * 0.5f;
            if (animate)
                country->getPath(currentPath, root);
        }
        if (animate && i == lastPassed) {
            from = sCountryInfos[i].iconPosition * 0.5f;
            country->getPath(passedPath, root);
        }
    }

    resize(scroller);
    target -= scroller->getSize() * 0.5f;
    scrolling->scrollTo(target);
    target = scrolling->getOffset();
    if (!animate)
        return;
    from -= scroller->getSize() * 0.5f;
    scrolling->scrollTo(from);
    from = scrolling->getOffset();
    const glm::vec2 mid = from + (target - from) * 0.5f;

    const unsigned levelStart = campaign->getStartCountry();
    _addAnimPattern(passedPath, currentPath, from, mid, target,
                    highlighted > levelStart || mType == Type::NewDifficulty, highlighted > levelStart);
    if (_canStartChangeCountryAnim())
        _startChangeCountryAnim([this] {
            clearForceInputEventElements();
            _onAnimFinished();
        });
}

void CampaignGlobalMapPopup::_addSlidesButton(UIElement* root) {
    UIElement* button =
        war_base::ui::createHudButton("SlidesMenu", war_base::ui::HudButtonSize::Large, kSlidesButtonColor);
    if (UIElement* text = button->getChild("Text"))
        text->getProp<UIPLocalizable>()->setKey("IDS_SLIDES_SLIDES");
    if (UIElement* icon = button->getChild("Icon"))
        icon->getProp<UIPImage>()->setMaterial("button_icon_slides", true);
    button->setPos(glm::vec2(49.0f, 65.0f));
    button->setZOrder(20);
    ui_tools::setAlign(button, 8);
    button->getProp<UIPButton>()->setClickCallback(
        [] { PopupPage::show("CampaignSlidesMenuPopup", nullptr); });
    root->addChild(button);
}

// ---- The animations

void CampaignGlobalMapPopup::_addAnimPattern(const String& passed, const String& current,
                                             const glm::vec2& from, const glm::vec2& mid,
                                             const glm::vec2& target, bool passedImagesFade,
                                             bool currentImagesFade) {
    ui_effects::EffectInfo info(getName().data(), "Anim");
    std::vector<ui_effects::Step>& steps = info.steps;
    if (!passed.empty()) {
        addIconEntrance(steps, passed, 0.5f);
        if (passedImagesFade)
            addImagesChange(steps, passed, 0.75f, 1.75f, true);
        else
            for (int index = 0; index < 2; ++index)
                steps.push_back(
                    step(join(passed, ("MainImage_" + std::to_string(index)).c_str()), {fade(0.75f, 1.75f)}));
        steps.push_back(
            step(join(passed, "Arrow"), {alpha(TimeRange::SineIn, 2.0f, 3.75f, 0.0f, 1.0f),
                                         new ScaleUIAffector(glm::vec2(1.0f, 0.8f), glm::vec2(1.0f), false,
                                                             TimeRange::Linear, false, 2.0f, 3.75f),
                                         alpha(TimeRange::SineOut, 4.0f, 5.25f, 1.0f, 0.0f)}));
    }
    steps.push_back(step("Scroller", {new ScrollUIAffector(from, mid, TimeRange::SineIn, 2.0f, 2.875f),
                                      new ScrollUIAffector(mid, target, TimeRange::SineOut, 2.875f, 3.75f)}));
    if (!current.empty()) {
        addIconEntrance(steps, current, 4.0f);
        steps.push_back(
            step(join(current, "Icon.Line"), {alpha(TimeRange::Linear, 4.0f, 4.25f, 0.0f, 1.0f, true)}));
        if (currentImagesFade)
            addImagesChange(steps, current, 4.0f, 5.25f, true);
    }
    ui_effects::addPattern(info);
}

void CampaignGlobalMapPopup::_startChangeCountryAnim(std::function<void()> callback) {
    auto onFinish = [this, alive = getLivenessToken(), callback = std::move(callback)] {
        if (alive.expired())
            return;
        if (callback)
            callback();
        clearForceInputEventElements();
    };
    if (!_startUIEffect("Anim", std::move(onFinish), -1))
        return;
    // Counted in this mode so that "NewDifficultAnim" finds the counter
    // balanced and keeps input blocked.
    if (mType == Type::NewDifficulty)
        _changeAnimCounter(1);
    tolmar_fmod::playEvent("Campaign_Chapter_Complete");
    addForceInputEventElement("CloseBtn");
}

void CampaignGlobalMapPopup::_changeAnimCounter(int32_t delta) {
    mAnimCounter = std::max(0, mAnimCounter + delta);
    setInputBlocked(mAnimCounter > 0);
}

void CampaignGlobalMapPopup::_onAnimFinished() {
    if (mType == Type::Default) {
        mTimer = VantorTimer::create([this] { _closeMap(); }, false, "", kChangeCountryCloseDelay);
        return;
    }
    _changeAnimCounter(-1);
    const api::Campaign* campaign = api::Campaign::get();
    if (!campaign) {
        _onNewDifficultyAnimFinished();
        return;
    }
    const uint32_t difficulty = campaign->getDifficulty();
    const unsigned start = api::Campaign::getStartCountry(difficulty + 1);
    const unsigned end = api::Campaign::getEndCountry(difficulty + 1);
    const uint32_t color = kDifficultyColors[difficulty % kDifficultyColors.size()];
    UIElement* root = getRoot();
    ui_effects::EffectInfo info(getName().data(), "NewDifficultAnim");
    auto country = [&](unsigned number, bool entering) {
        UIElement* elem = root->findChild(("Country_" + std::to_string(number)).c_str());
        if (!elem)
            return;
        String path;
        elem->getPath(path, root);
        for (const char* icon : {"Icon", "IconShadow"})
            if (elem->getChild(icon))
                info.steps.push_back(
                    step(join(path, icon), {alpha(TimeRange::Linear, 0.0f, 0.3f, 1.0f, 0.0f)}));
        for (int index = 0; index < 2; ++index) {
            const std::string name = "MainImage_" + std::to_string(index);
            UIElement* image = elem->getChild(name.c_str());
            if (!image)
                continue;
            if (UIElement* dop = image->getChild("DopImage"))
                dop->setVisible(false);
            if (entering) {
                image->getProp<UIPImage>()->setColor(color);
                if (SSISpriteAlphaClamp* clamp =
                        _getAlphaClampInfo(image->getProp<UIPImage>()->getSprite())) {
                    clamp->mMaxAlpha = 0.5f;
                    clamp->mMinAlpha = 0.0f;
                }
            }
            info.steps.push_back(step(join(path, name.c_str()),
                                      {entering ? alpha(TimeRange::Linear, 0.0f, 0.3f, 0.0f, 1.0f)
                                                : alpha(TimeRange::Linear, 0.0f, 0.3f, 1.0f, 0.0f)}));
        }
    };
    for (unsigned c = start + 1; c <= end && c < kNoCountry; ++c)
        country(c, true);
    if (end <= 46)
        for (unsigned c = end + 1; c < kNoCountry; ++c)
            country(c, false);
    // The registry refuses a pattern without steps; with none there is
    // nothing to run.
    if (info.steps.empty()) {
        _onNewDifficultyAnimFinished();
        return;
    }
    ui_effects::addPattern(info);
    auto onFinish = [this, alive = getLivenessToken()] {
        if (!alive.expired())
            _onNewDifficultyAnimFinished();
    };
    if (_startUIEffect("NewDifficultAnim", std::move(onFinish), -1))
        _changeAnimCounter(1);
    else
        _onNewDifficultyAnimFinished();
}

void CampaignGlobalMapPopup::_onNewDifficultyAnimFinished() {
    const api::Campaign* campaign = api::Campaign::get();
    if (campaign && campaign->getDifficulty() == 1) {
        _changeAnimCounter(-1);
        namespace steps = tutorial_logic::ui::steps;
        steps::startMiniTutorial(tutorial_logic::api::MiniTutorialType::NewCampaignDifficulty);
        const steps::StepInfo chooseDifficulty[] = {{26, 1}};
        steps::tryStep(chooseDifficulty);
        return;
    }
    mTimer = VantorTimer::create(
        [this] {
            _changeAnimCounter(-1);
            _giveDifficultyReward();
        },
        false, "", kRewardDelay);
}

void CampaignGlobalMapPopup::_giveDifficultyReward() {
    api::Campaign* campaign = api::Campaign::get();
    if (!campaign || !campaign->canGoToNextDifficulty())
        return;
    const uint32_t difficulty = campaign->getDifficulty();
    gameAPI::Reward reward = api::Campaign::getDifficultyReward(difficulty);
    if (difficulty == 1)
        reward.addItem(gameAPI::RewardItem(gameAPI::resource::Type::AvatarFrameCampaignDiff1, 1), true);
    PopupPage::show(rewards_logic::ui::RewardPopupParams::getPageName(), Params(reward), nullptr);
    campaign->goToNextDifficulty();
}

// ---- Closing

void CampaignGlobalMapPopup::_closeMap() {
    const api::Campaign* campaign = api::Campaign::get();
    if (campaign && campaign->isOutOfDate()) {
        page_context::gotoPageAfterContext(page_context::PageInfo("CampaignPage"));
        return;
    }
    _close();
}

} // namespace campaign::ui
