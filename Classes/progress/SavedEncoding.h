// SavedEncoding: the string shapes composite values take in the settings store, and the
// date-stamped key names. Readers are forgiving: empty pieces are dropped, a non-numeric piece
// reads as 0, and nothing they are given can make them fail. Pure string work.
//
//   list of integers      3,0,12,                  every value followed by ","
//   map of name to flag   Ver:2.3.2-1-,            name "-" 0|1 "-" ","  (ascending names)
//   map of kind to times  2-100,200,;5-300,;       kind "-" (time ",")* ";" (ascending kinds)
#pragma once

#include <ctime>
#include <map>
#include <string>
#include <vector>

class SavedEncoding {
public:
    // Leading decimal digits after an optional sign, clamped to the 32-bit range; anything else
    // (an empty or non-numeric piece) reads as 0. "12x" reads 12.
    static int toInt(const std::string& piece);

    static std::string encodeIntList(const std::vector<int>& values);
    static std::vector<int> decodeIntList(const std::string& text);

    static std::string encodeFlagMap(const std::map<std::string, bool>& flags);
    static std::map<std::string, bool> decodeFlagMap(const std::string& text);

    // Kinds outside [minKind, maxKind] are skipped on reading, as is a piece without a kind.
    static std::string encodeTimeMap(const std::map<int, std::vector<int>>& times);
    static std::map<int, std::vector<int>> decodeTimeMap(const std::string& text, int minKind, int maxKind);

    // The first three "%d" of pattern become years since 1900, month from 0 and day of month
    // from 1 ("%dY_%dM_%dD_everyDay" on 19 December 2026 is "126Y_11M_19D_everyDay"). Substituted
    // here rather than through printf so that a pattern can never read arguments it lacks.
    static std::string dateKey(const std::string& pattern, const std::tm& date);
    // The same for today's local date (TimeSystem).
    static std::string todayKey(const std::string& pattern);
};
