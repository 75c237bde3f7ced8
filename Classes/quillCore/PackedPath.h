// qc::isSafePackedPath: whether a file name read from a packed data file may be handed to the
// file utilities: relative, not empty, at most 255 bytes, no ".." part, no backslash or NUL. Data
// files name other packed files; a name that climbs out of the resources is refused.
#pragma once

#include <string>

namespace qc {

bool isSafePackedPath(const std::string& path);

} // namespace qc
