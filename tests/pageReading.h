// Reading the lab's page as a student reads it: matrix elements as numbers,
// lines by how they begin, the printed page line by line with its marks.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "lab/pure/matrixPage.h"

// The four elements of a matrix row, read as numbers.
inline std::vector<double> cellValues(const PageLine& line) {
    std::vector<double> values;
    for (const std::string& text : line.cells) {
        const char* cell = text.c_str();
        char* end = nullptr;
        values.push_back(std::strtod(cell, &end));
        EXPECT_TRUE(end != cell && *end == '\0') << "not a number: \"" << cell << "\"";
    }
    return values;
}

// The first line of the page that begins with prefix, or -1.
inline int lineStarting(const Page& page, const char* prefix) {
    for (int k = 0; k < int(page.lines.size()); ++k)
        if (std::strncmp(page.lines[k].text.c_str(), prefix, std::strlen(prefix)) == 0) return k;
    return -1;
}

// The page as p prints it, line by line.
inline std::vector<std::string> printedLines(const Page& page) {
    std::FILE* file = std::tmpfile();
    printPage(page, file);
    std::rewind(file);
    std::vector<std::string> lines;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, file) != nullptr) {
        std::string line = buffer;
        if (!line.empty() && line.back() == '\n') line.pop_back();
        lines.push_back(line);
    }
    std::fclose(file);
    return lines;
}

inline int indexStarting(const std::vector<std::string>& lines, const char* prefix) {
    for (size_t k = 0; k < lines.size(); ++k)
        if (lines[k].rfind(prefix, 0) == 0) return int(k);
    return -1;
}

// The numbers of a printed line, each with whether a * marks it.
inline std::vector<std::pair<double, bool>> printedNumbers(const std::string& line) {
    std::vector<std::pair<double, bool>> numbers;
    const char* p = line.c_str();
    while (*p != '\0') {
        char* end = nullptr;
        const double value = std::strtod(p, &end);
        if (end == p) {
            ++p;
            continue;
        }
        numbers.push_back({value, *end == '*'});
        p = end;
    }
    return numbers;
}

// Whether a printed line is a matrix row: four numbers, each perhaps marked.
inline bool isPrintedRow(const std::string& line) {
    return line.find_first_not_of("0123456789.-+e* ") == std::string::npos &&
           printedNumbers(line).size() == 4;
}

// A printed matrix row read back: its numbers, and whether each is marked.
inline std::vector<double> printedValues(const std::string& line) {
    std::vector<double> values;
    for (const auto& number : printedNumbers(line)) values.push_back(number.first);
    return values;
}
inline std::vector<bool> printedMarks(const std::string& line) {
    std::vector<bool> marks;
    for (const auto& number : printedNumbers(line)) marks.push_back(number.second);
    return marks;
}

// That shown is value as the page writes it: at least three decimals and
// three significant digits.
inline void expectShown(double value, double shown, const std::string& what) {
    const double tolerance = std::fabs(value) < 0.1 ? std::fabs(value) * 0.005 + 1e-12 : 0.0005 + std::fabs(value) * 5e-7;
    EXPECT_NEAR(value, shown, tolerance) << what;
}
