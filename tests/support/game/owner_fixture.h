// The text-format messages under tests/fixtures/ (owner states under owner/,
// battle sides under attack/), read into their protocol messages. Main thread
// of the test only; the caller owns the copy.
#pragma once

#include "tests/support/base/paths.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace game_test {

// `path` is relative to tests/fixtures/.
template <class Message> Message textFixture(const std::string& path) {
    std::ifstream in(test_support::sourceDir() + "/tests/fixtures/" + path);
    std::stringstream text;
    text << in.rdbuf();
    Message message;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text.str(), &message)) << path;
    return message;
}

template <class Message> Message ownerFixture(const std::string& name) {
    return textFixture<Message>("owner/" + name);
}

} // namespace game_test
