/*
 * Writes lists and maps as text with separators and reads them back by splitting on the outermost
 * separator first, then the inner ones. Numbers on the reading side go through toInt, so damaged
 * text gives zeros or clamped values instead of an exception. Nothing is escaped, so a flag name
 * has to be free of "," and "-" to come back unchanged.
 */
#include "progress/SavedEncoding.h"

#include "progress/TimeSystem.h"
#include "progress/Tools.h"

#include <climits>

int SavedEncoding::toInt(const std::string& piece) {
    size_t i = 0;
    while (i < piece.size() && (piece[i] == ' ' || piece[i] == '\t')) ++i;
    bool negative = false;
    if (i < piece.size() && (piece[i] == '-' || piece[i] == '+')) {
        negative = piece[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < piece.size() && piece[i] >= '0' && piece[i] <= '9'; ++i) {
        value = value * 10 + (piece[i] - '0');
        // Held one above INT_MAX at each digit, so a long run of digits can't overflow the 64-bit
        // value. The extra one lets "-2147483648" come out exactly, while "2147483648" is cut to
        // 2147483647 below.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    return static_cast<int>(value);
}

std::string SavedEncoding::encodeIntList(const std::vector<int>& values) {
    std::string text;
    for (int v : values) {
        text += std::to_string(v);
        text += ',';
    }
    return text;
}

std::vector<int> SavedEncoding::decodeIntList(const std::string& text) {
    std::vector<int> values;
    for (const auto& piece : Tools::componentsSeparatedByString(text, ",")) values.push_back(toInt(piece));
    return values;
}

std::string SavedEncoding::encodeFlagMap(const std::map<std::string, bool>& flags) {
    std::string text;
    for (const auto& entry : flags) {
        text += entry.first;
        text += entry.second ? "-1-," : "-0-,";
    }
    return text;
}

std::map<std::string, bool> SavedEncoding::decodeFlagMap(const std::string& text) {
    std::map<std::string, bool> flags;
    for (const auto& piece : Tools::componentsSeparatedByString(text, ",")) {
        const auto parts = Tools::componentsSeparatedByString(piece, "-");
        if (parts.empty()) continue;
        // A name without a flag part reads as false, and when a name occurs twice the later piece
        // wins.
        flags[parts[0]] = parts.size() > 1 && toInt(parts[1]) != 0;
    }
    return flags;
}

std::string SavedEncoding::encodeTimeMap(const std::map<int, std::vector<int>>& times) {
    std::string text;
    for (const auto& entry : times) {
        text += std::to_string(entry.first);
        text += '-';
        // The list brings its own trailing comma, so kind 2 with 100 and 200 becomes
        // "2-100,200,;".
        text += encodeIntList(entry.second);
        text += ';';
    }
    return text;
}

std::map<int, std::vector<int>> SavedEncoding::decodeTimeMap(const std::string& text, int minKind, int maxKind) {
    std::map<int, std::vector<int>> times;
    for (const auto& piece : Tools::componentsSeparatedByString(text, ";")) {
        const auto parts = Tools::componentsSeparatedByString(piece, "-");
        if (parts.empty()) continue; // no kind: "-" alone
        const int kind = toInt(parts[0]);
        if (kind < minKind || kind > maxKind) continue;
        // The entry is created before the times are looked at, so a kind without times is kept
        // with an empty list. A kind that occurs twice gets the times of both pieces in one list.
        auto& list = times[kind];
        if (parts.size() > 1) {
            for (int t : decodeIntList(parts[1])) list.push_back(t);
        }
    }
    return times;
}

std::string SavedEncoding::dateKey(const std::string& pattern, const std::tm& date) {
    const int fields[3] = {date.tm_year, date.tm_mon, date.tm_mday};
    std::string key;
    key.reserve(pattern.size() + 8);
    int used = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // The count check keeps the index inside fields, so a fourth "%d" is copied as plain text,
        // as is a "%" at the very end of the pattern.
        if (used < 3 && pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'd') {
            key += std::to_string(fields[used++]);
            ++i;
        } else {
            key += pattern[i];
        }
    }
    return key;
}

std::string SavedEncoding::todayKey(const std::string& pattern) {
    return dateKey(pattern, *TimeSystem::getInstance()->getCurrentDate());
}
