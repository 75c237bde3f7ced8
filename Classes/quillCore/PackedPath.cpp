/*
 * Splits a path at each slash and refuses it if one part would climb to the parent directory.
 */
#include "quillCore/PackedPath.h"

namespace qc {

bool isSafePackedPath(const std::string& path) {
    if (path.empty() || path.size() > 255 || path[0] == '/') return false;
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        // The whole part must be two dots: "a/../b" is refused, "a/..b" passes.
        if (end - start == 2 && path.compare(start, 2, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

} // namespace qc
