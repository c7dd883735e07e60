#include "sources/Features/Battle/Api/FormationsLogic.h"

#include <memory>

namespace battle::api {
namespace {

std::unique_ptr<FormationsLogic>& formations() {
    static std::unique_ptr<FormationsLogic> instance;
    return instance;
}

} // namespace

FormationsLogic* FormationsLogic::get() {
    return formations().get();
}

FormationsLogic* FormationsLogic::testing::create() {
    formations() = std::make_unique<FormationsLogic>();
    return formations().get();
}

void FormationsLogic::testing::remove() {
    formations().reset();
}

} // namespace battle::api
