// The choice of this round's enemy: the player on the left and one enemy on
// the right, each with avatar, name, points, power, place and squad; arrows
// browse the enemies that can be attacked, a row of points shows which one
// is shown, a countdown the time left, a button marks the enemy and the
// attack button commits the choice. After the tournament finished every
// other participant can be looked at, without attacking. It follows the
// tournament and closes when the round moves on. The tutorial derives a
// variant. Main thread only.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaTournament.h"

#include <cstdint>
#include <vector>

namespace single_arena::ui {

class SingleArenaChooseOpponentPopup : public PopupPage, public api::SingleArenaTournament::Listener {
public:
    enum class DirectionType : uint32_t { Left = 0, Right = 1 };

    static const char* getPageName() { return "SingleArenaChooseOpponentPopup"; }

    ~SingleArenaChooseOpponentPopup() override;

    void _onClose() override;
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    using ParamTypes = PageParamTypes<uint32_t>;
    bool _validateCreationParam(Params& params) override;

    void onStateChanged(api::SingleArenaTournament::SingleArenaState state) override;
    void onRoundFinished() override;

protected:
    virtual void _attack();

private:
    void _arrowButton(DirectionType direction);
    void _move(DirectionType direction);
    void _showEnemy(uint32_t position, bool destroyOld);
    void _updateArrows();
    void _createPoints();
    void _updatePointMarker();
    UIElement* _createSkin(uint32_t position);
    UIElement* _createUnits(bool own, uint32_t position);
    void _timer();
    void _buttonAttack();
    void _buttonMark();
    void _setMark(bool mark);
    bool _hasEnemy() const { return mPosition < mEnemies.size(); }

    uint32_t mPosition = 0;
    uint32_t mRequestedIndex = 0;
    Timer::Owner mTimer;
    UIElement* mOldSkin = nullptr;
    UIElement* mSkin = nullptr;
    UIElement* mPointMarker = nullptr;
    std::vector<uint32_t> mEnemies;
};

} // namespace single_arena::ui
