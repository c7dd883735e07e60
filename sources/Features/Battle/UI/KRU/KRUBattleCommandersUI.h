// The commanders strip of a battle HUD: one card per commander of the
// player's team along the bottom, charging with its order's energy, lit with
// looping effects once ready and giving the order when tapped (taps during
// another order's pause queue up), and at the top right a short-lived stack
// of the enemy commanders whose orders were just given. Replays drive it
// passively. Main thread only; the page owns the strip, the elements are its
// tree's, the wrappers the pool's.
#pragma once

#include "TolmarEngine/native/tools/simple_array.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/Features/Battle/Api/CommanderOrders/CommanderOrdersManager.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class BasePage;
class UIAffectorsWrapper;
class UIElement;

namespace commanders_logic::ui::lib {
struct CommanderInfo;
}

namespace gameAPI {
class Squad;
}

namespace battle::ui {

class KRUBattleCommandersUI : public battle::api::CommanderOrdersManager::Listener {
public:
    // Seconds an enemy card stays in the stack when no newer ones push it out.
    static constexpr float kEnemyCardTime = 3.0f;
    static constexpr unsigned kMaxQueuedOrders = 4;

    struct CommanderInfo {
        uint32_t uid = 0;
        // 1 − energy / 100 of the order; ready at 0 or below.
        float progress = 1.0f;
        gameAPI::AbilityType abilityType = gameAPI::AbilityType::Num;
        UIElement* card = nullptr;
        bool isReady = false;
        float shownEnergy = 0.0f;
        // The looping effects of a ready card.
        std::vector<UIAffectorsWrapper*> effects;
    };
    struct EnemyCommanderInfo {
        UIElement* card = nullptr;
        uint32_t id = 0;
        float timeLeft = kEnemyCardTime;
        bool isHiding = false;
        bool isRemoved = false;
        UIAffectorsWrapper* affectors = nullptr;
    };
    // An enemy card's place in the stack, newest first, measured inward from
    // the top right.
    struct EnemyPlace {
        glm::vec2 position;
        float scale;
        float alpha;
    };
    static const EnemyPlace kEnemyPlaces[4];

    explicit KRUBattleCommandersUI(BasePage* page);
    ~KRUBattleCommandersUI() override;
    KRUBattleCommandersUI(const KRUBattleCommandersUI&) = delete;
    KRUBattleCommandersUI& operator=(const KRUBattleCommandersUI&) = delete;

    void onEnergyChanged() override;
    // "CommandersUI" under the page's "__content": the squad's formation
    // (a replay: passive cards) or team 0's commander slots; then follows
    // the battle's orders.
    virtual void createBattleHUD(const gameAPI::Squad* squad);
    void update(float dt);
    void refresh() { update(0.0f); }
    void setCommanderProgress(unsigned int uid, float progress);
    void addEnemyCommander(unsigned int name, unsigned int tier, unsigned int level);

    const std::vector<CommanderInfo>& getCommanderInfos() const { return mCommanderInfos; }
    const std::vector<EnemyCommanderInfo>& getEnemyCommanderInfos() const { return mEnemyCommanderInfos; }
    const SimpleArray<unsigned int, kMaxQueuedOrders>& getLeftOrdersForStart() const {
        return mLeftOrdersForStart;
    }
    bool isOrderRunning() const { return mIsOrderRunning; }
    bool isPassive() const { return mIsPassive; }

protected:
    // The sizes a mode's strip draws its cards at.
    struct CardLook {
        glm::vec2 cardSize;
        glm::vec2 agentSize;
        float cardScale;
        float enemyCardScale;
    };
    static const CardLook kKRULook;

    KRUBattleCommandersUI(BasePage* page, const CardLook& look);
    // The row the player's cards line up in, added under "__content".
    virtual UIElement* _createPanel(UIElement* content);
    // A tap on a ready card whose order could not be given.
    virtual void _onOrderRefused() {}
    UIElement* _getContent() const;
    static battle::api::CommanderOrdersManager* _getOrdersManager();

    UIElement* _createCommander(const std::shared_ptr<gameAPI::Commander>& commander);
    void _updateCommander(CommanderInfo& info);
    void _onCardTap(uint32_t uid);
    void _onOrderState(battle::api::CommanderOrders::OrderState state, const gameAPI::Commander* commander,
                       battle::Team team);
    void _addEnemyCommander(const commanders_logic::ui::lib::CommanderInfo& info);
    void _updateEnemyCommanders();
    void _enemyCommanderShowAnim(EnemyCommanderInfo& entry, const glm::vec2& position);
    void _enemyCommanderShiftAnim(EnemyCommanderInfo& entry, const EnemyPlace& place);
    void _enemyCommanderHideAnim(EnemyCommanderInfo& entry);

private:
    UIElement* _agent(const char* name) const;
    void _startReadyEffects(CommanderInfo& info, UIElement* filled);
    // A fresh wrapper on the entry's card, its running one completed first;
    // null when the pool is empty.
    UIAffectorsWrapper* _takeEnemyWrapper(EnemyCommanderInfo& entry);
    EnemyCommanderInfo* _findEnemy(uint32_t id);

    BasePage* mPage;
    CardLook mLook;
    std::vector<CommanderInfo> mCommanderInfos;
    std::vector<EnemyCommanderInfo> mEnemyCommanderInfos;
    uint32_t mEnemyCommanderCounter = 0;
    bool mIsOrderRunning = false;
    SimpleArray<unsigned int, kMaxQueuedOrders> mLeftOrdersForStart;
    bool mIsPassive = false;
    // Order listeners outlive nothing: they check this token first.
    std::shared_ptr<const int> mAlive = std::make_shared<const int>(0);
};

} // namespace battle::ui
