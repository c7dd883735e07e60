// Short forms of the operations the lessons' rows are written in, so a row
// reads as its table does. Plain values.
#pragma once

#include "sources/Features/Tutorial/UI/tutorial_scripts.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"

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

// A missing target skips the operation instead of stopping the row.
inline Operation optional(Operation operation) {
    operation.optional = true;
    return operation;
}

// The speaker says `key`; a tap runs `next`. With the shade unless told otherwise.
inline Operation dialog(std::string key, unsigned speaker, int boyAlign, steps::StepInfo next,
                        bool shade = true) {
    Operation operation = on(OpKind::Dialog, std::move(key));
    operation.speaker = speaker;
    operation.align = boyAlign;
    operation.next = next;
    operation.shade = shade;
    return operation;
}
inline Operation dialog(std::string key, unsigned speaker, lib::BoyAlign align, steps::StepInfo next,
                        bool shade = true) {
    return dialog(std::move(key), speaker, int(align), next, shade);
}

inline Operation text(std::string key, unsigned speaker, int boyAlign, bool shade) {
    Operation operation = dialog(std::move(key), speaker, boyAlign, {}, shade);
    operation.kind = OpKind::Text;
    return operation;
}
inline Operation text(std::string key, unsigned speaker, lib::BoyAlign align, bool shade) {
    return text(std::move(key), speaker, int(align), shade);
}

inline Operation hand(std::string target, lib::HandAlign align, bool shade, glm::vec2 offset = {},
                      bool optional = false) {
    Operation operation = on(OpKind::Hand, std::move(target), optional);
    operation.align = align;
    operation.shade = shade;
    operation.offset = offset;
    return operation;
}
// A hand without the shade whose z-order is the target's own plus `above`.
inline Operation handAbove(std::string target, lib::HandAlign align, int above, glm::vec2 offset = {}) {
    Operation operation = hand(std::move(target), align, false, offset);
    operation.zOrder = above;
    operation.zFromTarget = true;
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
inline Operation action(std::string name, steps::StepInfo next = {}) {
    Operation operation = on(OpKind::Action, std::move(name));
    operation.next = next;
    return operation;
}

// With `target` found the moment `next` runs in place of the rest of the row.
inline Operation runIf(std::string target, steps::StepInfo next) {
    Operation operation = on(OpKind::RunIf, std::move(target));
    operation.next = next;
    return operation;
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
