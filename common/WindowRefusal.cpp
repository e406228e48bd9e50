/*
 * Turns a refusal into words: None, Gone, AccessDenied and Disabled index the table, and Platform
 * falls past its end and brings its own words.
 */
#include "WindowRefusal.h"

std::string RefusalText(const WindowRefusal& refusal) {
    static const char* const kWords[] = {"", "the window no longer exists", "access denied",
                                         "the control is disabled"};
    const auto kind = static_cast<std::size_t>(refusal.kind);
    return kind < sizeof kWords / sizeof *kWords ? kWords[kind] : refusal.words;
}
