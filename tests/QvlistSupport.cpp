#include "QvlistSupport.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include <gtest/gtest.h>

#include "ChildProcess.h"

namespace test {

void ExpectNoMatch(const RunResult& run, const std::string& out) {
    EXPECT_EQ(run.exitCode, 3u);
    EXPECT_EQ(run.out, out);
    EXPECT_EQ(run.err, "");
}

void ExpectRefused(const RunResult& run, const std::string& shown) {
    EXPECT_EQ(run.exitCode, 2u);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("qvlist: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(shown), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("qvlist /?"), std::string::npos) << run.err;
    EXPECT_LT(std::count(run.err.begin(), run.err.end(), '\n'), 20) << run.err;
    EXPECT_EQ(run.err.find("Exit codes"), std::string::npos) << run.err;
}

std::string Hex(HWND window) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%0*llX", static_cast<int>(2 * sizeof(void*)),
             static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
    return text;
}

std::string Blanked(std::string line) {
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return line;
}

std::string QvlistCommand(const std::string& switches) {
    return "\"" + drive::ExeBesideThis("..\\qvlist.exe") + "\" " + switches;
}

std::vector<std::string> NextCsvRecord(drive::ChildProcess& child, DWORD timeoutMs) {
    std::string text;
    for (;;) {
        text += child.ReadLine(timeoutMs) + "\r\n";
        try {
            const auto records = ParseCsv(text);
            if (records.size() == 1) return records[0];
        } catch (const std::runtime_error&) {
        }
    }
}

std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    std::size_t i = 0;
    while (i < text.size()) {
        std::string& field = records.back().back();
        if (text[i] == '"' && field.empty()) {
            for (++i;; ++i) {
                if (i >= text.size()) throw std::runtime_error("unterminated quoted field");
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        ++i;
                    } else {
                        ++i;
                        break;
                    }
                } else {
                    field += text[i];
                }
            }
            if (i < text.size() && text[i] != ',' && text[i] != '\r')
                throw std::runtime_error("text after a quoted field");
            continue;
        }
        if (text[i] == ',') {
            records.back().emplace_back();
            ++i;
        } else if (text.compare(i, 2, "\r\n") == 0) {
            records.emplace_back(1);
            i += 2;
        } else if (text[i] == '"' || text[i] == '\r' || text[i] == '\n') {
            throw std::runtime_error("a quote, CR or LF outside quotes at byte " + std::to_string(i));
        } else {
            field += text[i++];
        }
    }
    if (records.back() != std::vector<std::string>(1)) throw std::runtime_error("last record without CR LF");
    records.pop_back();
    return records;
}

std::string Utf8(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0], n, nullptr, nullptr);
    return bytes;
}

std::wstring FromUtf8(const std::string& bytes) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), &text[0], n);
    return text;
}

std::string HexBytes(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : bytes) {
        hex += digits[static_cast<unsigned char>(c) >> 4];
        hex += digits[static_cast<unsigned char>(c) & 15];
    }
    return hex;
}

}  // namespace test
