// The least of the investment contracts: a Shop member that loads its part of
// the owner state. Main thread only; the Shop feature owns it, get() answers null without
// the Shop.
#pragma once

namespace proto_vantor {
class Investments;
}

namespace shop::api {

class ShopInvestments {
public:
    // The Shop feature's member; null without the Shop.
    static ShopInvestments* get();

    // Takes the owner state's part; this least logic keeps nothing of it.
    bool load(const proto_vantor::Investments&) { return true; }
};

} // namespace shop::api
