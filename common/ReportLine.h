// The report's line for one window: its title, " : ", its class name.
// Nothing is quoted: a title holding " : " gives a line holding it twice.
#pragma once

#include <cstddef>
#include <string>

template <class Char>
std::basic_string<Char> ReportLine(const Char* title, std::size_t titleLength, const Char* className,
                                   std::size_t classLength) {
    static const Char kSeparator[] = {' ', ':', ' '};
    std::basic_string<Char> line;
    line.reserve(titleLength + 3 + classLength);
    line.append(title, titleLength).append(kSeparator, 3).append(className, classLength);
    return line;
}

template <class Char>
std::basic_string<Char> ReportLine(const std::basic_string<Char>& title, const std::basic_string<Char>& className) {
    return ReportLine(title.data(), title.size(), className.data(), className.size());
}
