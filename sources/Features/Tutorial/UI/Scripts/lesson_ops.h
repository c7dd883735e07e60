// Short forms of the operations the lessons' rows are written in, so a row
// reads as its table does. Any thread; plain values.
#pragma once

#include "sources/Features/Tutorial/UI/tutorial_scripts.h"

#include <string>
#include <utility>

namespace tutorial_logic::ui::scripts::ops {

inline Operation on(OpKind kind, std::string target = {}, bool optional = false) {
    Operation operation;
    operation.kind = kind;
    operation.target = std::move(target);
    operation.optional = optional;
    return operation;
}

// The speaker says `key`; a tap runs (global, local). With the shade unless
// told otherwise.
inline Operation dialog(std::string key, unsigned speaker, int boyAlign, steps::StepInfo next,
                        bool shade = true) {
    Operation operation = on(OpKind::Dialog, std::move(key));
    operation.speaker = speaker;
    operation.align = boyAlign;
    operation.next = next;
    operation.shade = shade;
    return operation;
}

inline Operation hand(std::string target, int handAlign, bool shade, glm::vec2 offset = {},
                      bool optional = false) {
    Operation operation = on(OpKind::Hand, std::move(target), optional);
    operation.align = handAlign;
    operation.shade = shade;
    operation.offset = offset;
    return operation;
}

inline Operation raise(std::string target, bool optional = false) {
    return on(OpKind::Raise, std::move(target), optional);
}
inline Operation highlight(std::string target) {
    return on(OpKind::Highlight, std::move(target));
}
inline Operation allowInput(std::string target) {
    return on(OpKind::AllowInput, std::move(target));
}
inline Operation clearInput(std::string target) {
    return on(OpKind::ClearInput, std::move(target));
}
inline Operation require(std::string target) {
    return on(OpKind::Require, std::move(target));
}
inline Operation remember(std::string target, bool optional = false) {
    return on(OpKind::Remember, std::move(target), optional);
}
inline Operation needRemembered() {
    return on(OpKind::NeedRemembered);
}
inline Operation lower() {
    return on(OpKind::Lower);
}
inline Operation forget() {
    return on(OpKind::Forget);
}
inline Operation action(std::string name) {
    return on(OpKind::Action, std::move(name));
}

inline Operation nextLesson(api::GlobalStepType global) {
    Operation operation = on(OpKind::Next);
    operation.next = {global, 0};
    return operation;
}
inline Operation report(api::GlobalStepType global) {
    Operation operation = on(OpKind::Report);
    operation.next = {global, 0};
    return operation;
}

} // namespace tutorial_logic::ui::scripts::ops
