// Helpers of the schema tests: hex strings, protoc as an outside oracle, and a
// capture of the protobuf runtime's own log lines.
// Test thread only. Everything returned is owned by the caller.
#pragma once
#include "tests/support/base/paths.h"

#include <google/protobuf/stubs/logging.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace proto_test {

inline const std::filesystem::path kSchemaDir =
    std::filesystem::path(test_support::sourceDir()) / "sources/Context/Protocol/Proto";

// "08 0D" -> bytes; blanks are ignored.
inline std::string fromHex(std::string_view hex) {
    std::string digits;
    for (char c : hex)
        if (!std::isspace(static_cast<unsigned char>(c)))
            digits += c;
    EXPECT_EQ(digits.size() % 2, 0u) << hex;
    std::string bytes;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
    return bytes;
}

// Bytes -> "08 0D".
inline std::string toHex(std::string_view bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char c : bytes) {
        if (!hex.empty())
            hex += ' ';
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// Runs Debian's protoc over the committed schema files. protoc builds its
// messages from the .proto text with its own parser and dynamic messages, so
// it checks our generated code from outside.
class Protoc {
public:
    // Text format -> wire bytes; nullopt when protoc refuses the text.
    static std::optional<std::string> encode(const std::string& type, const std::string& schemaFile,
                                             const std::string& text) {
        return run("--encode=" + type, schemaFile, text);
    }
    // Wire bytes -> text format; nullopt when protoc cannot parse the bytes.
    static std::optional<std::string> decode(const std::string& type, const std::string& schemaFile,
                                             const std::string& bytes) {
        return run("--decode=" + type, schemaFile, bytes);
    }

private:
    static std::optional<std::string> run(const std::string& mode, const std::string& schemaFile,
                                          const std::string& input) {
        static std::atomic<int> counter{0};
        const auto base = std::filesystem::temp_directory_path() /
                          ("vantor_protoc_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        const std::string in = base.string() + ".in", out = base.string() + ".out",
                          err = base.string() + ".err";
        std::ofstream(in, std::ios::binary) << input;
        const std::string command = std::string(VANTOR_PROTOC) + " " + mode + " --proto_path='" +
                                    kSchemaDir.string() + "' '" + schemaFile + "' < '" + in + "' > '" + out +
                                    "' 2> '" + err + "'";
        const int status = std::system(command.c_str());
        std::ifstream result(out, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(result)), std::istreambuf_iterator<char>());
        for (const auto& file : {in, out, err})
            std::filesystem::remove(file);
        if (status != 0)
            return std::nullopt;
        return bytes;
    }
};

// Collects what the protobuf runtime logs (for example the invalid UTF-8
// reports), instead of letting it reach stderr. One at a time.
class ProtobufLogCapture {
public:
    ProtobufLogCapture() { previous_ = google::protobuf::SetLogHandler(&ProtobufLogCapture::handle); }
    ~ProtobufLogCapture() {
        google::protobuf::SetLogHandler(previous_);
        lines().clear();
    }
    ProtobufLogCapture(const ProtobufLogCapture&) = delete;
    ProtobufLogCapture& operator=(const ProtobufLogCapture&) = delete;

    const std::vector<std::string>& messages() const { return lines(); }
    std::string all() const {
        std::string text;
        for (const auto& line : lines())
            text += line + "\n";
        return text;
    }

private:
    static std::vector<std::string>& lines() {
        static std::vector<std::string> captured;
        return captured;
    }
    static void handle(google::protobuf::LogLevel, const char*, int, const std::string& message) {
        lines().push_back(message);
    }

    google::protobuf::LogHandler* previous_;
};

} // namespace proto_test
