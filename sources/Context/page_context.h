// The page context's services for the layers below it: restarting the game
// after a failure, going to a page once the owner context has answered, and
// the request labels that block the player's input while requests run. Main thread only; nothing returned is
// owned by the caller.
#pragma once

#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/tools/uni_param.h"
#include "sources/Context/Protocol/input_policy.h"
#include "sources/Context/context.h"

#include <string>
#include <vector>

namespace page_context {

// Restarts the game for `result`; the response and text explain it.
void restartGame(gameAPI::context::Result result, const GSProtocol::Response* response, const char* text);

// Asks for the owner context and then opens the page (the default page for
// an empty name) with its parameter.
void gotoPageAfterContext(const char* name, const UniParam<1024u>& param);

// Labels are unique; input stays blocked while a label of policy
// BlockInput or BlockInputLateIndicator is shown.
void showRequestLabel(const char* label, gameAPI::protocol::InputPolicy policy);
void hideRequestLabel(const char* label);
// The label's index, or -1.
int findRequestLabel(const char* label);
bool isInputBlocked();

namespace testing {
struct Restart {
    gameAPI::context::Result result;
    bool hadResponse;
    std::string text;
};
// Every restart asked for since the last reset.
const std::vector<Restart>& restarts();
// The page names given to gotoPageAfterContext since the last reset.
const std::vector<std::string>& pagesAfterContext();
// The policy a shown label was given; -1 when the label is not shown.
int labelPolicy(const char* label);
// Forgets restarts and labels, and unblocks input.
void reset();
} // namespace testing

} // namespace page_context
