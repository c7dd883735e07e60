// The text-format owner states under tests/fixtures/owner/, read into their
// protocol messages. Main thread of the test only; the caller owns the copy.
#pragma once

#include "tests/support/base/paths.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace game_test {

template <class Message> Message ownerFixture(const std::string& name) {
    std::ifstream in(test_support::sourceDir() + "/tests/fixtures/owner/" + name);
    std::stringstream text;
    text << in.rdbuf();
    Message message;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text.str(), &message)) << name;
    return message;
}

} // namespace game_test
