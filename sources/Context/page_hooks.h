// What the protocol layer and the services below the page context ask of it:
// restarting the game after a failure, the request labels that block the
// player's input while requests run, and going to a page once the owner
// context has answered. The page context installs the functions
// once at start; until then a call is reported and dropped. Main thread only.
#pragma once

#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/tools/uni_param.h"
#include "sources/Context/Protocol/input_policy.h"
#include "sources/Context/context.h"

namespace page_hooks {

struct Hooks {
    void (*restartGame)(gameAPI::context::Result result, const GSProtocol::Response* response,
                        const char* text) = nullptr;
    void (*showRequestLabel)(const char* label, gameAPI::protocol::InputPolicy policy) = nullptr;
    void (*hideRequestLabel)(const char* label) = nullptr;
    // An empty name is the default page.
    void (*gotoPageAfterContext)(const char* name, const UniParam<1024u>& param) = nullptr;
};

// Replaces every hook; empty ones drop their calls.
void install(const Hooks& hooks);

void restartGame(gameAPI::context::Result result, const GSProtocol::Response* response, const char* text);
void showRequestLabel(const char* label, gameAPI::protocol::InputPolicy policy);
void hideRequestLabel(const char* label);
void gotoPageAfterContext(const char* name, const UniParam<1024u>& param);

} // namespace page_hooks
