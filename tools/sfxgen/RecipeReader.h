// Reads the text recipes of content/sounds (format: README.md) into Recipe values. An effect is a
// ".sfx" file of voices; music is a ".score" file of instruments and parts. Every error names the
// file and line ("FILE:LINE: reason"); nothing half-read is handed back.
// Depends on: SoundRecipe.
#pragma once

#include <string>

#include "SoundRecipe.h"

namespace sfxgen {

class RecipeReader {
public:
    // Reads FILE; its game name is its path under ROOT with ".mp3" for the recipe's extension.
    static bool readFile(const std::string& file, const std::string& root, Recipe* out, std::string* error);
    // Reads recipe text; KIND from the extension of NAME (".sfx" or ".score"), used in messages.
    static bool readText(const std::string& text, const std::string& name, Recipe* out, std::string* error);
    // "C4", "F#5", "Bb3" or a number of hertz; false for anything else.
    static bool parsePitch(const std::string& word, double* hz);
};

} // namespace sfxgen
