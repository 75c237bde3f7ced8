// AllocationMeter: counts the bytes live through operator new, so a test can see the most a reader
// held at once. The replacement operators live in AllocationMeter.cpp and take over the whole
// test executable, which is why these tests have one of their own.
#pragma once

#include <cstddef>

namespace readertest {

class AllocationMeter {
public:
    AllocationMeter();                 // starts measuring from what is live now
    size_t peakBytes() const;          // the most held at once since, above the start

private:
    size_t _start = 0;
};

} // namespace readertest
