// Short builders of the lessons' operations, so that a lesson's rows read as
// its table. Plain values.
#pragma once

#include "sources/Features/Tutorial/UI/tutorial_scripts.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"

#include <string>

namespace tutorial_logic::ui::scripts::ops {

inline Operation named(OpKind kind, std::string target) {
    Operation operation;
    operation.kind = kind;
    operation.target = std::move(target);
    return operation;
}

// The speaker says the text; a tap goes on to `next`.
inline Operation dialog(std::string key, unsigned speaker, lib::BoyAlign align, steps::StepInfo next,
                        bool shade = true) {
    Operation operation = named(OpKind::Dialog, std::move(key));
    operation.speaker = speaker;
    operation.align = int(align);
    operation.next = next;
    operation.shade = shade;
    return operation;
}

inline Operation text(std::string key, unsigned speaker, lib::BoyAlign align, bool shade) {
    Operation operation = dialog(std::move(key), speaker, align, {}, shade);
    operation.kind = OpKind::Text;
    return operation;
}

inline Operation hand(std::string target, lib::HandAlign align, bool shade,
                      glm::vec2 offset = glm::vec2(0.0f)) {
    Operation operation = named(OpKind::Hand, std::move(target));
    operation.align = align;
    operation.shade = shade;
    operation.offset = offset;
    return operation;
}

inline Operation require(std::string target) {
    return named(OpKind::Require, std::move(target));
}
inline Operation raise(std::string target) {
    return named(OpKind::Raise, std::move(target));
}
inline Operation highlight(std::string target) {
    return named(OpKind::Highlight, std::move(target));
}
inline Operation allowInput(std::string target) {
    return named(OpKind::AllowInput, std::move(target));
}
inline Operation clearInput(std::string target) {
    return named(OpKind::ClearInput, std::move(target));
}
inline Operation remember(std::string target) {
    return named(OpKind::Remember, std::move(target));
}
inline Operation needRemembered() {
    return named(OpKind::NeedRemembered, {});
}
inline Operation lower() {
    return named(OpKind::Lower, {});
}
inline Operation action(std::string name) {
    return named(OpKind::Action, std::move(name));
}
inline Operation nextLesson(api::GlobalStepType global) {
    Operation operation = named(OpKind::Next, {});
    operation.next = {global, 0};
    return operation;
}

} // namespace tutorial_logic::ui::scripts::ops
