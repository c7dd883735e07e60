// The promote popup's card states, the master and donor panels and the taps
// that choose a master and its donors.
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPUserData.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaBattleLogic.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/UI/Promote/PromotePopup.h"
#include "sources/Features/UnitsLogic/UI/Promote/promote_rising.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace units_logic::ui {
namespace {

using promote::canRiseTier;
using promote::commanderRising;
using promote::contains;
using promote::toast;
using promote::unitRising;

using lib::UCTabTypes;
using ItemState = PromotePopup::ItemState;
using CommanderRising = commanders_logic::api::CommanderRisingLogic;

constexpr const char* kMasterPath = "Screen.Skin.Paper.MasterCard";
constexpr const char* kDonorsPath = "Screen.Skin.Paper.DonorCards";
constexpr const char* kLinesPath = "Screen.Skin.Paper.Lines";
constexpr float kMasterScale = 0.6f;
constexpr float kSelectTextWidth = 120.0f;
constexpr float kDonorScale = 0.25f;
// User data of the donor row's children that pulse.
constexpr uint32_t kSeparatorData = 0;
constexpr uint32_t kPlaceholderData = 1;

ItemState pick(bool below, ItemState belowState, ItemState maxState) {
    return below ? belowState : maxState;
}

// The state function's view of the popup at one master choice.
struct StateSnapshot {
    uint32_t master = 0;
    const std::vector<uint32_t>* donors = nullptr;
    std::vector<uint32_t> candidates;
    UCTabTypes tab = UCTabTypes::Units;

    ItemState operator()(uint32_t uid) const {
        const bool below = canRiseTier(tab, uid);
        if (master != 0 && uid == master)
            return ItemState::Master;
        if (donors && contains(*donors, uid))
            return pick(below, ItemState::Donor, ItemState::DonorAtMaxTier);
        if (!contains(candidates, uid)) {
            if (master != 0)
                return pick(below, ItemState::Unfit, ItemState::UnfitAtMaxTier);
            return pick(below, ItemState::Free, ItemState::FreeAtMaxTier);
        }
        if (tab == UCTabTypes::Units) {
            const std::shared_ptr<gameAPI::Unit> unit = PlayerProfile::getUnit(uid, false);
            if (unit && unit->isLocked())
                return ItemState::LockedCandidate;
            return pick(below, ItemState::Candidate, ItemState::CandidateAtMaxTier);
        }
        const std::shared_ptr<gameAPI::Commander> commander = PlayerProfile::getCommander(uid, false);
        if (commander && commander->isLocked())
            return ItemState::LockedCandidate;
        const std::shared_ptr<gameAPI::Commander> masterCommander =
            PlayerProfile::getCommander(master, false);
        const CommanderRising* logic = commanderRising();
        if (masterCommander && logic) {
            const CommanderRising::RisingParams params =
                CommanderRising::getRisingParams(masterCommander->getName(), masterCommander->getTier());
            const CommanderRising::RisingParams open = logic->getMissingRequirements(
                logic->matchDonors(params, donors ? *donors : std::vector<uint32_t>()));
            if (!contains(logic->getDonorCandidates(master, open), uid))
                return ItemState::Unfit;
        }
        return pick(below, ItemState::Candidate, ItemState::CandidateAtMaxTier);
    }
};

// The placeholder's cover and hint, and its mark for the pulse.
UIElement* placeholder(UIElement* card, const char* hintKey) {
    UIElement* cover = ui_lib::image::create("paper_c", glm::vec2(0.0f));
    cover->setZOrder(10);
    cover->setSize(card->getSize() + glm::vec2(14.0f));
    cover->setAlpha(0.5f, false);
    card->addChild(cover);
    card->getProp<UIPHint>()->setText(ui_tools::localize(hintKey), 3, {0.0f, -10.0f}, glm::vec2(0.0f), -1);
    card->getProp<UIPUserData>()->setData(kPlaceholderData);
    return card;
}

} // namespace

void PromotePopup::_applyItemState(UIElement* card, ItemState state) {
    if (!card || state == ItemState::Unchanged)
        return;
    const int value = static_cast<int>(state);
    const bool maxTier =
        state == ItemState::FreeAtMaxTier || value >= static_cast<int>(ItemState::DonorAtMaxTier);
    const std::pair<const char*, bool> markers[] = {
        {"MasterMarker", state == ItemState::Master},
        {"DonorMarker", state == ItemState::Donor || state == ItemState::DonorAtMaxTier},
        {"VariantMarker", state == ItemState::Candidate || state == ItemState::LockedCandidate ||
                              state == ItemState::CandidateAtMaxTier},
        {"LockMarker", state == ItemState::Unfit || state == ItemState::UnfitAtMaxTier},
        {"MaxTierMarker", maxTier},
    };
    for (const auto& [name, shown] : markers)
        if (UIElement* marker = card->getChild(name))
            marker->setHidden(!shown, 0);
    card->setDisabled(state == ItemState::FreeAtMaxTier, true);
    const bool grey = state == ItemState::Unfit || state == ItemState::UnfitAtMaxTier;
    card->setSaturation(grey ? 0.0f : 1.0f, true);
}

PromotePopup::ItemState PromotePopup::_getItemState(unsigned int uid) const {
    return mItemState ? mItemState(uid) : ItemState::Free;
}

void PromotePopup::_onChangeMaster() {
    mDonorUIDs.clear();
    mUnitRequirement = {};
    mItemState = nullptr;
    StateSnapshot snapshot;
    snapshot.tab = mTab;
    if (mMasterUID != 0 && mTab == UCTabTypes::Units) {
        const std::shared_ptr<gameAPI::Unit> unit = PlayerProfile::getUnit(mMasterUID, false);
        if (unit && unitRising()) {
            snapshot.candidates = unitRising()->getDonorCandidates(mMasterUID);
            mUnitRequirement = api::UnitRisingLogic::getDonorsRequirement(unit->getName(), unit->getTier());
        }
        _checkStartHint();
    } else if (mMasterUID != 0 && mTab == UCTabTypes::Commanders) {
        const std::shared_ptr<gameAPI::Commander> commander = PlayerProfile::getCommander(mMasterUID, false);
        if (commander && commanderRising()) {
            // Locked commanders stay in the list to show their lock.
            snapshot.candidates = commanderRising()->getDonorCandidatesWithLocked(mMasterUID);
            mCommanderRequirement =
                CommanderRising::getRisingParams(commander->getName(), commander->getTier());
        }
    }
    const bool withMaster = mMasterUID != 0 && (mTab == UCTabTypes::Units || mTab == UCTabTypes::Commanders);
    if (withMaster) {
        snapshot.master = mMasterUID;
        snapshot.donors = &mDonorUIDs;
    } else {
        snapshot.candidates.clear();
    }
    mItemState = std::move(snapshot);
    if (UIElement* scroller = getRoot() ? getRoot()->getChildByPath("Screen.Skin.Paper.Scroller") : nullptr)
        if (UIElement* content = scroller->getProp<UIPScroller>()->getContainer())
            for (UIElement* child = content->getFirstChild(); child; child = child->getNext())
                if (const UIPUserData* data = child->findProp<UIPUserData>())
                    _applyItemState(child, mItemState(static_cast<uint32_t>(data->getData())));
    _updateMasterCard();
    if (withMaster && mTab == UCTabTypes::Units)
        _createHint();
}

void PromotePopup::_updateItem(unsigned int uid) {
    UIElement* scroller = getRoot() ? getRoot()->getChildByPath("Screen.Skin.Paper.Scroller") : nullptr;
    UIElement* content = scroller ? scroller->getProp<UIPScroller>()->getContainer() : nullptr;
    if (uid == 0 || !content)
        return;
    if (UIElement* card = content->getChild(String::fromUInt(uid).data()))
        _applyItemState(card, _getItemState(uid));
}

bool PromotePopup::_selectMaster(unsigned int uid, ItemState& state) {
    if (mMasterUID == 0) {
        tolmar_fmod::playEvent("Promote_Target_Select");
        mMasterUID = uid;
        _onChangeMaster();
        state = ItemState::Master;
        return true;
    }
    if (uid == mMasterUID) {
        tolmar_fmod::playEvent("Global_Unit_Deselect");
        mMasterUID = 0;
        _onChangeMaster();
        state = ItemState::Unchanged;
        return true;
    }
    if (mItemState) {
        const ItemState current = mItemState(uid);
        if (current == ItemState::Unfit || current == ItemState::UnfitAtMaxTier) {
            toast("IDS_UNITS_PROMOTE_WRONG_UNIT");
            state = current;
            return true;
        }
    }
    return false;
}

PromotePopup::ItemState PromotePopup::_onSelectItem(unsigned int uid) {
    const std::shared_ptr<gameAPI::Unit> unit = PlayerProfile::getUnit(uid, false);
    // A unit gone with a rise elsewhere answers without a word.
    if (!unit)
        return ItemState::Unfit;
    ItemState state = ItemState::Free;
    if (_selectMaster(uid, state))
        return state;
    const bool below = canRiseTier(UCTabTypes::Units, uid);
    if (unit->isLocked()) {
        toast("IDS_UNITS_PROMOTE_LOCKED_UNIT");
        return ItemState::LockedCandidate;
    }
    if (contains(mDonorUIDs, uid)) {
        tolmar_fmod::playEvent("Global_Unit_Deselect");
        mDonorUIDs.erase(std::find(mDonorUIDs.begin(), mDonorUIDs.end(), uid));
        _updateDonorCards();
        return pick(below, ItemState::Candidate, ItemState::CandidateAtMaxTier);
    }
    if (mDonorUIDs.size() >= mUnitRequirement.count)
        return ItemState::Candidate;
    const rating_arena::api::RatingArenaBattleLogic* arena = rating_arena::api::RatingArenaBattleLogic::get();
    if (!arena || arena->canConsumeUnit(uid)) {
        tolmar_fmod::playEvent("Global_Unit_Select");
        mDonorUIDs.push_back(uid);
        _updateDonorCards();
        return pick(below, ItemState::Donor, ItemState::DonorAtMaxTier);
    }
    toast("IDS_CAMPAIGN_FACTION_REINFORCEMENT_UNIT_UNAVAILABLE");
    return pick(below, ItemState::Candidate, ItemState::CandidateAtMaxTier);
}

PromotePopup::ItemState PromotePopup::_onSelectCommander(unsigned int uid) {
    const std::shared_ptr<gameAPI::Commander> commander = PlayerProfile::getCommander(uid, false);
    if (!commander)
        return ItemState::Unfit;
    ItemState state = ItemState::Free;
    if (_selectMaster(uid, state))
        return state;
    if (commander->isLocked()) {
        toast("IDS_COMMANDERS_PROMOTE_LOCKED_COMMANDER");
        return ItemState::LockedCandidate;
    }
    const bool below = canRiseTier(UCTabTypes::Commanders, uid);
    if (contains(mDonorUIDs, uid)) {
        tolmar_fmod::playEvent("Global_Unit_Deselect");
        mDonorUIDs.erase(std::find(mDonorUIDs.begin(), mDonorUIDs.end(), uid));
        _updateDonorCards();
        state = pick(below, ItemState::Candidate, ItemState::CandidateAtMaxTier);
    } else if (static_cast<int32_t>(mDonorUIDs.size()) < mCommanderRequirement.totalCount) {
        tolmar_fmod::playEvent("Global_Unit_Select");
        mDonorUIDs.push_back(uid);
        _updateDonorCards();
        state = pick(below, ItemState::Donor, ItemState::DonorAtMaxTier);
    } else {
        state = ItemState::Candidate;
    }
    // The open slots changed, and with them which candidates still fit.
    if (const CommanderRising* logic = commanderRising())
        for (const uint32_t candidate : logic->getDonorCandidates(mMasterUID))
            if (candidate != uid)
                _updateItem(candidate);
    return state;
}

void PromotePopup::_removeDonor(uint32_t uid) {
    const auto found = std::find(mDonorUIDs.begin(), mDonorUIDs.end(), uid);
    if (found == mDonorUIDs.end())
        return;
    mDonorUIDs.erase(found);
    _updateDonorCards();
    _updateItem(uid);
}

void PromotePopup::_updateMasterCard() {
    UIElement* holder = getRoot() ? getRoot()->getChildByPath(kMasterPath) : nullptr;
    if (!holder)
        return;
    holder->removeAllChildren(true);
    UIElement* card = nullptr;
    if (mMasterUID != 0 && mTab == UCTabTypes::Commanders) {
        if (const std::shared_ptr<gameAPI::Commander> commander =
                PlayerProfile::getCommander(mMasterUID, false))
            card = commanders_logic::ui::lib::_card(commanders_logic::ui::lib::CommanderInfo(commander.get()),
                                                    true, glm::vec2(0.0f), kMasterScale);
    } else if (mMasterUID != 0 && mTab == UCTabTypes::Units) {
        if (const std::shared_ptr<gameAPI::Unit> unit = PlayerProfile::getUnit(mMasterUID, false))
            card = lib::card(lib::UnitInfo(unit.get()), true, kMasterScale, glm::vec2(0.0f));
    }
    if (card) {
        card->getProp<UIPButton>()->setClickCallback([alive = getLivenessToken(), this] {
            if (alive.expired())
                return;
            mMasterUID = 0;
            _onChangeMaster();
        });
        holder->addChild(card);
    } else if (mMasterUID == 0) {
        const char* key = mTab == UCTabTypes::Units        ? "IDS_UNITS_PROMOTE_SELECT_MASTER_CARD"
                          : mTab == UCTabTypes::Commanders ? "IDS_COMMANDERS_PROMOTE_SELECT_MASTER_CARD"
                                                           : "";
        ui_lib::text::Info style;
        style.font = Font::Name::TahomaRegular;
        style.size = Font::Size::S17;
        // White on the wreath behind the holder, and as wide as the wreath:
        // a line longer than it would run onto the paper, where white is lost.
        holder->addChild(ui_lib::text::createLocalized("Text", key, {kSelectTextWidth, -3.0f}, style,
                                                       {0.0f, -3.0f}, true));
    }
    _updateDonorCards();
    if (mMasterUID != 0)
        _startMasterPulse();
    else
        _stopMasterPulse();
}

void PromotePopup::_addDonorSeparator(UIElement* row) {
    UIElement* separator = ui_lib::empty::create({31.0f, 10.0f}, glm::vec2(0.0f));
    separator->setZOrder(3);
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S25;
    style.color = 0xFF000000u;
    separator->addChild(ui_lib::text::create("+", {30.0f, 30.0f}, style, glm::vec2(0.0f), true));
    separator->getProp<UIPUserData>()->setData(kSeparatorData);
    row->addChild(separator);
}

UIElement* PromotePopup::_addPlaceholder(UIElement* row, UIElement* card, const char* hintKey) {
    row->addChild(placeholder(card, hintKey));
    return card;
}

void PromotePopup::_updateDonorCards() {
    UIElement* row = getRoot() ? getRoot()->getChildByPath(kDonorsPath) : nullptr;
    if (!row)
        return;
    row->removeAllChildren(true);
    const auto donorButton = [this](UIElement* card, uint32_t uid) {
        card->getProp<UIPButton>()->setClickCallback([alive = getLivenessToken(), this, uid] {
            if (!alive.expired())
                _removeDonor(uid);
        });
        return card;
    };
    if (mMasterUID != 0 && mTab == UCTabTypes::Units) {
        const std::shared_ptr<gameAPI::Unit> master = PlayerProfile::getUnit(mMasterUID, false);
        for (uint32_t i = 0; i < mUnitRequirement.count; ++i) {
            if (i > 0)
                _addDonorSeparator(row);
            if (i < mDonorUIDs.size()) {
                const std::shared_ptr<gameAPI::Unit> donor = PlayerProfile::getUnit(mDonorUIDs[i], false);
                row->addChild(
                    donorButton(lib::card(lib::UnitInfo(donor.get()), false, kDonorScale, glm::vec2(0.0f)),
                                mDonorUIDs[i]));
                continue;
            }
            lib::UnitInfo info;
            info.name = master ? master->getName() : mUnitRequirement.name;
            info.tier = mUnitRequirement.tier;
            info.level = 0;
            info.flags = mUnitRequirement.name == gameAPI::Unit::Name::Num ? 1 : 0;
            _addPlaceholder(row, lib::card(info, false, kDonorScale, glm::vec2(0.0f)),
                            "IDS_UNITS_PROMOTE_FILTER");
        }
    } else if (mMasterUID != 0 && mTab == UCTabTypes::Commanders && commanderRising()) {
        const std::shared_ptr<gameAPI::Commander> master = PlayerProfile::getCommander(mMasterUID, false);
        const CommanderRising::DonorSlots slots =
            commanderRising()->matchDonors(mCommanderRequirement, mDonorUIDs);
        for (size_t i = 0; i < slots.slots.size(); ++i) {
            const CommanderRising::DonorSlot& slot = slots.slots[i];
            if (i > 0)
                _addDonorSeparator(row);
            if (slot.uid != 0) {
                const std::shared_ptr<gameAPI::Commander> donor =
                    PlayerProfile::getCommander(slot.uid, false);
                if (donor)
                    row->addChild(donorButton(
                        commanders_logic::ui::lib::card(donor.get(), false, glm::vec2(0.0f), kDonorScale),
                        slot.uid));
                continue;
            }
            commanders_logic::ui::lib::CommanderInfo info(master ? master->getName() : slot.name, slot.tier,
                                                          0);
            info.isBack = slot.name == gameAPI::Commander::Name::Num;
            _addPlaceholder(row, commanders_logic::ui::lib::_card(info, false, glm::vec2(0.0f), kDonorScale),
                            "IDS_COMMANDERS_PROMOTE_FILTER");
        }
    }
    if (UIElement* lines = getRoot()->getChildByPath(kLinesPath))
        lines->setHidden(mMasterUID == 0, 0);
    _updateButton();
}

void PromotePopup::_startMasterPulse() {
    _stopMasterPulse();
    std::vector<std::pair<UIElement*, bool>> pulsing = {{getRoot()->getChildByPath(kMasterPath), true},
                                                        {getRoot()->getChildByPath(kLinesPath), false}};
    if (UIElement* row = getRoot()->getChildByPath(kDonorsPath))
        for (UIElement* child = row->getFirstChild(); child; child = child->getNext())
            if (const UIPUserData* data = child->findProp<UIPUserData>())
                pulsing.emplace_back(child, data->getData() == kPlaceholderData);
    for (const auto& [elem, scaled] : pulsing) {
        UIAffectorsWrapper* wrapper = elem ? UIAffectorsWrapper::create(elem, -1) : nullptr;
        if (!wrapper)
            continue;
        if (scaled)
            wrapper->addAffector(new ScaleUIAffector(true, 2, false, 0.0f, 0.3f, 0.95f, 1.0f));
        wrapper->addAffector(new AlphaUIAffector(true, true, 2, 0.0f, 0.3f, 0.0f, 1.0f));
        // Also reported for a wrapper whose element went first, so the list
        // never keeps one the pool took back.
        wrapper->endCallback = [this](UIAffectorsWrapper* ended) {
            mMasterEffects.erase(std::remove(mMasterEffects.begin(), mMasterEffects.end(), ended),
                                 mMasterEffects.end());
        };
        mMasterEffects.push_back(wrapper);
    }
}

void PromotePopup::_stopMasterPulse() {
    std::vector<UIAffectorsWrapper*> running = std::move(mMasterEffects);
    mMasterEffects.clear();
    for (UIAffectorsWrapper*& wrapper : running)
        UIAffectorsWrapper::destroy(wrapper);
}

} // namespace units_logic::ui
