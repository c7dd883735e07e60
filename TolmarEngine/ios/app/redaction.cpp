#include "TolmarEngine/ios/app/redaction.h"

namespace shell_text {
std::string redacted(std::string_view id) {
    return std::string(id.substr(0, 4)) + "... (" + std::to_string(id.size()) + " chars)";
}
} // namespace shell_text
