// What every summon screen shares: the item of each summon type (badge,
// title, counts, prices, pack buttons and countdowns), the buy flow (free
// first, then the kind's own price resource, then gold) and the result view
// of face-down cards that flip open, glow by rarity and hand new items to a
// new-item popup. One helper per summon kind, made by the kind's factory on
// first use; the kinds supply data, the base layout and flow.
// Main thread only; the helpers own their timers, the built elements belong
// to the page that attaches them.
//
// Index: types and listener; statics; kind slots; flow; result
// (SummonUIHelperBase_result.cpp).
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "TolmarEngine/native/ui/Page.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonApi/Summon/BaseSummonLogic.h"
#include "sources/CommonApi/Summon/SummonOffer.h"
#include "sources/CommonApi/Summon/summon_feature_type.h"
#include "sources/CommonApi/Units/Unit.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class UIElement;

class SummonUIHelperBase : public PopupListener {
public:
    // Declared below the pages that open the summon popup on a kind's tab.
    using FeatureType = gameAPI::SummonFeatureType;
    enum class SummonType : int {
        Common = 0,
        Faction = 1,
        SpecialOffer = 2,
        Points = 3,
        Num = 4,
    };
    using PackSize = gameAPI::BaseSummonLogic::PackSize;

    // Check codes: those of the summon logic, plus these two.
    static constexpr uint32_t kCheckNotAvailable = 4;
    static constexpr uint32_t kCheckNoSuchSummon = 5;
    // The last payment's tags, as resource type numbers.
    static constexpr uint32_t kPaidInGold = 0;
    static constexpr uint32_t kPaidInPriceResource = 6;
    static constexpr uint32_t kPaidInFactionResource = 7;
    static constexpr uint32_t kNoRepeat = 227;
    // "VARY_SUMMON_CARD_EFFECT_QUEUE": the summon pages make it while shown.
    static constexpr int kCardEffectQueue = 21;
    static constexpr unsigned kCardEffectQueueCapacity = 512;
    static constexpr size_t kMaxCards = 100;
    static constexpr const char* kEffectsLabel = "SummonUIHelperBase";
    static constexpr unsigned kNewItemHideReason = 1;

    // The summon page on screen.
    class Listener {
    public:
        virtual ~Listener() = default;
        // The element under which "Result" and its "Cards" are found.
        virtual UIElement* getRootElement() = 0;
        virtual void onSummonButton() = 0;
        virtual void refresh() = 0;
        virtual void closeResult() = 0;
        // True while a card flips; the page counts locks.
        virtual void lockInput(bool lock) = 0;
        virtual void onAllCardsOpened() = 0;
        virtual void onCardAnimStarted() = 0;
        virtual void onCardAnimFinished() = 0;
    };

    // Makes a kind's helper; installed at start-up by the kind's feature.
    using Factory = std::function<SummonUIHelperBase*()>;

    SummonUIHelperBase() = default;
    ~SummonUIHelperBase() override;
    SummonUIHelperBase(const SummonUIHelperBase&) = delete;
    SummonUIHelperBase& operator=(const SummonUIHelperBase&) = delete;

    // ---- Helpers of the kinds
    static void setFactory(FeatureType type, Factory factory);
    // The kind's helper, made on first use by its factory, which every
    // look-up calls; null (reported for an invalid type) without one.
    static SummonUIHelperBase* getHelper(FeatureType type);
    // Deletes the kind's helper and clears its singleton.
    static void releaseHelper(FeatureType type);
    // The kind `type` made by T::getInstance() from now on; once removed, its
    // helper and then `current` (T's singleton, still set if it was another)
    // are deleted.
    template <class T> static void installKind(FeatureType type, bool installed, T*& current) {
        if (!installed) {
            releaseHelper(type);
            delete current;
            setFactory(type, nullptr);
            return;
        }
        setFactory(type, [] { return static_cast<SummonUIHelperBase*>(T::getInstance()); });
    }
    static FeatureType toFeatureType(gameAPI::Feature::Type type);
    static gameAPI::Feature::Type toGameFeatureType(FeatureType type);

    // The page on screen; a null listener is ignored. Clearing it (the page
    // closes) also resumes the card effects a new-item popup left paused.
    static void setListener(Listener* listener);
    static void resetListener();
    // The page leaves: while it is the listener the page it covered listens
    // again; a page closing under another leaves that one listening.
    static void clearListener(Listener* listener);
    static Listener* getListener();
    static void closeResult();
    static void refresh();

    // The card effect queue, shared by the summon pages on screen: the first
    // user makes it (reusing, with a report, one that exists already), the
    // last removes it. The first user's capacity holds while it is shared.
    static void acquireCardEffectQueue(unsigned capacity = kCardEffectQueueCapacity);
    static void releaseCardEffectQueue();
    static int getCardEffectQueueUsers();

    // ---- The kind's slots
    void onPopupClosed(const std::string& name, const Page::Params& result) override;
    virtual FeatureType getFeatureType() const = 0;
    virtual bool isSummonTypeAvailable(SummonType type);
    virtual UIElement* createItem(SummonType type, bool allowFree);
    virtual UIElement* createResult(bool hideButtons, bool newItems);
    virtual UIElement* createHeaderPanel();
    // Replaces "HeaderPanel" of `parent`; `animate` starts the kind's header
    // effect.
    virtual void _recreateHeader(UIElement* parent, bool animate);
    virtual void _onResultFinished() {}
    // The result view is gone and the list is back.
    virtual void onResultHidden() {}
    // Free for the kinds' pages; the base gives it no meaning.
    virtual void _onPageHook() {}
    virtual gameAPI::Resources _getPriceResources();
    virtual gameAPI::Unit::Faction _getCurrentFaction() = 0;
    virtual uint32_t _getFreeSummonCount() = 0;
    virtual uint32_t _getFreeSummonPossibility() = 0;
    virtual uint32_t _checkFreeSummon() = 0;
    virtual void _freeSummon() = 0;
    virtual uint32_t _checkSummonByPoints() { return kCheckNotAvailable; }
    virtual void _pointsSummon() {}
    virtual gameAPI::SummonSpecialOffer& _getSpecialOffer();
    virtual uint32_t _checkSpecialOfferSummon() { return kCheckNotAvailable; }
    virtual void _specialOfferSummon() {}
    virtual uint32_t _getPackCount(SummonType type, PackSize pack) = 0;
    virtual gameAPI::resource::Type _getPriceResource(SummonType type);
    virtual gameAPI::Resources _getPrice(SummonType type, PackSize pack, bool byPriceResource) = 0;
    virtual uint32_t _getPackPossibility(SummonType type, PackSize pack) = 0;
    virtual uint32_t _checkSummon(SummonType type, PackSize pack, bool byPriceResource) = 0;
    virtual void _summon(SummonType type, PackSize pack, bool byPriceResource) = 0;
    virtual void _showError(SummonType, PackSize, uint32_t) {}
    // Rows of the info hint: an element and the gap below it.
    virtual std::vector<std::pair<UIElement*, float>> _getInfoContent(SummonType) { return {}; }
    virtual std::function<UIElement*()> _getInfoFactory(SummonType type) const;
    virtual std::function<unsigned int()> _getFreeSummonTimeCallback() const = 0;
    virtual std::function<unsigned int()> _getChangeFactionTimeCallback() const = 0;
    virtual const char* _getBadgeName(SummonType type) = 0;
    virtual const char* _getTitle(SummonType type);
    // From 0; -1 shows none.
    virtual int _getLevel() { return -1; }
    virtual uint32_t getResultCount() = 0;
    virtual UIElement* _createCardShirt(uint32_t index) = 0;
    virtual UIElement* _createCardFace(uint32_t index) = 0;
    // 0 common, 1 and 2 rare, 3 epic, higher grades above.
    virtual uint32_t _getCardRarity(uint32_t index) = 0;
    virtual bool _hideCardForNewItem() { return true; }
    virtual bool _isNewItem(uint32_t) { return false; }
    // Opens the new-item popup of card `index` with this helper as its
    // listener; false when no popup opened.
    virtual bool _showNewItem(uint32_t, UIElement*) { return false; }
    virtual glm::vec2 _getCardSize() { return glm::vec2(140.0f, 140.0f); }

    // ---- Flow
    // The handler of every buy button.
    void _onSummonButton(SummonType type, PackSize pack);
    // Greys the repeat buttons whose summon would now be refused.
    void refreshResultButtons();
    // Flips the first closed card, then the next every 0.2 s (10 cards or
    // fewer) or all at once; false when every card was open.
    bool _showAllCardsAnim();
    // Ends the open-all chain and forgets the turns under way and the card
    // being announced: the result they belong to is gone, and the page that
    // listens next must not hear of them.
    void stopOpeningCards();
    void _showCardAnim(UIElement* card);

    // "free", or "free xN" with more than one free summon left.
    static std::string getFreeButtonLabel(uint32_t count);

    uint32_t getLastPayment() const { return mLastPayment; }
    SummonType getLastSummonType() const { return mLastSummonType; }
    // Set by the type's item: a pack-of-one tap on it tries the free summon first.
    bool isFreeMode(SummonType type) const;
    bool isSkipping() const { return mSkipping; }
    const std::vector<uint32_t>& getOpenedCards() const { return mOpenedCards; }
    size_t getCardCount() const { return mCardCount; }

protected:
    // A kind's summon that leaves no repeat buttons says so.
    void _setLastPayment(uint32_t payment) { mLastPayment = payment; }
    // The buy button of a pack ("Btn_<pack>_<feature type>").
    UIElement* _createBuyButton(SummonType type, PackSize pack, const glm::vec2& pos);
    // The free button: video, "free" or "free xN", with its marker.
    UIElement* _createFreeButton(const char* name, const glm::vec2& pos);
    // The price a pack shows: the kind's own price resource, or gold when that
    // is short; `enabled` tells whether the summon would go through.
    gameAPI::Resources _getShownPrice(SummonType type, PackSize pack, bool& enabled);

    // What the kinds backed by one summon logic (null: none) share: its free
    // summons left, and the checks of its free, by-points and special offer
    // summons (kCheckNotAvailable without it). Each summon goes through only
    // when its check passes; the free one leaves no repeat.
    static uint32_t _freeSummonCountOf(gameAPI::BaseSummonLogic* logic);
    static uint32_t _checkFreeSummonOf(gameAPI::BaseSummonLogic* logic);
    void _freeSummonOf(gameAPI::BaseSummonLogic* logic, gameAPI::BaseSummonLogic::Callback callback);
    static uint32_t _checkSummonByPointsOf(gameAPI::BaseSummonLogic* logic);
    static void _pointsSummonOf(gameAPI::BaseSummonLogic* logic, gameAPI::BaseSummonLogic::Callback callback);
    gameAPI::SummonSpecialOffer& _specialOfferOf(gameAPI::BaseSummonLogic* logic);
    static uint32_t _checkSpecialOfferSummonOf(gameAPI::BaseSummonLogic* logic);
    // A summon logic's answer handed to `onResult` while the helper stands.
    gameAPI::BaseSummonLogic::Callback
    _whileAlive(std::function<void(const gameAPI::BaseSummonLogic::ResultInfo&)> onResult) const;
    static void _specialOfferSummonOf(gameAPI::BaseSummonLogic* logic,
                                      gameAPI::BaseSummonLogic::Callback callback);

    // Expires with the helper: callbacks that outlive it check it first.
    std::shared_ptr<const int> mAlive = std::make_shared<const int>(0);

private:
    void _fillCommonOrFactionItem(UIElement* item, SummonType type, bool allowFree);
    void _fillSpecialOfferItem(UIElement* item);
    void _createResultButtons(UIElement* result);
    UIElement* _createRepeatButton(PackSize pack, const glm::vec2& pos);
    UIElement* _findCardsParent() const;
    void _onCardGlowEvent(const char* path);
    void _onCardAnimFinished(uint32_t index, uint32_t result);
    void _showRepeatButtons();
    void _pauseCardEffects(bool paused);
    void _onOk();
    void _onRepeat(PackSize pack);
    static void _registerCardPatterns();

    uint32_t mLastPayment = kNoRepeat;
    SummonType mLastSummonType = SummonType::Num;
    // One per item type, so building one item never changes another's taps.
    std::array<bool, static_cast<size_t>(SummonType::Num)> mFreeMode{};
    bool mNewItems = false;
    bool mSkipping = false;
    static constexpr uint32_t kNoCard = 0xFFFFFFFFu;
    // The card whose new-item popup is open, by index.
    uint32_t mCurrentCard = kNoCard;
    // Cards are found by their index's name: the page owns the result.
    size_t mCardCount = 0;
    std::vector<uint32_t> mOpenedCards;
    // Counts the results built and dropped; a turn tells only its own.
    uint32_t mResultGeneration = 0;
    size_t mFinishedFlips = 0;
    std::vector<UIElement*> mRepeatButtons;
    Timer::OwnerList mOwnedTimers;
    bool mCardEffectsPaused = false;
};
