/*
 * Converts small data tables between editable text and a big-endian binary form, both driven by
 * the same format table. compile checks each text line against its section, gathers the rows by
 * section, and writes bytes only once the whole source has passed. dump walks the bytes in the
 * same section and field order and prints one line per record. Since both follow the table,
 * changing a field list or the order of sections changes the binary layout for both directions.
 */
#include "DataFormats.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "quillCore/PackedPath.h"

namespace datac {

// The table is built on the first call and lives until the program ends, so pointers from
// findFormat stay valid. An empty keyword suits a format with a single section, whose lines carry
// no section word; with several sections each line starts with its keyword.
const std::vector<Format>& formats() {
    static const std::vector<Format> all = {
        {"sounds", {{"", {Field::Int16, Field::Text}, 4096}}},
        {"particles", {{"", {Field::Text, Field::Text}, 1024}}},
        {"teach", {{"", {Field::Int16, Field::Text}, 64}}},
        {"questvar", {{"system", {Field::Text, Field::Int32}, 4096}, {"quest", {Field::Text, Field::Int32}, 4096}}},
    };
    return all;
}

const Format* findFormat(const std::string& name) {
    for (const Format& f : formats())
        if (f.name == name) return &f;
    return nullptr;
}

namespace {

// High byte first: 300 is written as 01 2C.
void put16(std::string& out, int v) {
    out.push_back(static_cast<char>((v >> 8) & 0xff));
    out.push_back(static_cast<char>(v & 0xff));
}

// High byte first, keeping the low 32 bits, so -2 becomes FF FF FF FE.
void put32(std::string& out, long v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

// The whole word must be a decimal number within lo..hi. errno is cleared first because strtol
// sets it on overflow but never resets it.
bool parseInt(const std::string& word, long lo, long hi, long* out) {
    if (word.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    *out = v;
    return true;
}

// Texts that are file names (they contain '/' or a dot) must stay inside the resources.
bool textAllowed(const std::string& text) {
    // Lengths are in bytes, and an empty text is refused.
    if (text.empty() || text.size() > 255) return false;
    if (text.find('/') != std::string::npos || text.find('.') != std::string::npos) return qc::isSafePackedPath(text);
    return true;
}

} // namespace

bool compile(const Format& format, const std::string& source, std::string* out, std::string* error) {
    // One slot per section, indexed like format.sections, so a format may have at most eight; the
    // table above uses one or two.
    std::vector<std::vector<std::string>> records[8];
    std::istringstream lines(source);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // There is no quoting here: '#' starts a comment anywhere, and fields are split at white
        // space, so a text field can contain neither.
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string w; words >> w;) row.push_back(w);
        if (row.empty()) continue;
        size_t s = 0;
        if (format.sections.size() > 1) {
            // The empty loop only searches; s equal to the number of sections means no keyword
            // matched.
            for (s = 0; s < format.sections.size() && format.sections[s].keyword != row[0]; ++s) {}
            if (s == format.sections.size()) {
                *error = "line " + std::to_string(number) + ": unknown section \"" + row[0] + "\"";
                return false;
            }
            // With the keyword gone, row[f] lines up with section.fields[f].
            row.erase(row.begin());
        }
        const Section& section = format.sections[s];
        if (row.size() != section.fields.size()) {
            *error = "line " + std::to_string(number) + ": " + std::to_string(section.fields.size()) + " fields expected";
            return false;
        }
        for (size_t f = 0; f < row.size(); ++f) {
            long v = 0;
            const bool ok = section.fields[f] == Field::Text    ? textAllowed(row[f])
                            : section.fields[f] == Field::Int16 ? parseInt(row[f], 0, 32767, &v)
                                                                : parseInt(row[f], INT_MIN, INT_MAX, &v);
            if (!ok) {
                *error = "line " + std::to_string(number) + ": field " + std::to_string(f + 1) + " \"" + row[f] +
                         "\" is not allowed";
                return false;
            }
        }
        if (static_cast<int>(records[s].size()) >= section.maxRecords) {
            *error = "line " + std::to_string(number) + ": more than " + std::to_string(section.maxRecords) + " records";
            return false;
        }
        records[s].push_back(row);
    }
    // Cleared only now, so a failed compile leaves the caller's string as it was.
    out->clear();
    for (size_t s = 0; s < format.sections.size(); ++s) {
        // Every section writes its count, even 0, since dump expects one for each. Rows keep their
        // order within a section, but lines of different sections that were mixed in the source
        // come out grouped.
        put16(*out, static_cast<int>(records[s].size()));
        for (const auto& row : records[s]) {
            for (size_t f = 0; f < row.size(); ++f) {
                switch (format.sections[s].fields[f]) {
                // No checks are needed on these conversions, as each word already passed parseInt
                // in the first loop.
                case Field::Int16: put16(*out, std::atoi(row[f].c_str())); break;
                case Field::Int32: put32(*out, std::strtol(row[f].c_str(), nullptr, 10)); break;
                case Field::Text:
                    // A text is its 16-bit byte length followed by the bytes, with no terminator:
                    // "ab" becomes 00 02 61 62.
                    put16(*out, static_cast<int>(row[f].size()));
                    *out += row[f];
                    break;
                }
            }
        }
    }
    return true;
}

bool dump(const Format& format, const std::string& bytes, std::string* out, std::string* error) {
    size_t pos = 0;
    // pos moves only after need has agreed, so it never passes the end and the unsigned
    // subtraction cannot wrap.
    auto need = [&](size_t n) { return bytes.size() - pos >= n; };
    // Without the cast, a byte of 0x80 or more could turn negative and spoil the shifts below.
    auto u8 = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    auto get16 = [&](long* v) {
        if (!need(2)) return false;
        *v = static_cast<int16_t>((u8(pos) << 8) | u8(pos + 1));
        pos += 2;
        return true;
    };
    std::ostringstream text;
    for (const Section& section : format.sections) {
        long count = 0;
        // FF FF reads as -1, so the sign test catches counts above 32767 before the section limit
        // is applied.
        if (!get16(&count) || count < 0 || count > section.maxRecords) {
            *error = "bad record count at byte " + std::to_string(pos);
            return false;
        }
        for (long r = 0; r < count; ++r) {
            if (!section.keyword.empty()) text << section.keyword << ' ';
            for (size_t f = 0; f < section.fields.size(); ++f) {
                if (f) text << ' ';
                long v = 0;
                bool ok = true;
                if (section.fields[f] == Field::Int32) {
                    ok = need(4);
                    if (ok) {
                        // The bytes are joined as unsigned, since shifting a large byte into the
                        // sign bit of an int is best avoided; the cast then restores the sign, so
                        // FF FF FF FE prints as -2.
                        v = static_cast<int32_t>((uint32_t(u8(pos)) << 24) | (uint32_t(u8(pos + 1)) << 16) |
                                                 (uint32_t(u8(pos + 2)) << 8) | uint32_t(u8(pos + 3)));
                        pos += 4;
                        text << v;
                    }
                } else if ((ok = get16(&v))) {
                    if (section.fields[f] == Field::Int16) {
                        text << v;
                    } else {
                        ok = v >= 0 && need(static_cast<size_t>(v));
                        if (ok) {
                            text << bytes.substr(pos, static_cast<size_t>(v));
                            pos += static_cast<size_t>(v);
                        }
                    }
                }
                if (!ok) {
                    *error = "file ends inside record " + std::to_string(r);
                    return false;
                }
            }
            text << '\n';
        }
    }
    // Leftover bytes mean the data does not fit this format, so nothing is returned even though
    // every record could be read.
    if (pos != bytes.size()) {
        *error = std::to_string(bytes.size() - pos) + " bytes after the last record";
        return false;
    }
    *out = text.str();
    return true;
}

} // namespace datac
