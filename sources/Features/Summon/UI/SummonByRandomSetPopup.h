// The popup in which the player opens items of a random-set resource he owns:
// the resource's card, the number to open (at most 10 at a time) with minus,
// plus and maximum buttons, and the open button. Abstract: each kind supplies
// its texts and the opening request. Main thread only; the page manager owns
// the popup.
#pragma once

#include "sources/CommonApi/Resources/resource.h"
#include "sources/CommonUI/PopupPage.h"

#include <cstdint>
#include <functional>
#include <string>

class SummonByRandomSetPopup : public PopupPage {
public:
    static constexpr int kMaxAvailable = 10;

    using ParamTypes = PageParamTypes<gameAPI::resource::Type>;
    // Accepts only a gameAPI::resource::Type.
    bool _validateCreationParam(Params& params) override;
    void _onShow() override;

    // ---- The kind's slots
    virtual std::string _getDescription();
    // The key of the instruction text.
    virtual const char* _getSelectText() = 0;
    // 0 starts with one item chosen, 1 with all available, others with none.
    virtual int _getDefaultAmountMode(gameAPI::resource::Type) { return 0; }
    // Sends the opening of `amount` items of the resource.
    virtual void _open() = 0;
    // The player's amount of the resource.
    virtual uint64_t _getOwnedAmount(gameAPI::resource::Type resource);

    gameAPI::resource::Type getResource() const { return mResource; }
    int getAvailable() const { return mAvailable; }
    int getAmount() const { return mAmount; }

protected:
    void _changeAmount(int delta);
    void _showRewardAndClose(const Params& reward);
    // The result step for an answer that may come after the player closed
    // the popup: the reward shows in any case, the popup closes while open.
    std::function<void(const Params& reward)> _resultStep();

private:
    void _refreshTexts();
    void _onOpenButton();

    gameAPI::resource::Type mResource = gameAPI::resource::Type::Num;
    int mAvailable = 0;
    int mAmount = 0;
};
