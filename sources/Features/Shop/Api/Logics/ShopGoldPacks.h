// The least of the gold packs: a Shop member that loads the owner state. Main thread only; the Shop feature
// owns it, get() answers null without the Shop.
#pragma once

namespace proto_vantor {
class OwnerEnterResponse;
}

namespace shop::api {

class ShopGoldPacks {
public:
    // The Shop feature's member; null without the Shop.
    static ShopGoldPacks* get();

    // Takes the owner state's part; this least logic keeps nothing of it.
    bool load(const proto_vantor::OwnerEnterResponse&) { return true; }
};

} // namespace shop::api
