// Whole-buffer reads and writes on a pipe between the simulator and its worker processes (the bot's
// and the lab's parallel runners): a short read or write is continued, an interrupted call retried.
// Depends on: POSIX read/write.
#pragma once

#include <cstddef>

namespace sim {

// False when the other end is gone or the call fails.
bool writeFull(int fd, const void* data, size_t size);
bool readFull(int fd, void* data, size_t size);

} // namespace sim
