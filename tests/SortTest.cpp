#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "StringList.h"

namespace {

std::vector<std::string> Sorted(std::vector<std::string> in) {
    vcl::TStringList list;
    for (auto& s : in) list.Add(s);
    list.Sort();
    return {list.begin(), list.end()};
}

// Code page 1252 bytes: where the locale's order and byte order disagree.
TEST(Sort, LocaleOrderNotByteOrder) {
    struct Pair {
        const char* label;
        std::string first, second;
    } pairs[] = {
        {"hyphen ignored first", "coop", "co-op"},
        {"apostrophe ignored first", "cant", "can't"},
        {"underscore before letters", "_", "Z"},
        {"accent is a secondary difference", "\xE9lan", "ezra"},
        {"umlaut sorts as its base letter", "\xC4pfel", "Azur"},
        {"digits are not numbers", "Window10", "Window2"},
        {"case ignored", "a", "B"},
        {"untitled line among others", " : Zclass", "a : class"},
    };
    for (const Pair& p : pairs) {
        EXPECT_EQ(Sorted({p.second, p.first}), (std::vector<std::string>{p.first, p.second})) << p.label;
        EXPECT_LT(vcl::CompareLocaleText(p.first, p.second), 0) << p.label;
    }
}

TEST(Sort, EqualLinesFollowByteOrderWhateverTheInput) {
    const std::vector<std::string> equal = {"STRASSE", "Stra\xDF" "e", "strasse", "stra\xAD" "sse"};
    std::vector<std::string> expected = equal;
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> input = equal;
    do {
        EXPECT_EQ(Sorted(input), expected);
    } while (std::next_permutation(input.begin(), input.end()));
}

TEST(Sort, KeepsDuplicatesAndShortLists) {
    EXPECT_EQ(Sorted({}), std::vector<std::string>{});
    EXPECT_EQ(Sorted({"b"}), std::vector<std::string>{"b"});
    EXPECT_EQ(Sorted({"b", "a", "b"}), (std::vector<std::string>{"a", "b", "b"}));
}

// The fast sort must agree with CompareStringA on any text a title can hold.
TEST(Sort, SameOrderAsCompareString) {
    std::mt19937 random(1234);
    const std::string alphabet = std::string("aAbBzZ09 -'_.:~") + "\xE9\xC9\xDF\xE6\xC6\xAD\xC4\xE4\x80\xFF\x01\x7F";
    std::vector<std::string> lines;
    for (int i = 0; i < 3000; ++i) {
        std::string s;
        const int length = 1 + static_cast<int>(random() % 8);
        for (int j = 0; j < length; ++j) s += alphabet[random() % alphabet.size()];
        lines.push_back(s);
    }
    std::vector<std::string> expected = lines;
    std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
        const int c = vcl::CompareLocaleText(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    const auto actual = Sorted(lines);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        ASSERT_EQ(actual[i], expected[i]) << "first difference at line " << i;
}

}  // namespace
