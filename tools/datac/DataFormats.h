// The start-up data formats as record schemas, shared by the compiler and its dump. Every file is
// one or more sections; a section is a ReadJInt16 record count then that many records, each a
// fixed row of fields (16-bit int, 32-bit int or ReadStringUTF8 string). The readers in the game
// (qc::SoundManager, qc::ParticleDataManager, qc::TeachDataManager, qc::EditorDataManager) check
// the limits; the compiler checks the same so that a bad source never makes a file the game
// refuses.
#pragma once

#include <string>
#include <vector>

namespace datac {

enum class Field { Int16, Int32, Text };

struct Section {
    std::string keyword;  // a source line's first word selects its section ("" = the only one)
    std::vector<Field> fields;
    int maxRecords;
};

struct Format {
    std::string name;      // command-line name
    std::vector<Section> sections;
};

// "sounds", "particles", "teach", "questvar"; null for another name.
const Format* findFormat(const std::string& name);
const std::vector<Format>& formats();

// Source text -> file bytes. False with "line N: reason" on the first bad line.
bool compile(const Format& format, const std::string& source, std::string* out, std::string* error);
// File bytes -> source text. False with a reason when the bytes do not follow the format.
bool dump(const Format& format, const std::string& bytes, std::string* out, std::string* error);

} // namespace datac
