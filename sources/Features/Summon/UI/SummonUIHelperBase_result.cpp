// The result half of the summon helper: the grid of face-down cards, their
// flips with glow and sound, the open-all sequence, the new-item step and the
// OK, open-all and repeat buttons.
#include "sources/Features/Summon/UI/SummonUIHelperBase.h"

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Features/Summon/UI/summon_texts.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/Affectors/TimeRangeAffector.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/VantorTimer.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace summon_result {

constexpr size_t kColumns = 5;
constexpr size_t kScrollAbove = 10;
constexpr float kOpenStep = 0.2f;
constexpr int kCardsZOrder = 50;
constexpr unsigned kMaxRarityWithGlow = 114;

// The helper whose result is on screen: the card patterns are registered
// once, and their named event reaches it through this.
SummonUIHelperBase*& activeHelper() {
    static SummonUIHelperBase* helper = nullptr;
    return helper;
}

std::string cardName(uint32_t index) {
    return std::to_string(index);
}

uint32_t cardIndex(const UIElement* card) {
    const UIPCustomData* data = card ? card->findProp<UIPCustomData>() : nullptr;
    return data ? static_cast<uint32_t>(data->getValue()) : 0;
}

const char* revealSound(uint32_t rarity) {
    if (rarity == 0)
        return "Recruit_Card_Reveal_Common";
    if (rarity <= 2)
        return "Recruit_Card_Reveal_Rare";
    if (rarity == 3)
        return "Recruit_Card_Reveal_Epic";
    return nullptr;
}

} // namespace summon_result

void SummonUIHelperBase::_registerCardPatterns() {
    if (!ui_effects::hasPattern(kEffectsLabel, "ShowCard")) {
        ui_effects::EffectInfo info(kEffectsLabel, "ShowCard");
        info.parallel = true;
        ui_effects::Step card;
        card.elementParam = "Card";
        card.affectors = {new PositionUIAffector(glm::vec2(0.0f, -50.0f), true, 4, 0.0f, 0.15f),
                          new PositionUIAffector(glm::vec2(0.0f, 50.0f), true, 3, 0.15f, 0.3f)};
        // Half-way, with the back a sliver: the face shows, and its glow.
        card.callback = [](const char* path) {
            if (SummonUIHelperBase* helper = summon_result::activeHelper())
                helper->_onCardGlowEvent(path);
        };
        card.callbackDelay = 0.15f;
        info.steps.push_back(std::move(card));
        ui_effects::Step shirt;
        shirt.elementParam = "CardShirt";
        shirt.affectors = {
            new VisibleUIAffector(false, 0.15f),
            new ScaleUIAffector(glm::vec2(1.0f, 1.0f), glm::vec2(0.01f, 1.1f), true, 1, false, 0.0f, 0.15f),
            new ScaleUIAffector(glm::vec2(0.05f, 1.1f), glm::vec2(1.0f, 1.0f), true, 2, false, 0.15f, 0.3f)};
        info.steps.push_back(std::move(shirt));
        ui_effects::Step face;
        face.elementParam = "CardFace";
        face.affectors = {
            new VisibleUIAffector(true, 0.15f),
            new ScaleUIAffector(glm::vec2(1.0f, 1.0f), glm::vec2(0.01f, 1.1f), true, 1, false, 0.0f, 0.15f),
            new ScaleUIAffector(glm::vec2(0.05f, 1.1f), glm::vec2(1.0f, 1.0f), true, 2, false, 0.15f, 0.3f)};
        info.steps.push_back(std::move(face));
        ui_effects::addPattern(info);
    }
    if (!ui_effects::hasPattern(kEffectsLabel, "ShowCardGlow")) {
        ui_effects::EffectInfo info(kEffectsLabel, "ShowCardGlow");
        info.parallel = true;
        ui_effects::Step glow;
        glow.elementParam = "Main";
        glow.affectors = {new AlphaUIAffector(false, false, 0, 0.0f, 3.0f, 1.0f, 0.0f)};
        info.steps.push_back(std::move(glow));
        ui_effects::addPattern(info);
    }
}

UIElement* SummonUIHelperBase::createResult(bool hideButtons, bool newItems) {
    mNewItems = newItems;
    mSkipping = false;
    mCurrentCard = kNoCard;
    mCardCount = 0;
    mOpenedCards.clear();
    mFinishedFlips = 0;
    mRepeatButtons.clear();
    mOwnedTimers.clear();
    ++mResultGeneration;
    summon_result::activeHelper() = this;
    _registerCardPatterns();

    UIElement* result = ui_lib::empty::create("Result", glm::vec2(10.0f, 10.0f), glm::vec2(0.0f));
    const size_t count = std::min<size_t>(getResultCount(), kMaxCards);
    const glm::vec2 size = _getCardSize();
    const size_t columns = std::min(count, summon_result::kColumns);
    const size_t rows = (count + summon_result::kColumns - 1) / summon_result::kColumns;
    const glm::vec2 gridSize(static_cast<float>(columns) * size.x + 100.0f,
                             static_cast<float>(rows) * size.y + 50.0f);

    UIElement* grid = nullptr;
    if (count > summon_result::kScrollAbove) {
        UIElement* scroller =
            ui_lib::scroller::createVertical("Cards", glm::vec2(780.0f, 408.0f), glm::vec2(0.0f, -50.0f));
        scroller->setZOrder(summon_result::kCardsZOrder);
        result->addChild(scroller);
        grid = ui_lib::empty::create("Cards", gridSize, glm::vec2(0.0f));
        scroller->addChild(grid);
    } else {
        grid = ui_lib::empty::create("Cards", glm::vec2(10.0f, 10.0f), glm::vec2(0.0f, -50.0f));
        grid->setZOrder(summon_result::kCardsZOrder);
        result->addChild(grid);
    }

    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = static_cast<uint32_t>(i);
        const size_t row = i / summon_result::kColumns;
        const size_t inRow = std::min(summon_result::kColumns, count - row * summon_result::kColumns);
        const size_t column = i % summon_result::kColumns;
        const glm::vec2 pos(-static_cast<float>(inRow - 1) * size.x / 2.0f +
                                static_cast<float>(column) * size.x,
                            -static_cast<float>(rows - 1) * size.y / 2.0f + static_cast<float>(row) * size.y);
        UIElement* card = ui_lib::empty::create(summon_result::cardName(index).c_str(), size, pos);
        card->getProp<UIPCustomData>()->setType(UIPCustomData::Type::Int0, static_cast<int>(index));
        // The kind's back and face go into holders the flip finds by name.
        UIElement* shirt = ui_lib::empty::create("Shirt", size, glm::vec2(0.0f));
        if (UIElement* back = _createCardShirt(index))
            shirt->addChild(back);
        card->addChild(shirt);
        UIElement* face = ui_lib::empty::create("Face", size, glm::vec2(0.0f));
        UIElement* front = _createCardFace(index);
        if (front)
            face->addChild(front);
        face->setVisible(false);
        card->addChild(face);
        const uint32_t rarity = _getCardRarity(index);
        if (rarity >= 1 && rarity <= summon_result::kMaxRarityWithGlow) {
            const glm::vec2 faceSize = front ? front->getSize() : size;
            UIElement* glow = ui_lib::image::create("Glow", "glow", glm::vec2(0.0f));
            glow->setSize(faceSize * 2.0f);
            glow->getProp<UIPImage>()->setColor(units_logic::ui::lib::getRarityColor(rarity, false));
            glow->getProp<UIPImage>()->setAdditive(true);
            glow->setAlpha(0.0f, false);
            glow->setZOrder(10);
            card->addChild(glow);
        }
        card->getProp<UIPButton>()->setClickCallback([this, card] { _showCardAnim(card); });
        grid->addChild(card);
        ++mCardCount;
    }
    if (!hideButtons)
        _createResultButtons(result);
    return result;
}

void SummonUIHelperBase::_createResultButtons(UIElement* result) {
    const bool repeats = mLastPayment < kNoRepeat;
    result->addChild(ui_lib::button::create(
        "OkBtn", ui_lib::button::Type::Normal, ui_lib::button::Color::Color1, "IDS_COMMON_BUTTON_OK",
        [this] { _onOk(); }, glm::vec2(repeats ? -252.0f : 0.0f, 199.0f)));
    result->addChild(ui_lib::button::create(
        "OpenAllBtn", ui_lib::button::Type::Normal, ui_lib::button::Color::Color2,
        "IDS_UNITS_SUMMON_OPEN_ALL_CARDS", [this] { _showAllCardsAnim(); }, glm::vec2(0.0f, 199.0f)));
    if (!repeats)
        return;
    UIElement* one =
        mLastSummonType == SummonType::Common && isFreeMode(SummonType::Common) && _getFreeSummonCount() > 0
            ? _createFreeButton("Pack0Btn", glm::vec2(0.0f, 199.0f))
            : _createRepeatButton(PackSize::One, glm::vec2(0.0f, 199.0f));
    UIElement* ten = _createRepeatButton(PackSize::Ten, glm::vec2(252.0f, 199.0f));
    // They share the open-all button's place and show once every card is open.
    const bool allOpen = mCardCount == 0;
    for (UIElement* button : {one, ten}) {
        button->setVisible(allOpen);
        result->addChild(button);
    }
}

UIElement* SummonUIHelperBase::_createRepeatButton(PackSize pack, const glm::vec2& pos) {
    char name[16];
    std::snprintf(name, sizeof(name), "Pack%dBtn", static_cast<int>(pack));
    UIElement* button = ui_lib::button::create(
        name, ui_lib::button::Type::Normal, ui_lib::button::Color::Color1, [this, pack] { _onRepeat(pack); },
        pos);
    const bool gold = mLastPayment == kPaidInGold;
    const uint32_t packCount = pack == PackSize::One ? 1 : (gold ? 10 : _getPackCount(mLastSummonType, pack));
    button->addChild(
        pack == PackSize::One
            ? ui_lib::text::createLocalized("Count", "IDS_UNITS_SUMMON_NUM_1", glm::vec2(270.0f, 30.0f),
                                            summon_ui::itemTextStyle(), glm::vec2(0.0f, -39.0f), true)
            : ui_lib::text::createLocalized(
                  "Count", "IDS_UNITS_SUMMON_NUM_X", {summon_ui::param("&value", std::to_string(packCount))},
                  glm::vec2(270.0f, 30.0f), summon_ui::itemTextStyle(), glm::vec2(0.0f, -39.0f), true));
    // After a gold summon the price is left to the next tap, which chooses
    // the payment again.
    bool enabled = true;
    gameAPI::Resources price;
    if (!gold)
        price = _getShownPrice(mLastSummonType, pack, enabled);
    const gameAPI::resource::Type shown =
        price.size() > 0 ? price.at(0).type : static_cast<gameAPI::resource::Type>(mLastPayment);
    if (shown < gameAPI::resource::Type::Num)
        ui_lib::button::setIconAndValue(
            (std::string("icon_") + gameAPI::resource::typeToString(shown)).c_str(),
            static_cast<long long>(price.size() > 0 ? price.at(0).amount : 0), button);
    const uint32_t possibility = _getPackPossibility(mLastSummonType, pack);
    if (possibility < UIPNotification::kNoPossibility)
        button->addChild(UIPNotification::createForPossibility(possibility, glm::vec2(98.0f, -25.0f), 0.6f));
    button->setSaturation(enabled ? 1.0f : 0.0f, true);
    button->getProp<UIPCustomData>()->setType(UIPCustomData::Type::Int0, static_cast<int>(pack));
    mRepeatButtons.push_back(button);
    return button;
}

void SummonUIHelperBase::refreshResultButtons() {
    for (UIElement* button : mRepeatButtons) {
        const auto pack = static_cast<PackSize>(summon_result::cardIndex(button));
        const bool allowed = _checkSummon(mLastSummonType, pack, mLastPayment != kPaidInGold) == 0;
        button->setSaturation(allowed ? 1.0f : 0.0f, true);
    }
}

UIElement* SummonUIHelperBase::_findCardsParent() const {
    Listener* listener = getListener();
    UIElement* root = listener ? listener->getRootElement() : nullptr;
    UIElement* result =
        root ? (std::string(root->getName().data()) == "Result" ? root : root->findChild("Result")) : nullptr;
    UIElement* cards = result ? result->getChild("Cards") : nullptr;
    if (cards && cards->getChild("Cards"))
        cards = cards->getChild("Cards");
    return cards;
}

bool SummonUIHelperBase::_showAllCardsAnim() {
    UIElement* cards = _findCardsParent();
    if (!cards || mOpenedCards.size() >= mCardCount)
        return false;
    std::vector<UIElement*> closed;
    for (uint32_t index = 0; index < mCardCount; ++index)
        if (std::find(mOpenedCards.begin(), mOpenedCards.end(), index) == mOpenedCards.end())
            if (UIElement* card = cards->getChild(summon_result::cardName(index).c_str()))
                closed.push_back(card);
    if (closed.empty())
        return false;
    if (mCardCount <= summon_result::kScrollAbove) {
        _showCardAnim(closed.front());
        if (closed.size() > 1)
            Timer::addOwned(mOwnedTimers, VantorTimer::create([this] { _showAllCardsAnim(); }, false,
                                                              "SummonOpenAll", summon_result::kOpenStep));
        return true;
    }
    mSkipping = true;
    for (UIElement* card : closed)
        _showCardAnim(card);
    return true;
}

void SummonUIHelperBase::_showCardAnim(UIElement* card) {
    const uint32_t index = summon_result::cardIndex(card);
    if (std::find(mOpenedCards.begin(), mOpenedCards.end(), index) != mOpenedCards.end())
        return;
    UIElement* cards = _findCardsParent();
    const std::string name = summon_result::cardName(index);
    const ui_effects::Params params = {
        {"Card", name}, {"CardShirt", name + ".Shirt"}, {"CardFace", name + ".Face"}};
    const bool started =
        cards && ui_effects::start(
                     cards, kEffectsLabel, kEffectsLabel, "ShowCard", params,
                     [this, index, result = mResultGeneration] { _onCardAnimFinished(index, result); },
                     kCardEffectQueue);
    if (!started) {
        TOLMAR_SOFT_ASSERT(!"Don't exist anim for card with same index");
        return;
    }
    if (Listener* listener = getListener()) {
        listener->lockInput(true);
        listener->onCardAnimStarted();
    }
    mOpenedCards.push_back(index);
}

void SummonUIHelperBase::_onCardGlowEvent(const char* path) {
    UIElement* cards = _findCardsParent();
    const std::string cardPath = path ? path : "";
    UIElement* card = cards ? cards->getChildByPath(cardPath.c_str()) : nullptr;
    if (!card)
        return;
    if (card->getChild("Glow"))
        ui_effects::start(cards, kEffectsLabel, kEffectsLabel, "ShowCardGlow", {{"Main", cardPath + ".Glow"}},
                          nullptr, kCardEffectQueue);
    if (const char* sound = summon_result::revealSound(_getCardRarity(summon_result::cardIndex(card))))
        tolmar_fmod::playEvent(sound);
}

void SummonUIHelperBase::stopOpeningCards() {
    mOwnedTimers.clear();
    ++mResultGeneration;
    // A new-item popup still open then only lets the card effects go on.
    mCurrentCard = kNoCard;
}

void SummonUIHelperBase::_onCardAnimFinished(uint32_t index, uint32_t result) {
    if (result != mResultGeneration)
        return;
    // The result may have gone while the flip ran: cards are looked up again.
    UIElement* cards = _findCardsParent();
    UIElement* card = cards ? cards->getChild(summon_result::cardName(index).c_str()) : nullptr;
    Listener* listener = getListener();
    if (listener)
        listener->lockInput(false);
    // Flips overlap in the open-all sequence: the last one to end tells.
    if (++mFinishedFlips == mCardCount) {
        _showRepeatButtons();
        if (listener)
            listener->onAllCardsOpened();
    }
    if (card && !mSkipping && (_isNewItem(index) || mNewItems)) {
        mCurrentCard = index;
        if (_hideCardForNewItem())
            card->setHidden(true, kNewItemHideReason);
        _pauseCardEffects(true);
        // A popup that did not open would never report its close.
        if (_showNewItem(index, card))
            return;
        _pauseCardEffects(false);
        card->setHidden(false, kNewItemHideReason);
        mCurrentCard = kNoCard;
    }
    if (listener)
        listener->onCardAnimFinished();
}

void SummonUIHelperBase::onPopupClosed(const std::string&, const Page::Params&) {
    _pauseCardEffects(false);
    if (mCurrentCard == kNoCard)
        return;
    UIElement* cards = _findCardsParent();
    if (UIElement* card = cards ? cards->getChild(summon_result::cardName(mCurrentCard).c_str()) : nullptr)
        card->setHidden(false, kNewItemHideReason);
    mCurrentCard = kNoCard;
    if (Listener* listener = getListener())
        listener->onCardAnimFinished();
}

void SummonUIHelperBase::_showRepeatButtons() {
    Listener* listener = getListener();
    UIElement* root = listener ? listener->getRootElement() : nullptr;
    UIElement* result =
        root ? (std::string(root->getName().data()) == "Result" ? root : root->findChild("Result")) : nullptr;
    if (!result || mLastPayment >= kNoRepeat)
        return;
    // The repeats take the open-all button's place once every card is open.
    if (UIElement* openAll = result->getChild("OpenAllBtn"))
        openAll->setVisible(false);
    for (const char* name : {"Pack0Btn", "Pack1Btn"})
        if (UIElement* button = result->getChild(name))
            button->setVisible(true);
}

void SummonUIHelperBase::_pauseCardEffects(bool paused) {
    if (!paused && !mCardEffectsPaused)
        return;
    mCardEffectsPaused = paused;
    Timer::pauseOwned(mOwnedTimers, paused);
    vary::setQueuePaused(kCardEffectQueue, paused);
}

void SummonUIHelperBase::_onOk() {
    if (_showAllCardsAnim())
        return;
    _onResultFinished();
    closeResult();
}

void SummonUIHelperBase::_onRepeat(PackSize pack) {
    if (_showAllCardsAnim())
        return;
    _onResultFinished();
    _onSummonButton(mLastSummonType, pack);
}
