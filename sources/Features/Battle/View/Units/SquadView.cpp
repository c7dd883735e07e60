#include "sources/Features/Battle/View/Units/SquadView.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/2d/sprite_tools.h"
#include "TolmarEngine/native/math/math_common.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "sources/Features/Battle/Proxy/Abilities/AbilityTranslator.h"
#include "sources/Features/Battle/UI/SquadUI/SquadUI.h"
#include "sources/Features/Battle/View/Abilities/AbilityView.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "sources/Features/Battle/View/Units/BattleUnitView.h"
#include "sources/Features/Battle/View/Units/Descriptions/UnitDescription.h"
#include "sources/Features/Battle/View/Units/unit_layouts.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"
#include "sources/Tools/Packs/PacksManager.h"

#include <algorithm>
#include <array>

namespace battle::view {

namespace {

using Name = gameAPI::Unit::Name;

constexpr int kViewQueue = 19;
// Event 8: health percent, the two death flags, the removal flag.
constexpr unsigned kHealth = 16;
constexpr unsigned kFirstDeathFlag = 20;
constexpr unsigned kSecondDeathFlag = 21;
constexpr unsigned kRemoveFlag = 22;
// Event 3's fields.
constexpr unsigned kMoveX = 16;
constexpr unsigned kMoveY = 20;
constexpr unsigned kMoveMoving = 24;
// Event 12's angle; event 14's flag.
constexpr unsigned kAngle = 16;
constexpr unsigned kStartFlag = 20;
constexpr float kPlaceholderSize = 66.0f;
constexpr uint32_t kAbilitySlots = 3;

uint32_t (*gShuffleSeedSource)() = nullptr;

uint32_t shuffleSeed() {
    if (gShuffleSeedSource)
        return gShuffleSeedSource();
    std::random_device device;
    return device();
}

// A gun's crew offsets by default.
struct Crew {
    std::vector<glm::vec2> offsets;
};

// The crew of the names drawn as a gun with men around it; none for others.
Crew crewOf(Name name) {
    switch (name) {
    case Name::Lefh18:
    case Name::Pak40:
        return {{{-20.0f, 30.0f}, {-20.0f, -40.0f}}};
    case Name::M30:
    case Name::Su76:
    case Name::M12GunMotorCarriage:
    case Name::M40:
    case Name::Katyusha:
        return {{{-20.0f, 30.0f}}};
    case Name::Zis3:
    case Name::Qf25:
    case Name::Bl8Howitzer:
    case Name::T8Gun:
        return {{{-20.0f, 40.0f}, {-40.0f, -50.0f}}};
    case Name::B4:
        return {{{-20.0f, 50.0f}}};
    case Name::HqSniper:
        return {{{40.0f, 10.0f}, {70.0f, -20.0f}, {60.0f, 40.0f}}};
    default:
        return {};
    }
}

Name crewMember(Name name) {
    return name == Name::HqSniper || name == Name::HqMachinegun ? Name::Snipers : Name::ArmoredTroops;
}

bool isInfantry(Name name) {
    return gameAPI::Unit::getTypeByName(name) == gameAPI::Unit::Type::Infantry;
}

int clampHealth(int health) {
    return std::clamp(health, 0, 100);
}

ui::SquadUI::Mode squadUIMode() {
    switch (params::getGameplayType()) {
    case params::kQOR:
        return ui::SquadUI::Mode::QOR;
    case params::kVYX:
        return ui::SquadUI::Mode::VYX;
    default:
        return ui::SquadUI::Mode::Other;
    }
}

ui::SquadUI::Placement squadUIPlacement(glm::vec2 position) {
    return {position, params::getLayer(position, ui::SquadUI::kLayerBase), params::getRoadScale(true, position.y)};
}

} // namespace

SquadView::SquadView(float time, unsigned uid, Name name, gameAPI::Unit::Tier tier, unsigned level, Team team,
                     float angle, unsigned healthPercent, const std::vector<gameAPI::AbilityType>* abilities,
                     unsigned mergeStars, std::vector<String>* packs)
    : mUid(uid), mName(name), mTeam(team), mAngle(angle), mTime(time),
      mInitialHealth(std::min(healthPercent, 100u)), mAnchor(std::make_shared<SquadAnchor>()) {
    mAnchor->name = name;
    mPacks = packs ? *packs : getPacks(name, level, true, false, abilities);
    PacksManager* manager = PacksManager::find();
    if (manager && !mPacks.empty())
        manager->wantPacks(mPacks);
    if (!manager || mPacks.empty() || manager->isPacksLoaded(mPacks)) {
        _buildUnitViews(mInitialHealth);
    } else {
        _showPlaceholder();
        mPackRequest = manager->addNotification(mPacks, [this](bool) { _onPacksArrived(); });
        manager->requestApply();
    }
    mSquadUI = std::make_unique<ui::SquadUI>(name, team, tier, level, mergeStars, squadUIMode());
    BattleEvent shown(BattleEvent::UnitParams, int32_t(uid), int32_t(uid), time);
    shown.set<int32_t>(kHealth, int32_t(mInitialHealth));
    mSquadUI->resetHealth(shown);
    vary::add(this, kViewQueue);
}

SquadView::~SquadView() {
    mAbilityViews.clear();
    mActions.clear();
    GameSprite::destroy(mPlaceholder);
    mView.reset();
    mSquadUI.reset();
    _stopEffects();
    mAnchor->alive = false;
    if (PacksManager* manager = PacksManager::find()) {
        if (!mPacks.empty())
            manager->unwantPacks(mPacks);
        if (mPackRequest)
            manager->removeNotification(mPackRequest);
    }
}

std::vector<String> SquadView::getPacks(Name name, unsigned level, bool withAbilities, bool allPacks,
                                        const std::vector<gameAPI::AbilityType>* abilities) {
    std::vector<String> packs;
    auto add = [&packs](const std::vector<String>& more) {
        packs.insert(packs.end(), more.begin(), more.end());
    };
    const bool drawn = name != Name::Headquarters && name != Name::NumUnitsUnused;
    if (drawn) {
        add(UnitDescription::getResources(name, allPacks));
        if (!crewOf(name).offsets.empty())
            add(UnitDescription::getResources(crewMember(name), allPacks));
    }
    if (withAbilities && drawn && int(name) >= 0 && name < Name::Num) {
        for (uint32_t slot = 1; slot <= kAbilitySlots; ++slot) {
            const gameAPI::AbilityType type = gameAPI::Unit::getAbilityType(name, slot);
            if (type != gameAPI::AbilityType::Num && !gameAPI::Unit::isAuraAbility(name, slot) &&
                gameAPI::Unit::getAbilityLevel(level, slot) > 0)
                add(AbilityView::getPacks(type, name, allPacks));
        }
    }
    if (withAbilities && abilities) {
        for (gameAPI::AbilityType type : *abilities)
            add(AbilityView::getPacks(type, name, allPacks));
    }
    std::sort(packs.begin(), packs.end());
    packs.erase(std::unique(packs.begin(), packs.end()), packs.end());
    return packs;
}

void SquadView::_showPlaceholder() {
    const int layer = params::getLayer(mPosition, 0);
    Sprite* sprite = tools::createSprite("unit_load", layer, mPosition, 0,
                                         tools::SPRITE_ALIGN_HCENTER | tools::SPRITE_ALIGN_VCENTER, true);
    if (!sprite)
        return;
    sprite->setSize({kPlaceholderSize, kPlaceholderSize});
    sprite->setRotation(float(math::randomInt(0, 12) * 30));
    mPlaceholder = GameSprite::create(sprite, GameSprite::FLAG_OWNS_SPRITE, nullptr, kViewQueue);
    if (mPlaceholder)
        mPlaceholder->addAffector(
            new LoopAnotherAffector(new TurnBaseRotateAffector(0.0f, 16.0f, 0.08f, 30.0f), 0.0f, 16.0f));
}

void SquadView::_onPacksArrived() {
    mPackRequest = 0;
    if (mView)
        return;
    _buildUnitViews(mInitialHealth);
    BattleEvent place(BattleEvent::UnitMove, int32_t(mUid), int32_t(mUid), mTime);
    const glm::vec2 percent = params::toBattle(mPosition);
    place.set<float>(kMoveX, percent.x);
    place.set<float>(kMoveY, percent.y);
    place.set<uint8_t>(kMoveMoving, 1);
    onBattleEvent(place);
    if (mPaused)
        mView->setPaused(true);
    setCameraFollow(mCameraFollow);
    setAlpha(mAlpha);
}

void SquadView::_buildUnitViews(unsigned healthPercent) {
    GameSprite::destroy(mPlaceholder);
    mView =
        std::make_unique<BattleUnitView>(this, BattleUnitView::kContainer, mTeam, glm::vec2(0.0f), false, 0);
    const std::vector<glm::vec2> slots = params::getFormation(mName, mTeam);
    const glm::vec2 slot = slots.empty() ? glm::vec2(0.0f) : slots.front();
    mTotalUnits = mShownUnits = 1;
    auto figure = [this](Name name, glm::vec2 at, bool crew) {
        return std::make_unique<BattleUnitView>(this, name, mTeam, at, crew, 0);
    };
    if (mName == Name::Headquarters || mName == Name::NumUnitsUnused)
        return;
    if (isInfantry(mName)) {
        std::vector<glm::vec2> soldiers = layouts::getInfantryLayout(mName);
        if (soldiers.empty())
            soldiers.emplace_back(0.0f);
        mTotalUnits = int(soldiers.size());
        mShownUnits = std::min(mTotalUnits * int(healthPercent) / 100 + 1, mTotalUnits);
        for (int i = 0; i < mShownUnits; ++i)
            mView->addChild(figure(mName, slot + soldiers[size_t(i)], false));
    } else if (Crew crew = crewOf(mName); !crew.offsets.empty()) {
        const std::vector<glm::vec2> configured = layouts::getCrewLayout(mName);
        for (size_t i = 0; i < std::min(configured.size(), crew.offsets.size()); ++i)
            crew.offsets[i] = configured[i];
        auto group =
            std::make_unique<BattleUnitView>(this, BattleUnitView::kContainer, mTeam, slot, false, 0);
        group->addChild(figure(mName, glm::vec2(0.0f), false));
        for (glm::vec2 offset : crew.offsets)
            group->addChild(figure(crewMember(mName), offset, true));
        mView->addChild(std::move(group));
    } else {
        mView->addChild(figure(mName, slot, false));
    }
    if (mName != Name::HqSniper) {
        std::mt19937 generator(shuffleSeed());
        mView->shuffleChildren(generator);
    }
}

void SquadView::onBattleEvent(const BattleEvent& event) {
    switch (event.type) {
    case BattleEvent::UnitMove:
        mPosition = params::toView({event.get<float>(kMoveX), event.get<float>(kMoveY)});
        mAnchor->position = mPosition;
        if (mView)
            mView->onBattleEvent(event);
        if (mPlaceholder && mPlaceholder->getSprite())
            mPlaceholder->getSprite()->setPosition(mPosition);
        mSquadUI->onMove(squadUIPlacement(mPosition));
        break;
    case BattleEvent::UnitAim:
    case BattleEvent::UnitFire:
    case BattleEvent::UnitUpdate:
        if (BattleUnitView* view = _view())
            view->onBattleEvent(event);
        break;
    case BattleEvent::UnitRotate:
        if (const float angle = event.get<float>(kAngle); !std::isnan(angle))
            mAngle = angle;
        if (BattleUnitView* view = _view())
            view->onBattleEvent(event);
        break;
    case BattleEvent::UnitStart:
        if (BattleUnitView* view = _view())
            view->onBattleEvent(event);
        if (event.get<uint8_t>(kStartFlag))
            tolmar_fmod::playEvent("Ability_Barricade_Spawn");
        break;
    case BattleEvent::UnitDodge:
        mSquadUI->onMiss();
        break;
    case BattleEvent::UnitParams:
        mSquadUI->resetHealth(event);
        break;
    case BattleEvent::UnitHealthChange:
        mSquadUI->onHeal(event);
        break;
    case BattleEvent::UnitDamage:
        mSquadUI->onDamage(event);
        break;
    case BattleEvent::UnitTeam:
        mSquadUI->onSideChanged(event);
        break;
    case BattleEvent::UnitModifiers:
        mSquadUI->onModifiersChanged(event);
        break;
    case BattleEvent::UnitAbilityTriggered:
        mSquadUI->onAbilityUsed(event);
        break;
    case BattleEvent::UnitCommanderEnergy:
        mSquadUI->onCommanderEnergy(event);
        break;
    case BattleEvent::UnitHealth:
        _onHealth(event);
        break;
    case BattleEvent::UnitFlags:
        if (mView)
            mView->onBattleEvent(event);
        mSquadUI->setHighlighted(event);
        break;
    default:
        break;
    }
}

void SquadView::_onHealth(const BattleEvent& event) {
    const int health = clampHealth(event.get<int32_t>(kHealth));
    if (params::getGameplayType() != params::kZUL && mView) {
        int shown = mShownUnits;
        const int keep = shown == 0 ? 1 : std::min(health * mTotalUnits / 100 + 1, shown);
        while (shown > keep) {
            --shown;
            mView->onDead(shown, false, true);
        }
        mShownUnits = keep;
    }
    mSquadUI->onHealthChanged(event);
    if (health == 0)
        _onDeath(event);
    else if (mName == Name::Barricade)
        tolmar_fmod::playEvent("Ability_Barricade_Damage");
}

void SquadView::_onDeath(const BattleEvent& event) {
    TOLMAR_SOFT_ASSERT_MSG(!mIsDead, "%s", getDebugName().data());
    mIsDead = true;
    mAnchor->alive = false;
    if (mView) {
        if (event.get<uint8_t>(kRemoveFlag))
            mView->vanish(-1);
        else
            mView->onDead(-1, event.get<uint8_t>(kFirstDeathFlag) != 0,
                          event.get<uint8_t>(kSecondDeathFlag) != 0);
    }
    mActions.clear();
    _stopEffects();
    mSquadUI->release();
}

void SquadView::_stopEffects() {
    for (const std::weak_ptr<Effect>& bound : mEffects)
        if (const std::shared_ptr<Effect> effect = bound.lock())
            effect->stop();
    mEffects.clear();
}

BattleUnitView* SquadView::_view() const {
    if (!mView && mPackRequest)
        return nullptr;
    TOLMAR_SOFT_ASSERT_MSG(mView, "%s", getDebugName().data());
    return mView.get();
}

void SquadView::onChangeState(api::BattleState newState, api::BattleState oldState) {
    using api::BattleState;
    if (newState == BattleState::Finished) {
        if (BattleUnitView* view = _view())
            view->pauseSounds();
    } else if (newState == BattleState::Paused) {
        mPaused = true;
        if (BattleUnitView* view = _view())
            view->setPaused(true);
    } else if (newState == BattleState::Running && oldState == BattleState::Paused) {
        mPaused = false;
        if (BattleUnitView* view = _view())
            view->setPaused(false);
    } else if (newState == BattleState::Running && oldState == BattleState::Inited) {
        hideInfoPanel();
    }
}

void SquadView::onAddAbility(proxy::AbilityTranslator& translator) {
    std::unique_ptr<AbilityView> view = AbilityView::create(translator.getAbilityType(), translator.getUid());
    if (!view)
        return;
    translator.setListener(view.get());
    mAbilityViews.push_back(std::move(view));
}

glm::vec2 SquadView::getSize() const {
    static constexpr std::array kSmall = {Name::ArmoredTroops,      Name::Stg44Soldiers,
                                          Name::MachineGunners,     Name::AssaultSoldiers,
                                          Name::ShotgunSquad,       Name::Paratroopers,
                                          Name::UssrInfantry,       Name::Snipers,
                                          Name::AntiTankRifleman,   Name::BmwR75,
                                          Name::Panzerfaust,        Name::EliteSnipers,
                                          Name::Commandos,          Name::RenaultChenillette,
                                          Name::MarineTroops,       Name::RocketLaunchers,
                                          Name::SpringfieldM1903a4, Name::SoldiersPpsh,
                                          Name::SoldiersMaximM1910, Name::SoldiersDp28,
                                          Name::FlamethrowerSquad,  Name::Wyllis,
                                          Name::Barricade};
    static constexpr std::array kLarge = {Name::B4, Name::Maus, Name::HqSniper, Name::HqMachinegun};
    glm::vec2 size(160.0f, 80.0f);
    if (std::find(kSmall.begin(), kSmall.end(), mName) != kSmall.end()) {
        size = {120.0f, 60.0f};
    } else if (std::find(kLarge.begin(), kLarge.end(), mName) != kLarge.end()) {
        size = {180.0f, 90.0f};
    } else if (mName == Name::LewisSoldiers || mName == Name::PtrdSoldiers || mName == Name::NumUnitsUnused ||
               int(mName) >= int(Name::Headquarters) || int(mName) < 0) {
        TOLMAR_SOFT_ASSERT_MSG(!"Wrong unit name!", "%s", getDebugName().data());
        return glm::vec2(0.0f);
    }
    return size * params::getUnitScale(mName);
}

void SquadView::addAction(std::function<void()> action) {
    if (!mIsDead)
        mActions.push_back({kActionWait, std::move(action)});
}

bool SquadView::update(float step) {
    if (mView)
        mView->update(step);
    mSquadUI->update(step);
    if (!mActions.empty()) {
        Action& front = mActions.front();
        if (front.run) {
            std::function<void()> run = std::move(front.run);
            front.run = nullptr;
            run();
        }
        // The action may have queued more: look the front up again.
        mActions.front().wait -= step;
        if (mActions.front().wait < 0.0f)
            mActions.erase(mActions.begin());
    }
    return true;
}

void SquadView::addEffect(const std::shared_ptr<Effect>& effect) {
    if (effect)
        mEffects.push_back(effect);
}

glm::vec2 SquadView::getUnitOffset(int index) const {
    if (!mView || mShownUnits <= 0 || mView->getChildren().empty())
        return glm::vec2(0.0f);
    const auto& children = mView->getChildren();
    const size_t count = std::min(children.size(), size_t(mShownUnits));
    return children[size_t(index < 0 ? 0 : index) % count]->getBasePosition();
}

void SquadView::setCameraFollow(bool follow) {
    mCameraFollow = follow;
    if (mView)
        mView->setCameraFollow(follow);
    if (mPlaceholder && mPlaceholder->getSprite())
        mPlaceholder->getSprite()->setFlag(SPRITE_FLAG_CAMERA, follow);
}

void SquadView::setAlpha(float alpha) {
    mAlpha = alpha;
    if (mView)
        mView->setAlpha(alpha);
    if (mPlaceholder && mPlaceholder->getSprite())
        mPlaceholder->getSprite()->setAlpha(alpha);
    mSquadUI->setAlpha(alpha);
}

void SquadView::hideInfoPanel() {
    mSquadUI->hideInfoPanel();
}

void SquadView::addUIElement(UIElement* element) {
    if (!mIsDead)
        mSquadUI->setTankLandingContent(element);
}

void SquadView::freeze() {
    mPaused = true;
    if (mView) {
        mView->setPaused(true);
        mView->pauseSounds();
    }
}

String SquadView::getDebugName() const {
    String name;
    name.format("Team: %s, UID: %d, name: %s", mTeam == Team::Left ? "Left" : "Right", int(mUid),
                gameAPI::Unit::nameToString(mName));
    return name;
}

VYXHQView::VYXHQView(unsigned uid, Name name, Team team, float time)
    : SquadView(time, uid, name, gameAPI::Unit::Tier(0), 1, team, 0.0f, 100, nullptr, 0, nullptr) {}

glm::vec2 VYXHQView::getSize() const {
    return {80.0f, 40.0f};
}

void VYXHQView::addAction(std::function<void()> /*action*/) {}

void setShuffleSeedSource(uint32_t (*source)()) {
    gShuffleSeedSource = source;
}

} // namespace battle::view
