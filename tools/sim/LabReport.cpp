// LabReport: tallies, the JSON contract (write and read back), shard merging, the terminal table
// and the HTML page.

#include "LabReport.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace sim {

// Indexed by persona number. labJson repeats these names in its header and labHtml has one colour
// for each, so a new or moved persona must be changed in all three places.
const char* const kPersonaNames[kPersonaCount] = {"greedy", "cautious", "random"};

// --- tallies ---

void PersonaTally::add(const LabGame& g) {
    // Only counts, sums and histograms are kept, no averages, so tallies from separate runs can be
    // added without loss.
    ++games;
    scoreSum += g.score;
    movesUsedSum += g.movesUsed;
    micros += g.micros;
    // A star count outside 0..3 is left out of the histogram, while the game itself still counts.
    if (g.stars >= 0 && g.stars <= 3) ++stars[static_cast<size_t>(g.stars)];
    if (g.won) {
        ++wins;
        // Both histograms take won games only, so their counts add up to wins. The percentiles
        // rely on that when they take wins as the total.
        ++movesLeftOnWins[g.movesLeft];
        ++movesUsedOnWins[g.movesUsed];
    }
    timeouts += g.timeout;
    unsettled += g.unsettled;
    noSwap += g.noSwap;
}

// Joins two tallies as if their games had been played into one. A move count that only the other
// histogram knows starts from zero here.
void PersonaTally::add(const PersonaTally& o) {
    games += o.games;
    wins += o.wins;
    scoreSum += o.scoreSum;
    movesUsedSum += o.movesUsedSum;
    micros += o.micros;
    for (size_t i = 0; i < stars.size(); ++i) stars[i] += o.stars[i];
    for (const auto& [v, n] : o.movesLeftOnWins) movesLeftOnWins[v] += n;
    for (const auto& [v, n] : o.movesUsedOnWins) movesUsedOnWins[v] += n;
    timeouts += o.timeouts;
    unsettled += o.unsettled;
    noSwap += o.noSwap;
}

// The number of moves within which the best 5 percent of all games were won, counted over games
// and not over wins. With 100 games the rank is 5; if 3 wins took 18 moves and 4 took 20, the
// running count goes 3, 7 and the answer is 20. The result is -1 when there are fewer wins than
// the rank.
int PersonaTally::best5Moves() const {
    const int best = std::max(1, static_cast<int>(std::ceil(games * 0.05)));
    if (wins < best) return -1;
    int seen = 0;
    // The map is ordered by moves, so the quickest wins are counted first.
    for (const auto& [moves, n] : movesUsedOnWins) {
        seen += n;
        if (seen >= best) return moves;
    }
    return -1;
}

// The first game of a level creates its entry. The hard flag and the move budget are overwritten
// by each game, so the games of one level are expected to agree on them. A persona number out of
// range still leaves the level listed but is not tallied.
void LabReport::add(const LabGame& g) {
    LevelTally& level = levels[g.level];
    level.level = g.level;
    level.hard = g.hard;
    level.moves = g.budget;
    if (g.persona >= 0 && g.persona < kPersonaCount) level.personas[static_cast<size_t>(g.persona)].add(g);
}

namespace {

// Nearest-rank percentile of a histogram: the smallest value with at least q of the count at or
// below it.
int percentile(const std::map<int, int>& histogram, int total, double q) {
    if (total <= 0) return 0;
    // With 10 wins as {2: 4, 5: 6}, q = 0.25 gives rank 3 and the value 2, while q = 0.5 gives
    // rank 5 and the value 5. The lower bound of 1 makes a tiny q return the smallest value.
    const int rank = std::max(1, static_cast<int>(std::ceil(q * total)));
    int seen = 0;
    for (const auto& [v, n] : histogram) {
        seen += n;
        if (seen >= rank) return v;
    }
    // Reached when the histogram holds fewer entries than the rank asks for; the largest value
    // then stands in.
    return histogram.rbegin()->first;
}

// Fixed decimals without an exponent, for the JSON, the table and the SVG coordinates alike. The
// decimal point follows the C locale, so the JSON needs a locale that writes a dot.
std::string num(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Writes value and count as pairs in ascending order of value: {3: 2, 5: 1} becomes [[3,2],[5,1]].
// readCounts expects this shape.
std::string counts(const std::map<int, int>& h) {
    std::string out = "[";
    bool first = true;
    for (const auto& [v, n] : h) {
        if (!first) out += ',';
        first = false;
        out += "[" + std::to_string(v) + "," + std::to_string(n) + "]";
    }
    return out + "]";
}

// A share from 0 to 1; a persona without games gets 0 instead of a division by zero.
double passRate(const PersonaTally& t) { return t.games > 0 ? static_cast<double>(t.wins) / t.games : 0.0; }

// Writes two kinds of figures: rates, means and percentiles for whoever reads the report, and the
// raw counts and sums that parseLabJson takes back. The derived figures are ignored on reading,
// but renaming a raw key means changing the parser with it.
std::string personaJson(const char* name, const PersonaTally& t) {
    // At least 1, so the means of a persona without games come out as 0.
    const double games = t.games > 0 ? t.games : 1;
    std::string o = "{\"name\":\"" + std::string(name) + "\"";
    o += ",\"games\":" + std::to_string(t.games) + ",\"wins\":" + std::to_string(t.wins);
    o += ",\"passRate\":" + num(passRate(t), 6);
    // Without a win the ratio has no value, so null is written; 8 games with 2 wins give 4.0000.
    o += ",\"attemptsPerWin\":" + (t.wins > 0 ? num(static_cast<double>(t.games) / t.wins, 4) : std::string("null"));
    const int best5 = t.best5Moves();
    o += ",\"best5Moves\":" + (best5 >= 0 ? std::to_string(best5) : std::string("null"));
    o += ",\"meanScore\":" + num(static_cast<double>(t.scoreSum) / games, 2);
    o += ",\"stars\":[" + std::to_string(t.stars[0]) + "," + std::to_string(t.stars[1]) + "," +
         std::to_string(t.stars[2]) + "," + std::to_string(t.stars[3]) + "]";
    o += ",\"meanMovesUsed\":" + num(static_cast<double>(t.movesUsedSum) / games, 4);
    o += ",\"movesLeftOnWins\":{";
    // The summary needs at least one win. It ends in a comma because the counts follow in the same
    // object, and those are written even when empty, since the parser demands them.
    if (t.wins > 0) {
        double sum = 0;
        for (const auto& [v, n] : t.movesLeftOnWins) sum += static_cast<double>(v) * n;
        o += "\"min\":" + std::to_string(t.movesLeftOnWins.begin()->first) +
             ",\"p25\":" + std::to_string(percentile(t.movesLeftOnWins, t.wins, 0.25)) +
             ",\"median\":" + std::to_string(percentile(t.movesLeftOnWins, t.wins, 0.5)) +
             ",\"p75\":" + std::to_string(percentile(t.movesLeftOnWins, t.wins, 0.75)) +
             ",\"max\":" + std::to_string(t.movesLeftOnWins.rbegin()->first) + ",\"mean\":" + num(sum / t.wins, 4) + ",";
    }
    o += "\"counts\":" + counts(t.movesLeftOnWins) + "}";
    o += ",\"movesUsedOnWins\":{\"counts\":" + counts(t.movesUsedOnWins) + "}";
    // The exact sums stand beside the rounded means, so that a merge of reports does not add up
    // rounding errors.
    o += ",\"scoreSum\":" + std::to_string(t.scoreSum) + ",\"movesUsedSum\":" + std::to_string(t.movesUsedSum);
    o += ",\"secondsPerGame\":" + num(static_cast<double>(t.micros) / 1e6 / games, 6);
    o += ",\"micros\":" + std::to_string(t.micros);
    o += ",\"timeouts\":" + std::to_string(t.timeouts) + ",\"unsettledEnds\":" + std::to_string(t.unsettled) +
         ",\"noSwapEnds\":" + std::to_string(t.noSwap) + "}";
    return o;
}

// Keys may be negative but counts may not. A key that appears twice is summed. On false OUT may
// already hold some pairs, so the caller has to discard it.
bool readCounts(const rapidjson::Value& v, std::map<int, int>* out) {
    if (!v.IsArray()) return false;
    for (const auto& pair : v.GetArray()) {
        if (!pair.IsArray() || pair.Size() != 2 || !pair[0].IsInt() || !pair[1].IsInt() || pair[1].GetInt() < 0)
            return false;
        (*out)[pair[0].GetInt()] += pair[1].GetInt();
    }
    return true;
}

// A missing or mistyped field clears OK and yields 0. OK is never set back to true, so a caller
// can read a row of fields and test it once at the end.
int intOf(const rapidjson::Value& o, const char* key, bool* ok) {
    auto it = o.FindMember(key);
    if (it == o.MemberEnd() || !it->value.IsInt()) {
        *ok = false;
        return 0;
    }
    return it->value.GetInt();
}

// For sums that can outgrow 32 bits, such as scores and microseconds; otherwise it follows the
// same rule as intOf.
int64_t int64Of(const rapidjson::Value& o, const char* key, bool* ok) {
    auto it = o.FindMember(key);
    if (it == o.MemberEnd() || !it->value.IsInt64()) {
        *ok = false;
        return 0;
    }
    return it->value.GetInt64();
}

// Quotes are passed through unchanged, so the result is meant for element text and not for an
// attribute value.
std::string escapeHtml(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

} // namespace

// --- JSON ---

std::string labJson(const LabReport& r) {
    // The range, games, seed and shard in this header are what mergeLabReports compares to decide
    // whether reports belong together.
    std::string o = "{\"lab\":{\"levels\":[" + std::to_string(r.firstLevel) + "," + std::to_string(r.lastLevel) + "]";
    o += ",\"games\":" + std::to_string(r.games) + ",\"seed\":" + std::to_string(r.seed);
    // The same names in the same order as kPersonaNames, written out by hand.
    o += ",\"personas\":[\"greedy\",\"cautious\",\"random\"]";
    o += ",\"shard\":[" + std::to_string(r.shard) + "," + std::to_string(r.shards) + "]";
    o += ",\"jobs\":" + std::to_string(r.jobs) + ",\"wallSeconds\":" + num(r.wallSeconds, 3);
    o += ",\"missing\":[";
    for (size_t i = 0; i < r.missing.size(); ++i) o += (i ? "," : "") + std::to_string(r.missing[i]);
    o += "]},\n\"levels\":[";
    bool first = true;
    // The map gives the levels in ascending order, whatever order they were played in.
    for (const auto& [n, level] : r.levels) {
        o += first ? "\n" : ",\n";
        first = false;
        o += "{\"level\":" + std::to_string(n) + ",\"hard\":" + (level.hard ? "true" : "false") +
             ",\"moves\":" + std::to_string(level.moves) + ",\"personas\":[";
        // Personas without games are written too, because the parser requires exactly
        // kPersonaCount entries per level.
        for (int p = 0; p < kPersonaCount; ++p)
            o += (p ? "," : "") + personaJson(kPersonaNames[p], level.personas[static_cast<size_t>(p)]);
        o += "]}";
    }
    o += "]}\n";
    return o;
}

// Builds the report in a local value and copies it to OUT only at the very end, so a failed parse
// leaves OUT as it was.
bool parseLabJson(const std::string& text, LabReport* out, std::string* error) {
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        *error = "not JSON";
        return false;
    }
    auto lab = doc.FindMember("lab");
    auto levels = doc.FindMember("levels");
    if (lab == doc.MemberEnd() || !lab->value.IsObject() || levels == doc.MemberEnd() || !levels->value.IsArray()) {
        *error = "no \"lab\" header or \"levels\" list";
        return false;
    }
    LabReport r;
    const rapidjson::Value& h = lab->value;
    // Shared by the field readers below: once one of them fails it stays false until a check
    // returns the error.
    bool ok = true;
    auto range = h.FindMember("levels");
    auto shard = h.FindMember("shard");
    // The tests run from left to right, so presence, type and size are known before an element is
    // touched; RapidJSON asserts on a wrong access instead of reporting it.
    if (range == h.MemberEnd() || !range->value.IsArray() || range->value.Size() != 2 || !range->value[0].IsInt() ||
        !range->value[1].IsInt() || shard == h.MemberEnd() || !shard->value.IsArray() || shard->value.Size() != 2 ||
        !shard->value[0].IsInt() || !shard->value[1].IsInt()) {
        *error = "the lab header lacks its level range or shard";
        return false;
    }
    r.firstLevel = range->value[0].GetInt();
    r.lastLevel = range->value[1].GetInt();
    r.shard = shard->value[0].GetInt();
    r.shards = shard->value[1].GetInt();
    r.games = intOf(h, "games", &ok);
    r.seed = static_cast<long>(int64Of(h, "seed", &ok));
    r.jobs = intOf(h, "jobs", &ok);
    // The wall time and the missing list are optional: when absent or of another type they keep
    // their defaults, and entries of the list that are not integers are skipped.
    if (auto wall = h.FindMember("wallSeconds"); wall != h.MemberEnd() && wall->value.IsNumber())
        r.wallSeconds = wall->value.GetDouble();
    if (auto missing = h.FindMember("missing"); missing != h.MemberEnd() && missing->value.IsArray())
        for (const auto& m : missing->value.GetArray())
            if (m.IsInt()) r.missing.push_back(m.GetInt());
    for (const auto& lv : levels->value.GetArray()) {
        if (!lv.IsObject()) {
            *error = "a level entry is not an object";
            return false;
        }
        LevelTally level;
        level.level = intOf(lv, "level", &ok);
        level.moves = intOf(lv, "moves", &ok);
        auto hard = lv.FindMember("hard");
        // A level without a boolean "hard" counts as not hard; this alone does not reject the
        // entry.
        level.hard = hard != lv.MemberEnd() && hard->value.IsBool() && hard->value.GetBool();
        auto personas = lv.FindMember("personas");
        if (!ok || personas == lv.MemberEnd() || !personas->value.IsArray() ||
            personas->value.Size() != static_cast<unsigned>(kPersonaCount)) {
            *error = "level entry " + std::to_string(level.level) + " is incomplete";
            return false;
        }
        // Personas are matched by position and their "name" is not read, so the order in the file
        // has to be that of kPersonaNames.
        for (int p = 0; p < kPersonaCount; ++p) {
            const rapidjson::Value& pv = personas->value[static_cast<unsigned>(p)];
            PersonaTally& t = level.personas[static_cast<size_t>(p)];
            if (!pv.IsObject()) {
                // Only leaves the persona loop; the error text is set after it, in one place for
                // all the ways a persona can fail.
                ok = false;
                break;
            }
            t.games = intOf(pv, "games", &ok);
            t.wins = intOf(pv, "wins", &ok);
            t.scoreSum = int64Of(pv, "scoreSum", &ok);
            t.movesUsedSum = int64Of(pv, "movesUsedSum", &ok);
            t.micros = int64Of(pv, "micros", &ok);
            t.timeouts = intOf(pv, "timeouts", &ok);
            t.unsettled = intOf(pv, "unsettledEnds", &ok);
            t.noSwap = intOf(pv, "noSwapEnds", &ok);
            auto stars = pv.FindMember("stars");
            if (stars == pv.MemberEnd() || !stars->value.IsArray() || stars->value.Size() != 4) {
                ok = false;
                break;
            }
            for (unsigned i = 0; i < 4; ++i) {
                if (!stars->value[i].IsInt()) ok = false;
                else t.stars[i] = stars->value[i].GetInt();
            }
            auto left = pv.FindMember("movesLeftOnWins");
            auto used = pv.FindMember("movesUsedOnWins");
            // HasMember has to come before the subscript, which asserts when the key is not there.
            // The two readCounts calls come last and fill the tally directly; if either fails, the
            // whole report is dropped.
            if (left == pv.MemberEnd() || used == pv.MemberEnd() || !left->value.IsObject() || !used->value.IsObject() ||
                !left->value.HasMember("counts") || !used->value.HasMember("counts") ||
                !readCounts(left->value["counts"], &t.movesLeftOnWins) || !readCounts(used->value["counts"], &t.movesUsedOnWins))
                ok = false;
        }
        if (!ok) {
            *error = "level entry " + std::to_string(level.level) + " has a persona without its counts";
            return false;
        }
        // If a level is listed twice the later entry replaces the earlier one; nothing is added up
        // here.
        r.levels[level.level] = level;
    }
    *out = r;
    return true;
}

// Joins the shards of one lab into a single report. All shards must be present exactly once, and
// OUT is written only when every check has passed.
bool mergeLabReports(const std::vector<LabReport>& shards, LabReport* out, std::string* error) {
    if (shards.empty()) {
        *error = "no reports to merge";
        return false;
    }
    // The first report sets the terms that the others must match. The shard fields of the merged
    // report are not set, so they keep the defaults of LabReport.
    const LabReport& head = shards.front();
    LabReport merged;
    merged.firstLevel = head.firstLevel;
    merged.lastLevel = head.lastLevel;
    merged.games = head.games;
    merged.seed = head.seed;
    // Taken from the first report alone; the lists of the other shards are not compared with it.
    merged.missing = head.missing;
    std::set<int> seen;
    for (const LabReport& r : shards) {
        if (r.firstLevel != head.firstLevel || r.lastLevel != head.lastLevel || r.games != head.games ||
            r.seed != head.seed || r.shards != head.shards) {
            *error = "the reports come from different labs (range, games, seed or shard count differ)";
            return false;
        }
        // A shard given twice would count its games twice and shift every rate.
        if (!seen.insert(r.shard).second) {
            *error = "shard " + std::to_string(r.shard) + "/" + std::to_string(r.shards) + " is given twice";
            return false;
        }
        // The jobs and the wall time are the largest of any shard, not sums: shards of 60 and 90
        // seconds give 90, the time of a run with the shards side by side.
        merged.jobs = std::max(merged.jobs, r.jobs);
        merged.wallSeconds = std::max(merged.wallSeconds, r.wallSeconds);
        for (const auto& [n, level] : r.levels) {
            // Creates the level when the first shard brings it. Later shards with the same level
            // add to its personas, so it does not matter whether shards split the levels or the
            // games.
            LevelTally& into = merged.levels[n];
            into.level = n;
            into.hard = level.hard;
            into.moves = level.moves;
            for (int p = 0; p < kPersonaCount; ++p)
                into.personas[static_cast<size_t>(p)].add(level.personas[static_cast<size_t>(p)]);
        }
    }
    // Duplicates have been refused above, so comparing the number of distinct shards with the
    // expected one is enough to notice a gap.
    if (static_cast<int>(seen.size()) != head.shards) {
        *error = "only " + std::to_string(seen.size()) + " of " + std::to_string(head.shards) + " shards are given";
        return false;
    }
    *out = merged;
    return true;
}

// --- terminal table ---

std::string labTable(const LabReport& r) {
    std::string o;
    char line[256];
    // The column widths here must match those of the row format below. The pass column is 6 wide
    // in both: five for the number and one for the percent sign.
    std::snprintf(line, sizeof line, "%-6s %-4s %-9s %6s %8s %14s %6s %-19s %9s %8s\n", "level", "hard", "persona",
                  "pass", "att/win", "left p25-p75", "best5", "stars 0/1/2/3", "score", "ms/game");
    o += line;
    for (const auto& [n, level] : r.levels) {
        for (int p = 0; p < kPersonaCount; ++p) {
            const PersonaTally& t = level.personas[static_cast<size_t>(p)];
            // Avoids dividing by zero for a persona without games, whose score and time then print
            // as 0.
            const double games = t.games > 0 ? t.games : 1;
            std::string attempts = t.wins > 0 ? num(static_cast<double>(t.games) / t.wins, 2) : "-";
            std::string left = "-";
            // The median comes first, then the quartiles in brackets, as in "6 (3-9)"; without a
            // win there is nothing to rank and a dash is shown.
            if (t.wins > 0)
                left = std::to_string(percentile(t.movesLeftOnWins, t.wins, 0.5)) + " (" +
                       std::to_string(percentile(t.movesLeftOnWins, t.wins, 0.25)) + "-" +
                       std::to_string(percentile(t.movesLeftOnWins, t.wins, 0.75)) + ")";
            const int best5 = t.best5Moves();
            const std::string stars = std::to_string(t.stars[0]) + "/" + std::to_string(t.stars[1]) + "/" +
                                      std::to_string(t.stars[2]) + "/" + std::to_string(t.stars[3]);
            // The level number and the hard mark appear only in the first of a level's rows. The
            // strings made inside the call live until snprintf returns, so their c_str pointers
            // hold. Microseconds divided by 1e3 give milliseconds per game.
            std::snprintf(line, sizeof line, "%-6s %-4s %-9s %5.1f%% %8s %14s %6s %-19s %9.0f %8.2f\n",
                          p == 0 ? std::to_string(n).c_str() : "", p == 0 ? (level.hard ? "yes" : "") : "",
                          kPersonaNames[p], 100.0 * passRate(t), attempts.c_str(), left.c_str(),
                          best5 >= 0 ? std::to_string(best5).c_str() : "-", stars.c_str(),
                          static_cast<double>(t.scoreSum) / games, static_cast<double>(t.micros) / 1e3 / games);
            o += line;
        }
    }
    if (!r.missing.empty()) {
        o += "missing levels:";
        for (int m : r.missing) o += " " + std::to_string(m);
        o += "\n";
    }
    return o;
}

// --- HTML ---

std::string labHtml(const LabReport& r) {
    // One colour per persona number, in the order of kPersonaNames.
    static const char* const kColours[kPersonaCount] = {"#1f6fb5", "#d9822b", "#7a7a7a"};
    const int width = 1100, height = 420, left = 60, right = 20, top = 30, bottom = 50;
    // The margins leave a plot of 1020 by 340 pixels; the axis labels and the legend go into the
    // margins.
    const int plotW = width - left - right, plotH = height - top - bottom;
    const size_t count = r.levels.size();
    // Places levels by their position in the report, not by their number, so a missing level
    // leaves no gap. Three levels stand at 60, 570 and 1080; a single one stands in the middle at
    // 570, which also avoids dividing by zero.
    auto xAt = [&](size_t i) {
        return left + (count <= 1 ? plotW / 2.0 : plotW * static_cast<double>(i) / static_cast<double>(count - 1));
    };
    // SVG counts y downwards, so a rate of 1 lies at 30, the top of the plot, and a rate of 0 at
    // 370.
    auto yAt = [&](double rate) { return top + plotH * (1.0 - rate); };

    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
                      std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " +
                      std::to_string(height) + "\" role=\"img\" aria-label=\"pass rate by level\">\n";
    svg += "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" fill=\"#ffffff\"/>\n";
    // Hard levels stand behind the curves as a band.
    size_t i = 0;
    // SVG paints in document order, so the bands have to be written before the grid and the
    // curves. The position i is counted beside the map because xAt needs it, and it must start
    // from 0 again for each later pass.
    for (const auto& [n, level] : r.levels) {
        if (level.hard)
            svg += "<rect x=\"" + num(xAt(i) - 6, 1) + "\" y=\"" + std::to_string(top) + "\" width=\"12\" height=\"" +
                   std::to_string(plotH) + "\" fill=\"#f6d5d5\"/>\n";
        ++i;
    }
    // Grid lines at 0, 25, 50, 75 and 100 percent. The text sits 4 pixels lower because y is the
    // baseline of the letters, which brings the label level with its line.
    for (int pct = 0; pct <= 100; pct += 25) {
        const double y = yAt(pct / 100.0);
        svg += "<line x1=\"" + std::to_string(left) + "\" x2=\"" + std::to_string(left + plotW) + "\" y1=\"" + num(y, 1) +
               "\" y2=\"" + num(y, 1) + "\" stroke=\"#dddddd\"/>\n";
        svg += "<text x=\"" + std::to_string(left - 8) + "\" y=\"" + num(y + 4, 1) +
               "\" font-size=\"12\" text-anchor=\"end\" fill=\"#333\">" + std::to_string(pct) + "%</text>\n";
    }
    // Above 40 levels only every fifth is labelled, plus the last: with 45 levels those are
    // positions 0, 5 and so on to 40, then 44.
    const size_t labelStep = count > 40 ? 5 : 1;
    i = 0;
    for (const auto& [n, level] : r.levels) {
        if (i % labelStep == 0 || i + 1 == count)
            svg += "<text x=\"" + num(xAt(i), 1) + "\" y=\"" + std::to_string(top + plotH + 18) +
                   "\" font-size=\"11\" text-anchor=\"middle\" fill=\"#333\">" + std::to_string(n) + "</text>\n";
        ++i;
    }
    svg += "<text x=\"" + std::to_string(left + plotW / 2) + "\" y=\"" + std::to_string(height - 8) +
           "\" font-size=\"13\" text-anchor=\"middle\" fill=\"#333\">level</text>\n";
    // Each persona gets its curve, then a dot per level, then its legend entry. The dots come
    // after the line so that they lie on top of it, and they keep a single level visible, where
    // the line has only one point.
    for (int p = 0; p < kPersonaCount; ++p) {
        std::string points;
        i = 0;
        for (const auto& [n, level] : r.levels) {
            points += (i ? " " : "") + num(xAt(i), 1) + "," + num(yAt(passRate(level.personas[static_cast<size_t>(p)])), 1);
            ++i;
        }
        svg += "<polyline fill=\"none\" stroke=\"" + std::string(kColours[p]) + "\" stroke-width=\"2.5\" points=\"" +
               points + "\"/>\n";
        i = 0;
        for (const auto& [n, level] : r.levels) {
            // The title inside the circle is what a browser shows as a tooltip.
            svg += "<circle cx=\"" + num(xAt(i), 1) + "\" cy=\"" +
                   num(yAt(passRate(level.personas[static_cast<size_t>(p)])), 1) + "\" r=\"3.5\" fill=\"" + kColours[p] +
                   "\"><title>level " + std::to_string(n) + " " + kPersonaNames[p] + "</title></circle>\n";
            ++i;
        }
        // Legend entries are 120 pixels apart, with the boxes at 70, 190 and 310; the entry for
        // hard levels follows at 430.
        svg += "<rect x=\"" + std::to_string(left + 10 + p * 120) + "\" y=\"8\" width=\"14\" height=\"14\" fill=\"" +
               kColours[p] + "\"/><text x=\"" + std::to_string(left + 30 + p * 120) +
               "\" y=\"20\" font-size=\"13\" fill=\"#333\">" + kPersonaNames[p] + "</text>\n";
    }
    svg += "<rect x=\"" + std::to_string(left + 10 + kPersonaCount * 120) +
           "\" y=\"8\" width=\"14\" height=\"14\" fill=\"#f6d5d5\"/><text x=\"" +
           std::to_string(left + 30 + kPersonaCount * 120) + "\" y=\"20\" font-size=\"13\" fill=\"#333\">hard</text>\n";
    svg += "</svg>\n";

    // The style sheet and the chart are written into the page itself, so the report is one file
    // that needs nothing beside it.
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Level lab</title>\n"
                       "<style>body{font-family:sans-serif;margin:24px;color:#222;background:#fff}"
                       "table{border-collapse:collapse;font-size:13px}td,th{padding:3px 8px;border-bottom:1px solid #ddd;"
                       "text-align:right}th{background:#f2f2f2}td.l{text-align:left}tr.hard td{background:#fbecec}"
                       "</style></head><body>\n";
    html += "<h1>Level lab: levels " + std::to_string(r.firstLevel) + "&ndash;" + std::to_string(r.lastLevel) + "</h1>\n";
    html += "<p>" + std::to_string(r.games) + " games per level and persona, seeds " + std::to_string(r.seed) +
            " and up. Pass rate by level (the difficulty curve):</p>\n";
    html += svg;
    if (!r.missing.empty()) {
        std::string m;
        for (int n : r.missing) m += (m.empty() ? "" : ", ") + std::to_string(n);
        html += "<p>Missing levels (not played): " + escapeHtml(m) + "</p>\n";
    }
    html += "<table><tr><th>level</th><th>moves</th><th class=\"l\">persona</th><th>pass</th><th>attempts/win</th>"
            "<th>moves left (median, p25&ndash;p75)</th><th>best 5% moves</th><th>stars 0/1/2/3</th><th>mean score</th>"
            "<th>ms/game</th></tr>\n";
    for (const auto& [n, level] : r.levels) {
        // One row per persona with the same figures as labTable. The level and its move budget are
        // printed only in the first row, while the hard class goes on each row so that the whole
        // group is tinted.
        for (int p = 0; p < kPersonaCount; ++p) {
            const PersonaTally& t = level.personas[static_cast<size_t>(p)];
            const double games = t.games > 0 ? t.games : 1;
            const int best5 = t.best5Moves();
            // The first operand has to be a std::string, because two character pointers cannot be
            // joined with a plus.
            html += std::string("<tr") + (level.hard ? " class=\"hard\"" : "") + "><td>" +
                    (p == 0 ? std::to_string(n) : "") + "</td><td>" + (p == 0 ? std::to_string(level.moves) : "") +
                    "</td><td class=\"l\">" + kPersonaNames[p] + "</td><td>" + num(100.0 * passRate(t), 1) + "%</td><td>" +
                    (t.wins > 0 ? num(static_cast<double>(t.games) / t.wins, 2) : "&ndash;") + "</td><td>" +
                    (t.wins > 0 ? std::to_string(percentile(t.movesLeftOnWins, t.wins, 0.5)) + " (" +
                                      std::to_string(percentile(t.movesLeftOnWins, t.wins, 0.25)) + "&ndash;" +
                                      std::to_string(percentile(t.movesLeftOnWins, t.wins, 0.75)) + ")"
                                : "&ndash;") +
                    "</td><td>" + (best5 >= 0 ? std::to_string(best5) : "&ndash;") + "</td><td>" +
                    std::to_string(t.stars[0]) + "/" + std::to_string(t.stars[1]) + "/" + std::to_string(t.stars[2]) + "/" +
                    std::to_string(t.stars[3]) + "</td><td>" + num(static_cast<double>(t.scoreSum) / games, 0) +
                    "</td><td>" + num(static_cast<double>(t.micros) / 1e3 / games, 2) + "</td></tr>\n";
        }
    }
    html += "</table>\n</body></html>\n";
    return html;
}

} // namespace sim
