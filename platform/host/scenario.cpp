#include "platform/host/scenario.h"

#include "platform/host/payload.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <map>
#include <sstream>

namespace host {
namespace {

bool toNumber(const std::string& text, double& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    return !errno && end != text.c_str() && !*end && std::isfinite(out);
}

// "@f12" or "@2.5s".
bool parseWhen(const std::string& word, double step, long& frame) {
    if (word.size() < 3 || word[0] != '@')
        return false;
    double value;
    if (word[1] == 'f') {
        if (!toNumber(word.substr(2), value) || value != std::floor(value))
            return false;
    } else if (word.back() == 's') {
        if (!toNumber(word.substr(1, word.size() - 2), value))
            return false;
        value = std::round(value / step);
    } else {
        return false;
    }
    if (value < 0 || value > 1e9)
        return false;
    frame = static_cast<long>(value);
    return true;
}

const std::map<std::string, ScenarioCommand::Kind>& notices() {
    using K = ScenarioCommand::Kind;
    static const std::map<std::string, K> table{{"resign", K::Resign},
                                                {"activate", K::Activate},
                                                {"background", K::Background},
                                                {"foreground", K::Foreground},
                                                {"memory_warning", K::MemoryWarning},
                                                {"terminate", K::Terminate}};
    return table;
}

// Commands that take one word: the kind, and how the word is read.
const std::map<std::string, ScenarioCommand::Kind>& oneWordCommands() {
    using K = ScenarioCommand::Kind;
    static const std::map<std::string, K> table{{"open_url", K::OpenUrl},
                                                {"user_activity", K::UserActivity},
                                                {"push.token", K::PushToken},
                                                {"push.fail", K::PushFail},
                                                {"notify.tap", K::NotifyTap}};
    return table;
}

bool hexBytes(const std::string& text, std::vector<uint8_t>& out) {
    if (text.size() % 2)
        return false;
    for (size_t i = 0; i < text.size(); i += 2) {
        const std::string pair = text.substr(i, 2);
        if (!std::isxdigit(static_cast<unsigned char>(pair[0])) ||
            !std::isxdigit(static_cast<unsigned char>(pair[1])))
            return false;
        out.push_back(static_cast<uint8_t>(std::strtoul(pair.c_str(), nullptr, 16)));
    }
    return true;
}

const std::map<std::string, kit::TouchPhase>& phases() {
    static const std::map<std::string, kit::TouchPhase> table{{"began", kit::TouchPhase::Began},
                                                              {"moved", kit::TouchPhase::Moved},
                                                              {"ended", kit::TouchPhase::Ended},
                                                              {"cancelled", kit::TouchPhase::Cancelled}};
    return table;
}

// "loaded" or "failed:CODE".
bool adLoad(const std::string& word, std::optional<int>& out) {
    if (word == "loaded") {
        out.reset();
        return true;
    }
    const std::string prefix = "failed:";
    double code;
    if (word.rfind(prefix, 0) != 0 || !toNumber(word.substr(prefix.size()), code) || code != std::floor(code) ||
        std::abs(code) > 1e9)
        return false;
    out = static_cast<int>(code);
    return true;
}

} // namespace

std::optional<Scenario> parseScenario(const std::string& text, double frameStep, std::string& error) {
    Scenario scenario;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // A push payload is the rest of its line, '#' included.
        std::string payloadText;
        {
            std::istringstream head(line);
            std::string when, command;
            head >> when >> command;
            if (command == "push") {
                std::getline(head, payloadText);
                line = when + " " + command;
            }
        }
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        ScenarioCommand command;
        command.line = number;
        if (!parseWhen(w[0], frameStep, command.frame))
            return fail("expected @f<frame> or @<seconds>s, found '" + w[0] + "'");
        if (w.size() < 2)
            return fail("missing command");
        if (auto it = notices().find(w[1]); it != notices().end()) {
            if (w.size() != 2)
                return fail("'" + w[1] + "' takes no arguments");
            command.kind = it->second;
        } else if (w[1] == "touch") {
            if (w.size() < 3 || !phases().count(w[2]))
                return fail("expected touch began|moved|ended|cancelled");
            command.phase = phases().at(w[2]);
            if (w.size() < 5 || (w.size() - 3) % 2)
                return fail("touch needs x y pairs");
            for (size_t i = 3; i < w.size(); i += 2) {
                kit::Point p;
                if (!toNumber(w[i], p.x) || !toNumber(w[i + 1], p.y))
                    return fail("bad touch position '" + w[i] + " " + w[i + 1] + "'");
                command.points.push_back(p);
            }
        } else if (w[1] == "push") {
            command.kind = ScenarioCommand::Kind::Push;
            std::string why;
            auto payload = parsePayload(payloadText, why);
            if (!payload)
                return fail("push payload: " + why);
            command.payload = std::move(*payload);
        } else if (w[1] == "store.purchase") {
            static const char* kOutcomes[] = {"purchased", "cancelled", "failed", "deferred"};
            if (w.size() != 4 ||
                std::find(std::begin(kOutcomes), std::end(kOutcomes), w[3]) == std::end(kOutcomes))
                return fail("expected store.purchase PRODUCT purchased|cancelled|failed|deferred");
            command.kind = ScenarioCommand::Kind::StorePurchase;
            command.argument = w[2];
            command.second = w[3];
        } else if (w[1] == "store.restore_error") {
            if (w.size() < 3)
                return fail("expected store.restore_error TEXT");
            command.kind = ScenarioCommand::Kind::StoreRestoreError;
            for (size_t i = 2; i < w.size(); ++i)
                command.argument += (i > 2 ? " " : "") + w[i];
        } else if (w[1] == "mail.unavailable") {
            if (w.size() != 2)
                return fail("'mail.unavailable' takes no arguments");
            command.kind = ScenarioCommand::Kind::MailUnavailable;
        } else if (w[1] == "gc.signin") {
            if (w.size() != 4)
                return fail("expected gc.signin PLAYER_ID ALIAS");
            command.kind = ScenarioCommand::Kind::GameCenterSignIn;
            command.argument = w[2];
            command.second = w[3];
        } else if (w[1] == "gc.cancel") {
            if (w.size() != 2)
                return fail("'gc.cancel' takes no arguments");
            command.kind = ScenarioCommand::Kind::GameCenterCancel;
        } else if (w[1] == "alert.press") {
            double index = -1;
            if (w.size() != 3 || !toNumber(w[2], index) || index < 0 || index != static_cast<size_t>(index))
                return fail("expected alert.press BUTTON (0 is the first)");
            command.kind = ScenarioCommand::Kind::AlertPress;
            command.button = static_cast<size_t>(index);
        } else if (w[1] == "ads.load") {
            if (w.size() < 4)
                return fail("expected ads.load UNIT loaded|failed:CODE ...");
            command.kind = ScenarioCommand::Kind::AdsLoad;
            command.argument = w[2];
            for (size_t i = 3; i < w.size(); ++i) {
                std::optional<int> outcome;
                if (!adLoad(w[i], outcome))
                    return fail("bad ad load outcome '" + w[i] + "' (loaded or failed:CODE)");
                command.loads.push_back(outcome);
            }
        } else if (w[1] == "ads.show") {
            const bool known = w.size() == 5 && (w[3] == "rewarded" || w[3] == "closed" || w[3] == "failed");
            if (!known || !toNumber(w[4], command.amount) || command.amount < 0 ||
                (w[3] == "failed" && command.amount != std::floor(command.amount)) || command.amount > 1e9)
                return fail("expected ads.show UNIT rewarded|closed REVENUE or ads.show UNIT failed CODE");
            command.kind = ScenarioCommand::Kind::AdsShow;
            command.argument = w[2];
            command.second = w[3];
        } else if (auto it = oneWordCommands().find(w[1]); it != oneWordCommands().end()) {
            if (w.size() != 3)
                return fail("'" + w[1] + "' takes one argument");
            command.kind = it->second;
            command.argument = w[2];
            if (command.kind == ScenarioCommand::Kind::PushToken && !hexBytes(w[2], command.bytes))
                return fail("push.token needs hexadecimal bytes");
        } else {
            return fail("unknown command '" + w[1] + "'");
        }
        scenario.commands.push_back(std::move(command));
    }
    std::stable_sort(scenario.commands.begin(), scenario.commands.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return scenario;
}

} // namespace host
