// The player's local save: one property-list tree in the file "s" of the
// documents storage, a branch per account, written a few seconds after a burst
// of changes; of a damaged file what reads whole is kept, and the file itself
// is set aside (damaged_files). Main thread only; the game context owns the one save, and the
// elements it answers stay the save's.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/tools/Timer.h"

#include <cstdint>
#include <string>

class PlayerSave : public event::SmartListener {
public:
    static constexpr const char* kFileName = "s";
    static constexpr const char* kVersionKey = "__version";
    static constexpr int kVersion = 1;
    // A write follows this long after the first change of a burst...
    static constexpr float kSaveDelay = 3.0f;
    // ...or at once at this many changes.
    static constexpr uint32_t kChangesToSaveAtOnce = 10;

    PlayerSave();
    ~PlayerSave() override;

    // The context's save; there must be one.
    static PlayerSave* get();

    // Paths are dotted below the account node, or below its child `group`
    // when that is a non-empty text. Invalid when absent.
    plist::Elem getElement(const char* path, const char* group) const;
    // The dictionary the caller adds the new element to, under the name put
    // in `elemName`; the caller then calls _onChanged. Dictionaries on the
    // way are made. Invalid for a refused path.
    plist::Elem addElement(const char* path, const char* group, std::string& elemName);
    void removeElement(const char* path, const char* group);
    // After every change.
    void _onChanged() const;
    // Writes when anything changed.
    void save();

    // Changes not yet written, and writes made.
    uint32_t getChangeCount() const { return mChangeCount; }
    uint32_t getWriteCount() const { return mWriteCount; }
    // The node of the current account; invalid while the account has no id.
    plist::Elem getAccountNode() const { return mAccountNode; }

private:
    // Reads the file; true when it was damaged, and so set aside with what of
    // it reads whole kept in the root.
    bool _load();
    void _selectAccountNode();
    void _validateVersion();
    void _onAccountAuthenticated();
    void _armSaveTimer();
    plist::Elem _getBase(const char* group, bool create) const;

    mutable uint32_t mChangeCount = 0;
    mutable Timer::Owner mSaveTimer;
    plist::Element* mRoot = nullptr;
    plist::Elem mAccountNode;
    uint32_t mWriteCount = 0;
};
