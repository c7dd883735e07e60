#include "sources/Features/Battle/UI/KRU/KRUBattleCommandersUI.h"

#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPMask.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <algorithm>
#include <limits>

namespace battle::ui {

namespace {

using api::CommanderOrders;
using api::CommanderOrdersManager;
using Align = UIElement::Align;
using Ease = TimeRange::InterpolateType;
using OrderState = CommanderOrders::OrderState;

constexpr float kBarScale = 0.66f;
constexpr float kBarHeight = 24.0f;
// An effect that runs as long as its element.
constexpr float kEndless = std::numeric_limits<float>::max();
constexpr int kDefaultQueue = -1;

// The order bar hung 5 below the card's bottom edge at two thirds of its size.
UIElement* orderBar(UIElement* bar) {
    bar->setPos(glm::vec2(0.0f, -5.0f));
    bar->setAlignAndAnchor(Align::BottomCenter, Align::TopCenter);
    bar->scaleToSize(bar->getSize() * kBarScale, false);
    return bar;
}

// An image over `host` of its size with a z order relative to its own,
// additive and invisible until an effect shows it: the host's own picture,
// or the named one.
UIElement* additiveCopy(const char* name, UIElement* host, int zOffset, const char* material = nullptr) {
    const UIPImage* hostImage = host->findProp<UIPImage>();
    UIElement* copy = ui_lib::empty::create(name, host->getSize(), glm::vec2(0.0f));
    UIPImage* image = copy->getProp<UIPImage>();
    if (material)
        image->setMaterial(material, false);
    else if (hostImage)
        image->setMaterial(hostImage->getMaterial(), false);
    image->setAdditive(true);
    copy->setSize(host->getSize());
    copy->setAlpha(0.0f, false);
    host->addChild(copy);
    copy->setGlobalZOrder(host->getGlobalZOrder() + zOffset);
    return copy;
}

} // namespace

const KRUBattleCommandersUI::EnemyPlace KRUBattleCommandersUI::kEnemyPlaces[4] = {
    {{119.0f, 154.0f}, 1.0f, 1.0f},
    {{209.0f, 133.0f}, 0.69f, 0.7f},
    {{284.0f, 133.0f}, 1.0f, 0.6f},
    {{360.0f, 133.0f}, 1.0f, 0.5f},
};

const KRUBattleCommandersUI::CardLook KRUBattleCommandersUI::kKRULook = {
    {114.03f, 162.96f}, {108.6f, 155.2f}, 0.4f, 0.36f};

KRUBattleCommandersUI::KRUBattleCommandersUI(BasePage* page) : KRUBattleCommandersUI(page, kKRULook) {}

KRUBattleCommandersUI::KRUBattleCommandersUI(BasePage* page, const CardLook& look)
    : mPage(page), mLook(look) {}

UIElement* KRUBattleCommandersUI::_agent(const char* name) const {
    UIElement* made = ui_lib::empty::create(name, mLook.agentSize, glm::vec2(0.0f));
    made->setAlignAndAnchor(Align::BottomCenter, Align::BottomCenter);
    return made;
}

KRUBattleCommandersUI::~KRUBattleCommandersUI() {
    for (CommanderInfo& info : mCommanderInfos)
        for (UIAffectorsWrapper*& wrapper : info.effects)
            UIAffectorsWrapper::destroy(wrapper);
    for (EnemyCommanderInfo& entry : mEnemyCommanderInfos)
        UIAffectorsWrapper::destroy(entry.affectors);
    mCommanderInfos.clear();
    mEnemyCommanderInfos.clear();
    // The order listeners hold this strip; a battlefield that outlives it
    // must not call them.
    if (CommanderOrdersManager* manager = _getOrdersManager()) {
        manager->clearListeners();
        manager->clearOrderListeners();
    }
}

CommanderOrdersManager* KRUBattleCommandersUI::_getOrdersManager() {
    const api::Battlefield* battlefield = api::Battlefield::findDefaultInstance();
    return battlefield ? battlefield->getCommanderOrdersManager() : nullptr;
}

UIElement* KRUBattleCommandersUI::_getContent() const {
    UIElement* root = mPage ? mPage->getRoot() : nullptr;
    return root ? root->findChild("__content") : nullptr;
}

// ---- Player cards

void KRUBattleCommandersUI::createBattleHUD(const gameAPI::Squad* squad) {
    UIElement* content = _getContent();
    if (!content)
        return;
    UIElement* row = _createPanel(content);
    if (squad) {
        mIsPassive = true;
        const gameAPI::Squad::Commanders& all = squad->getCommanders();
        for (const gameAPI::Formation::Pair& entry : squad->getFormation().getCommanders()) {
            const auto it = std::find_if(all.begin(), all.end(), [&](const gameAPI::Squad::CommanderPtr& c) {
                return c && c->getUID() == entry.second;
            });
            if (!TOLMAR_SOFT_ASSERT(it != all.end()))
                continue;
            row->addChild(_createCommander(*it));
        }
    } else if (const api::Battlefield* battlefield = api::Battlefield::findDefaultInstance()) {
        for (const api::Battlefield::CommanderSlot& slot : battlefield->getCommanderSlots(Team::Left))
            if (const std::shared_ptr<gameAPI::Commander> commander = slot.getCommander())
                row->addChild(_createCommander(commander));
    }
    if (CommanderOrdersManager* manager = _getOrdersManager()) {
        for (const Team team : {Team::Left, Team::Right}) {
            const std::weak_ptr<const int> alive = mAlive;
            manager->addOrderListener(team, [this, alive, team](OrderState state,
                                                                const gameAPI::Commander* commander,
                                                                const CommanderOrders::Positions*) {
                if (!alive.expired())
                    _onOrderState(state, commander, team);
            });
        }
        manager->addListener(this);
    }
    update(0.0f);
}

UIElement* KRUBattleCommandersUI::_createPanel(UIElement* content) {
    UIElement* row = ui_lib::empty::create("CommandersUI", glm::vec2(10.0f), glm::vec2(0.0f, 40.0f));
    row->setAlignAndAnchor(Align::BottomCenter, Align::BottomCenter);
    row->setZOrder(10);
    content->addChild(row);
    UIPLayout* layout = row->getProp<UIPLayout>();
    layout->setFitToContent(true);
    layout->setMode(UIPLayout::Row);
    return row;
}

UIElement* KRUBattleCommandersUI::_createCommander(const std::shared_ptr<gameAPI::Commander>& commander) {
    using commanders_logic::ui::lib::card;
    const uint32_t uid = commander->getUID();
    UIElement* container =
        ui_lib::empty::create(String("commander_card_%u", uid).data(), mLook.cardSize, glm::vec2(0.0f));

    UIElement* fade = _agent("FadeAgent");
    container->addChild(fade);
    if (UIElement* grey = card(commander, true, glm::vec2(0.0f), mLook.cardScale)) {
        if (UIElement* bkg = grey->findChild("Bkg"))
            bkg->getProp<UIPImage>()->setMaterial("icon_card_bkg_crude");
        grey->setSaturation(0.0f, true);
        grey->setAlpha(0.5f, true);
        fade->addChild(grey);
    }
    const glm::vec2 barSize{1.5f * mLook.agentSize.x - 10.0f, kBarHeight};
    UIElement* charging =
        orderBar(ui_lib::progress_bar::createColor2("ProgressBar", barSize, glm::vec2(0.0f), true));
    ui_lib::progress_bar::setFill(charging, 0.0f);
    fade->addChild(charging);

    UIElement* filled = _agent("FilledAgent");
    container->addChild(filled);
    UIElement* lit = card(commander, true, glm::vec2(0.0f), mLook.cardScale);
    UIElement* litBkg = lit ? lit->findChild("Bkg") : nullptr;
    if (lit)
        filled->addChild(lit);
    if (litBkg) {
        additiveCopy("GlowFx", litBkg, 10, "icon_card_bkg_ascended");
    }
    UIElement* mask = ui_lib::empty::create("Mask", glm::vec2(10.0f), glm::vec2(0.0f));
    mask->getProp<UIPMask>()->setMaterial("icon_card_bkg_ascended", false);
    if (litBkg)
        mask->setSize(litBkg->getSize());
    filled->addChild(mask);
    UIElement* flare = ui_lib::image::create("FlareFx", "shop_preview_mask", glm::vec2(0.0f));
    flare->getProp<UIPImage>()->setAdditive(true);
    flare->getProp<UIPImage>()->setRotation(45.0f);
    flare->setSize(glm::vec2(360.0f, 100.0f));
    flare->setMask(mask, true);
    flare->setAlpha(0.4f, false);
    flare->setZOrder(20);
    flare->setVisible(false);
    filled->addChild(flare);
    ui_lib::text::Info readyStyle;
    readyStyle.font = Font::Name::TahomaBold;
    readyStyle.size = Font::Size::S12;
    readyStyle.shadow = true;
    readyStyle.shadowOffset = glm::vec2(0.0f, 1.0f);
    UIElement* ready =
        ui_lib::text::createLocalized("Ready", "IDS_COMMANDERS_BATTLE_READY", glm::vec2(200.0f, -1.0f),
                                      readyStyle, glm::vec2(0.0f, -8.0f), true);
    ready->setAlignAndAnchor(Align::BottomCenter, Align::Center);
    ready->setZOrder(6);
    filled->addChild(ready);
    UIElement* full =
        orderBar(ui_lib::progress_bar::createColor3("ProgressBar", barSize, glm::vec2(0.0f), true, false));
    ui_lib::progress_bar::setFill(full, 1.0f);
    filled->addChild(full);
    UIElement* barFx = ui_lib::image::create("BarFX", "bar_415x46_white", glm::vec2(0.0f));
    barFx->getProp<UIPImage>()->setAdditive(true);
    barFx->setSize(full->getSize());
    barFx->setZOrder(5);
    full->addChild(barFx);
    UIElement* glow = ui_lib::glow::create(glm::vec2(200.0f), glm::vec2(0.0f, 60.0f), 0xFFFFE950u, 1.0f);
    glow->getProp<UIPImage>()->setAdditive(true);
    glow->setZOrder(0);
    filled->addChild(glow);
    filled->setHidden(true, 0);

    CommanderInfo info;
    info.uid = uid;
    info.abilityType = commander->getAbility();
    info.card = container;
    mCommanderInfos.push_back(std::move(info));
    if (!mIsPassive) {
        const std::weak_ptr<const int> alive = mAlive;
        container->getProp<UIPButton>()->setClickCallback([this, alive, uid] {
            if (!alive.expired())
                _onCardTap(uid);
        });
    }
    return container;
}

void KRUBattleCommandersUI::_onCardTap(uint32_t uid) {
    CommanderOrdersManager* manager = _getOrdersManager();
    if (!manager || !manager->isReady(Team::Left, uid))
        return;
    if (mIsOrderRunning) {
        if (std::find(mLeftOrdersForStart.begin(), mLeftOrdersForStart.end(), uid) !=
            mLeftOrdersForStart.end())
            return;
        if (TOLMAR_SOFT_ASSERT(mLeftOrdersForStart.canAdd()))
            mLeftOrdersForStart.add(uid);
        return;
    }
    if (manager->useOrder(Team::Left, uid))
        update(0.0f);
    else
        _onOrderRefused();
}

void KRUBattleCommandersUI::onEnergyChanged() {
    for (CommanderInfo& info : mCommanderInfos)
        _updateCommander(info);
}

void KRUBattleCommandersUI::setCommanderProgress(unsigned int uid, float progress) {
    const auto it = std::find_if(mCommanderInfos.begin(), mCommanderInfos.end(),
                                 [uid](const CommanderInfo& info) { return info.uid == uid; });
    if (TOLMAR_SOFT_ASSERT(it != mCommanderInfos.end()))
        it->progress = progress;
}

void KRUBattleCommandersUI::_updateCommander(CommanderInfo& info) {
    const bool ready = info.progress <= 0.0f;
    UIElement* fade = info.card ? info.card->getChild("FadeAgent") : nullptr;
    UIElement* filled = info.card ? info.card->getChild("FilledAgent") : nullptr;
    if (ready != info.isReady) {
        info.isReady = ready;
        if (fade)
            fade->setHidden(ready, 0);
        if (filled) {
            filled->setHidden(!ready, 0);
            for (UIAffectorsWrapper*& wrapper : info.effects)
                UIAffectorsWrapper::destroy(wrapper);
            info.effects.clear();
            if (ready)
                _startReadyEffects(info, filled);
        }
    }
    const float energy = 1.0f - info.progress;
    if (!ready && energy != info.shownEnergy) {
        info.shownEnergy = energy;
        if (UIElement* bar = fade ? fade->getChild("ProgressBar") : nullptr)
            ui_lib::progress_bar::setFill(bar, energy);
    }
}

void KRUBattleCommandersUI::_startReadyEffects(CommanderInfo& info, UIElement* filled) {
    if (UIAffectorsWrapper* pop = UIAffectorsWrapper::create(filled->findChild("GlowFx"), kDefaultQueue)) {
        pop->addAffector(new ScaleUIAffector(false, Ease::SineOut, false, 0.0f, 0.2f, 1.0f, 1.15f));
        pop->addAffector(new ScaleUIAffector(false, Ease::SineIn, false, 0.2f, 0.3f, 1.15f, 1.0f));
        pop->addAffector(new AlphaUIAffector(false, false, Ease::Linear, 0.0f, 0.0f, 1.0f, 1.0f));
        pop->addAffector(new AlphaUIAffector(false, false, Ease::SineIn, 0.2f, 0.35f, 1.0f, 0.0f));
    }
    if (UIElement* flare = filled->findChild("FlareFx")) {
        flare->setVisible(false);
        if (UIAffectorsWrapper* shine = UIAffectorsWrapper::create(flare, kDefaultQueue)) {
            shine->addAffector(new LoopAnotherUIAffector(new PositionUIAffector(glm::vec2(-230.0f, 0.0f),
                                                                                glm::vec2(230.0f, 0.0f), true,
                                                                                Ease::Linear, 0.0f, 0.5f),
                                                         2.0f, 1.5f));
            shine->addAffector(new LoopAnotherUIAffector(new VisibleUIAffector(true, 0.0f), 2.0f, 1.5f));
            shine->addAffector(new LoopAnotherUIAffector(new VisibleUIAffector(false, 0.5f), 2.0f, 1.5f));
            info.effects.push_back(shine);
        }
    }
    if (UIAffectorsWrapper* pulse = UIAffectorsWrapper::create(filled->findChild("BarFX"), kDefaultQueue)) {
        pulse->addAffector(new PulseAlphaUIAffector(false, false, 0.0f, kEndless, 2.0f, 0.0f, 0.25f));
        info.effects.push_back(pulse);
    }
}

// ---- The frame and the orders

void KRUBattleCommandersUI::update(float dt) {
    if (mIsOrderRunning)
        return;
    if (mIsPassive)
        onEnergyChanged();
    for (EnemyCommanderInfo& entry : mEnemyCommanderInfos) {
        entry.timeLeft -= dt;
        if (entry.timeLeft <= 0.0f)
            _enemyCommanderHideAnim(entry);
    }
    if (mLeftOrdersForStart.empty())
        return;
    const uint32_t uid = mLeftOrdersForStart[0];
    mLeftOrdersForStart.removeAt(0, true);
    CommanderOrdersManager* manager = _getOrdersManager();
    if (manager && manager->isReady(Team::Left, uid) && manager->useOrder(Team::Left, uid))
        update(0.0f);
}

void KRUBattleCommandersUI::_onOrderState(OrderState state, const gameAPI::Commander* commander, Team team) {
    if (team == Team::Left) {
        if (state == OrderState::Show) {
            mIsOrderRunning = true;
        } else if (state == OrderState::ShowOver) {
            onEnergyChanged();
            mIsOrderRunning = false;
        }
        return;
    }
    if (state == OrderState::Used && commander)
        _addEnemyCommander(commanders_logic::ui::lib::CommanderInfo(commander));
}

// ---- Enemy cards

void KRUBattleCommandersUI::addEnemyCommander(unsigned int name, unsigned int tier, unsigned int level) {
    _addEnemyCommander(commanders_logic::ui::lib::CommanderInfo(gameAPI::Commander::Name(name),
                                                                gameAPI::Commander::Tier(tier), level));
}

void KRUBattleCommandersUI::_addEnemyCommander(const commanders_logic::ui::lib::CommanderInfo& info) {
    const uint32_t id = ++mEnemyCommanderCounter;
    UIElement* card = commanders_logic::ui::lib::_card(info, true, glm::vec2(0.0f), mLook.enemyCardScale);
    if (!card)
        return;
    card->setAlign(Align::TopRight);
    if (UIElement* content = _getContent())
        content->addChild(card);
    EnemyCommanderInfo entry;
    entry.card = card;
    entry.id = id;
    mEnemyCommanderInfos.push_back(entry);
    _updateEnemyCommanders();
}

void KRUBattleCommandersUI::_updateEnemyCommanders() {
    // A dropped card's hide has ended: it goes from the tree at once, so a
    // long battle keeps no trail of hidden cards.
    const auto removed =
        std::stable_partition(mEnemyCommanderInfos.begin(), mEnemyCommanderInfos.end(),
                              [](const EnemyCommanderInfo& entry) { return !entry.isRemoved; });
    for (auto it = removed; it != mEnemyCommanderInfos.end(); ++it) {
        UIAffectorsWrapper::destroy(it->affectors);
        if (it->card)
            it->card->destroy();
    }
    mEnemyCommanderInfos.erase(removed, mEnemyCommanderInfos.end());
    const size_t n = mEnemyCommanderInfos.size();
    for (size_t i = 0; i < n; ++i) {
        EnemyCommanderInfo& entry = mEnemyCommanderInfos[n - 1 - i];
        if (i == 0)
            _enemyCommanderShowAnim(entry, kEnemyPlaces[0].position);
        else if (i < std::size(kEnemyPlaces))
            _enemyCommanderShiftAnim(entry, kEnemyPlaces[i]);
        else
            _enemyCommanderHideAnim(entry);
    }
}

KRUBattleCommandersUI::EnemyCommanderInfo* KRUBattleCommandersUI::_findEnemy(uint32_t id) {
    for (EnemyCommanderInfo& entry : mEnemyCommanderInfos)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

UIAffectorsWrapper* KRUBattleCommandersUI::_takeEnemyWrapper(EnemyCommanderInfo& entry) {
    if (entry.affectors)
        UIAffectorsWrapper::finish(entry.affectors);
    // Finishing may have run the callback that clears the pointer.
    UIAffectorsWrapper::destroy(entry.affectors);
    entry.affectors = UIAffectorsWrapper::create(entry.card, kDefaultQueue);
    if (!entry.affectors)
        return nullptr;
    const std::weak_ptr<const int> alive = mAlive;
    const uint32_t id = entry.id;
    entry.affectors->finishCallback = [this, alive, id](UIAffectorsWrapper*) {
        if (alive.expired())
            return;
        if (EnemyCommanderInfo* found = _findEnemy(id))
            found->affectors = nullptr;
    };
    return entry.affectors;
}

void KRUBattleCommandersUI::_enemyCommanderShowAnim(EnemyCommanderInfo& entry, const glm::vec2& position) {
    if (entry.isHiding)
        return;
    entry.card->setPos(position, true);
    if (UIElement* face = entry.card->getChild("Card")) {
        UIElement* flash = additiveCopy("FaceFx", face, 1);
        if (UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(flash, kDefaultQueue)) {
            wrapper->setFlag(UIAffectorsWrapper::FLAG_DESTROY_ELEMENT, true);
            wrapper->addAffector(new AlphaUIAffector(false, false, Ease::SineOut, 0.2f, 0.4f, 1.0f, 0.0f));
        }
    }
    if (UIElement* bkg = entry.card->findChild("Bkg")) {
        UIElement* flash = additiveCopy("BkgFx", bkg, 0);
        if (UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(flash, kDefaultQueue)) {
            wrapper->setFlag(UIAffectorsWrapper::FLAG_DESTROY_ELEMENT, true);
            wrapper->addAffector(new ScaleUIAffector(false, Ease::SineOut, false, 0.2f, 1.2f, 1.0f, 1.2f));
            wrapper->addAffector(new AlphaUIAffector(false, false, Ease::SineOut, 0.2f, 1.2f, 1.0f, 0.0f));
        }
    }
    if (UIAffectorsWrapper* wrapper = _takeEnemyWrapper(entry)) {
        wrapper->addAffector(new AlphaUIAffector(true, true, Ease::Linear, 0.0f, 0.2f, 0.0f, 1.0f));
        wrapper->addAffector(new ScaleUIAffector(true, Ease::SineIn, false, 0.0f, 0.2f, 1.4f, 1.0f));
    }
}

void KRUBattleCommandersUI::_enemyCommanderShiftAnim(EnemyCommanderInfo& entry, const EnemyPlace& place) {
    if (entry.isHiding)
        return;
    const glm::vec2 from = entry.card->getPos();
    const float fromAlpha = entry.card->getFadeAlpha();
    if (UIAffectorsWrapper* wrapper = _takeEnemyWrapper(entry)) {
        wrapper->addAffector(new PositionUIAffector(from, place.position, true, Ease::Linear, 0.0f, 0.2f));
        wrapper->addAffector(new ScaleUIAffector(true, Ease::Linear, false, 0.0f, 0.2f, 1.0f, place.scale));
        wrapper->addAffector(
            new AlphaUIAffector(true, true, Ease::Linear, 0.0f, 0.2f, fromAlpha, place.alpha));
    }
}

void KRUBattleCommandersUI::_enemyCommanderHideAnim(EnemyCommanderInfo& entry) {
    if (entry.isHiding)
        return;
    entry.isHiding = true;
    const float fromAlpha = entry.card->getFadeAlpha();
    UIAffectorsWrapper* wrapper = _takeEnemyWrapper(entry);
    if (!wrapper) {
        entry.isRemoved = true;
        return;
    }
    wrapper->addAffector(new AlphaUIAffector(true, true, Ease::Linear, 0.0f, 0.2f, fromAlpha, 0.0f));
    wrapper->addAffector(new VisibleUIAffector(false, 0.2f));
    const std::weak_ptr<const int> alive = mAlive;
    const uint32_t id = entry.id;
    wrapper->finishCallback = [this, alive, id](UIAffectorsWrapper*) {
        if (alive.expired())
            return;
        if (EnemyCommanderInfo* found = _findEnemy(id)) {
            found->affectors = nullptr;
            found->isRemoved = true;
        }
    };
}

} // namespace battle::ui
