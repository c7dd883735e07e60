// Another player of the rating arena: avatar, name, army power and the army,
// for an opponent of the pool, an entry of the rating list or the other side
// of an attack or defence log. Main thread only; the page manager owns the
// popup, which reads the arena's logics when it is shown.
#pragma once

#include "sources/CommonUI/PopupPage.h"

#include <cstdint>

namespace rating_arena::api {
class Player;
class AttackPlayer;
} // namespace rating_arena::api

namespace rating_arena::ui {

class RatingArenaOpponentInfoPopup : public PopupPage {
public:
    struct PopupParam {
        // 0 the enemy pool, 1 the rating list, 2 an attack log, 3 a defence log.
        uint32_t playerType = 4;
        // Pool index, rating place or log index.
        uint32_t index = 0;
    };

    static const char* getPageName() { return "RatingArenaOpponentInfoPopup"; }

    void _onShow() override;
    void _collectAtlases() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    using ParamTypes = PageParamTypes<PopupParam>;
    bool _validateCreationParam(Params& params) override;

private:
    // Null, after a report, when the type or the index names nobody.
    const api::AttackPlayer* _findPlayer() const;
    void _fillContent(UIElement* screen, const api::AttackPlayer& player);

    PopupParam mParam;
};

// Registers the popup; later calls do nothing.
void registerOpponentInfoPopup();

} // namespace rating_arena::ui
