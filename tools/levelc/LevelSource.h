// LevelSource: the readable level text that levelc compiles, and its canonical printing. The
// text and the raw file words (LevelBuilder) map one to one, so printing what was parsed gives
// back the same text for any file written in the canonical form. Format: README.md here.
//
// Depends on: LevelBuilder (tests/support).
#pragma once

#include <string>

#include "support/LevelBuilder.h"

namespace LevelSource {

// False with "line N: reason" in `error` on the first thing it cannot read.
bool parse(const std::string& text, LevelBuilder* out, std::string* error);
std::string print(const LevelBuilder& level);

} // namespace LevelSource
