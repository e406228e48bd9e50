// The values qvlist's switches take, read strictly in one place: anything
// else throws BadCommandLine naming the switch's need and the value.
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "act/WindowAction.h"

namespace qvlist {

// An unknown, repeated or malformed switch, or switches that do not go
// together; what() names it.
struct BadCommandLine : std::runtime_error {
    explicit BadCommandLine(const std::string& what, std::wstring argument = {}, std::wstring about = {})
        : std::runtime_error(what), argument(std::move(argument)), about(std::move(about)) {}
    std::wstring argument;  // the one named, as given
    std::wstring about;     // the switch whose help follows the reason ("/topmost"); empty: none
};

// The one way a command line is refused: what was wrong, then the argument
// in quotes.
[[noreturn]] void BadArgument(const std::string& what, const std::wstring& argument, const std::wstring& about = {});

// Decimal digits with at most one point, and nothing else: no sign, no
// exponent, no hex, no blanks.
double PlainNumber(const std::wstring& value, const std::string& what);

// A whole number of at most `limit`: decimal digits or, where hex is
// allowed, 0x and hex digits.
unsigned long long WholeNumber(const std::wstring& value, bool hexAllowed, unsigned long long limit,
                               const std::string& what);

// A positive number of seconds, fractions allowed, in milliseconds.
double Seconds(const std::wstring& value, const std::string& what);

// /move X,Y or X,Y,W,H: whole pixels; X and Y may be negative, W and H are
// positive.
WindowPlace ParseMoveValue(const std::wstring& value);

// /point X,Y: whole screen pixels, negative ones too (screens left of or
// above the main one).
POINT ParsePointValue(const std::wstring& value);

// /controlid N: a control ID as the dialog functions read it, a signed 32-bit
// number: decimal, with a minus sign or up to 4294967295 (the same 32 bits
// read unsigned), or 0x and up to eight hex digits.
int ParseControlId(const std::wstring& value);

// /topmost on|off, in any letter case.
bool ParseTopmostValue(const std::wstring& value);

// /timeout SECONDS: a positive number, fractions allowed, that one wait of
// the platform can take (at most 4294967.294); in milliseconds.
double ParseTimeoutValue(const std::wstring& value);

// The hex forms of text values: hex digits (either case), two for each of
// the text's UTF-8 bytes; the text back. Lets a copied command carry any
// title through every shell's quoting.
std::wstring ParseHexText(const std::wstring& value, const std::string& what);

}  // namespace qvlist
