// An ability of a battle unit. Least form: its battle-wide id (from its
// battlefield), its type and its listener interface. The battlefield's
// thread; the owner unit owns its abilities.
#pragma once

#include <cstdint>

namespace battle::api {

class Battlefield;

class Ability {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
    };

    // 61 is no ability type.
    Ability(Battlefield* battlefield, int32_t type);
    virtual ~Ability() = default;

    int32_t getUID() const { return mUid; }
    int32_t getType() const { return mType; }

private:
    int32_t mUid;
    int32_t mType;
};

} // namespace battle::api
