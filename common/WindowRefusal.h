// Why something asked of a window was not done, as a value callers branch
// on; the words are for people and are made in one place.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

struct WindowRefusal {
    enum class Kind { None, Gone, AccessDenied, Disabled, Platform };
    Kind kind = Kind::None;
    std::string words;  // Platform: what the platform said, or where the window went

    explicit operator bool() const { return kind != Kind::None; }
    static WindowRefusal Gone() { return {Kind::Gone, {}}; }
    static WindowRefusal AccessDenied() { return {Kind::AccessDenied, {}}; }
    // No user could click or type there: the control or its window is disabled.
    static WindowRefusal Disabled() { return {Kind::Disabled, {}}; }
    static WindowRefusal Platform(std::string words) { return {Kind::Platform, std::move(words)}; }
};

// "the window no longer exists", "access denied", "the control is disabled",
// or the platform's words; empty for none.
std::string RefusalText(const WindowRefusal& refusal);
