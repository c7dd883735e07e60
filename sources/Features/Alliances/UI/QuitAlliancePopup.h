// Confirms leaving the own alliance, warning the leader what becomes of it
// and the player of the rejoin cooldown; the confirm button waits for the
// guard's countdown.
#pragma once

#include "sources/Features/Alliances/UI/GuardedStepPopup.h"

#include <cstdint>

namespace alliances::ui {

class QuitAlliancePopup : public GuardedStepPopup {
public:
    static constexpr const char* kPageName = "QuitAlliancePopup";

    enum class LeaderWarning { None, Destroy, Appoint };

    static const char* getPageName() { return kPageName; }
    static void registerPopup();
    // The leader's warning by the own alliance's cached member count.
    static LeaderWarning leaderWarning(bool isLeader, unsigned membersCount);
    // Seconds until the rejoin cooldown from `joinedAt` ends; 0 once over.
    static int64_t cooldownLeft(uint64_t joinedAt, uint32_t cooldown, int64_t now);

    QuitAlliancePopup();

private:
    void _createContent(UIElement* paper) override;
    void _onConfirm() override;
};

} // namespace alliances::ui
