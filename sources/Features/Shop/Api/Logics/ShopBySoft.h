// The least of the soft-currency shops: a Shop member that loads its part of the
// owner state. Main thread only; the Shop feature owns it, get() answers null without
// the Shop.
#pragma once

namespace proto_vantor {
class Shops;
}

namespace shop::api {

class ShopBySoft {
public:
    enum class ShopType : int {
        Main = 0,
        Fabric = 1,
        Operations = 2,
        Arena = 3,
        FactionCampaign = 4,
        Num = 5
    };

    // The Shop feature's member; null without the Shop.
    static ShopBySoft* get();

    // Takes the owner state's part; this least logic keeps nothing of it.
    bool load(const proto_vantor::Shops&) { return true; }
};

} // namespace shop::api
