#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <new>
#include <random>
#include <thread>

#include "FailingAllocator.h"
#include "SortKeyCache.h"
#include "StringList.h"

namespace {

std::vector<std::string> Sorted(std::vector<std::string> in) {
    vcl::TStringList list;
    for (auto& s : in) list.Add(s);
    list.Sort();
    return {list.begin(), list.end()};
}

std::vector<std::string> RandomLines(std::mt19937& random, int count) {
    const std::string alphabet = std::string("aAbBzZ09 -'_.:~") + "\xE9\xC9\xDF\xE6\xC6\xAD\xC4\xE4\x80\xFF\x01\x7F";
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        std::string s;
        const int length = 1 + static_cast<int>(random() % 8);
        for (int j = 0; j < length; ++j) s += alphabet[random() % alphabet.size()];
        lines.push_back(s);
    }
    return lines;
}

// What CompareStringA makes of the lines in the given locale, equal ones by bytes.
std::vector<std::string> ReferenceOrder(std::vector<std::string> lines, LCID locale) {
    std::sort(lines.begin(), lines.end(), [&](const std::string& a, const std::string& b) {
        const int c = a.empty() || b.empty()
                          ? !a.empty() - !b.empty()
                          : CompareStringA(locale, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()), b.data(),
                                           static_cast<int>(b.size())) - CSTR_EQUAL;
        return c != 0 ? c < 0 : a < b;
    });
    return lines;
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
    const std::vector<std::string> lines = RandomLines(random, 3000);
    const auto expected = ReferenceOrder(lines, LOCALE_USER_DEFAULT);
    const auto actual = Sorted(lines);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        ASSERT_EQ(actual[i], expected[i]) << "first difference at line " << i;
    EXPECT_EQ(Sorted(lines), expected) << "sorted again";
}

std::vector<std::string> Ordered(vcl::TSortKeyCache& cache, const std::vector<std::string>& lines, LCID locale) {
    std::vector<std::string> out;
    for (std::size_t i : cache.Order(lines, locale)) out.push_back(lines[i]);
    return out;
}

// Sorts that follow one another share what they learnt: the lines they have in
// common keep their last order, the others are placed by their keys.
TEST(RememberedSort, EachSortInTurnIsTheLocaleOrder) {
    std::mt19937 random(99);
    const LCID locale = GetUserDefaultLCID();
    const std::vector<std::string> base = RandomLines(random, 3000);
    std::vector<std::string> shuffled = base;
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    std::vector<std::string> fewChanged = base;
    for (int i = 0; i < 10; ++i) fewChanged[random() % fewChanged.size()] = RandomLines(random, 1)[0];
    // Lines the locale places right beside kept ones: case and accent variants.
    std::vector<std::string> between = base;
    for (int i = 0; i < 200; ++i) {
        std::string s = base[random() % base.size()];
        CharUpperBuffA(&s[0], static_cast<DWORD>(s.size()));
        between.push_back(s);
        between.push_back(base[random() % base.size()] + "\xE9");
        between.push_back("-" + base[random() % base.size()]);
    }
    const std::vector<std::string> halfRemoved(base.begin(), base.begin() + 1500);
    std::vector<std::string> duplicated = base;
    duplicated.insert(duplicated.end(), base.begin(), base.begin() + 500);
    const struct {
        const char* label;
        std::vector<std::string> lines;
    } turns[] = {
        {"first", base},
        {"the same lines again", base},
        {"the same lines in another order", shuffled},
        {"a few lines changed", fewChanged},
        {"new lines between kept ones", between},
        {"half the lines gone", halfRemoved},
        {"kept lines twice", duplicated},
        {"two lines", {"b", "A"}},
        {"one line", {"x"}},
        {"no line", {}},
        {"after short lists", base},
        {"all lines new", RandomLines(random, 3000)},
        {"empty lines among others", {"", "b", "", "a", "B"}},
        {"back to the first", base},
    };
    vcl::TSortKeyCache cache;
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.label);
        const auto expected = ReferenceOrder(turn.lines, locale);
        const auto actual = Ordered(cache, turn.lines, locale);
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) ASSERT_EQ(actual[i], expected[i]) << "first difference at line " << i;
    }
}

// The user may change the locale between two clicks: what was learnt under
// the old one must not order the lines.
TEST(RememberedSort, ALocaleChangeStartsAfresh) {
    const LCID english = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
    const LCID swedish = MAKELCID(MAKELANGID(LANG_SWEDISH, SUBLANG_SWEDISH), SORT_DEFAULT);
    const std::vector<std::string> lines = {"Zebra", "\xC4pfel", "Azur", "\xD6l", "Oslo", "\xE5r", "Ape"};
    ASSERT_NE(ReferenceOrder(lines, english), ReferenceOrder(lines, swedish)) << "the platform orders both alike";
    vcl::TSortKeyCache cache;
    EXPECT_EQ(Ordered(cache, lines, english), ReferenceOrder(lines, english));
    EXPECT_EQ(Ordered(cache, lines, swedish), ReferenceOrder(lines, swedish));
    EXPECT_EQ(Ordered(cache, lines, english), ReferenceOrder(lines, english));
}

// Memory running out inside a sort leaves what was learnt whole.
TEST(RememberedSort, AFailedSortLeavesTheNextOneRight) {
    std::mt19937 random(7);
    const LCID locale = GetUserDefaultLCID();
    const std::vector<std::string> before = RandomLines(random, 400);
    std::vector<std::string> after = before;
    for (int i = 0; i < 40; ++i) after[random() % after.size()] = RandomLines(random, 1)[0];
    const auto expected = ReferenceOrder(after, locale);
    vcl::TSortKeyCache cache;
    Ordered(cache, before, locale);
    // Every allocation in turn fails, until a sort makes fewer than that.
    for (int skip = 0;; ++skip) {
        SCOPED_TRACE("allocations before the failure: " + std::to_string(skip));
        std::vector<std::string> got;
        bool fired;
        {
            test::AllocationFailure failure(skip);
            try {
                got = Ordered(cache, after, locale);
            } catch (const std::bad_alloc&) {
            }
            fired = failure.Fired();
        }
        // Some failures are got over (a vector not made smaller): the order stands.
        if (!got.empty()) {
            EXPECT_EQ(got, expected);
        }
        EXPECT_EQ(Ordered(cache, after, locale), expected);
        if (!fired) {
            EXPECT_GT(skip, 0) << "the sort allocated nothing: no failure was tried";
            break;
        }
        Ordered(cache, before, locale);
    }
}

// Two threads sorting at once each get their own lines in order.
TEST(RememberedSort, SortsOnTwoThreadsAtOnce) {
    std::mt19937 random(5);
    const std::vector<std::string> one = RandomLines(random, 500), two = RandomLines(random, 500);
    const auto expectOne = ReferenceOrder(one, GetUserDefaultLCID());
    const auto expectTwo = ReferenceOrder(two, GetUserDefaultLCID());
    bool rightOne = true, rightTwo = true;
    std::thread other([&] {
        for (int i = 0; i < 100; ++i) rightTwo = rightTwo && Sorted(two) == expectTwo;
    });
    for (int i = 0; i < 100; ++i) rightOne = rightOne && Sorted(one) == expectOne;
    other.join();
    EXPECT_TRUE(rightOne);
    EXPECT_TRUE(rightTwo);
}

}  // namespace
