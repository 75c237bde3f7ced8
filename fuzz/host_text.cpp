// Strings from the host: the first byte picks the way in, the rest is the host's data.
//   0  Java text (UTF-16 units, two bytes each, host byte order) to the game's UTF-8
//   1  bytes that claim to be UTF-8 (a host answer handed over as is)
//   2  the native entry points: the rest split at NUL bytes into the strings of every entry,
//      queued and then run on the main thread as in a frame
//   3  host configuration values (split the same way) read at start-up and put into the reports
// Whatever comes in, what reaches the game must be well-formed UTF-8 within the bound, and a
// round trip to Java and back must not change it: a violation aborts, as a finding.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Director.h"
#include "engine/HostCalls.h"
#include "engine/Scheduler.h"
#include "platform/DcUtil.h"
#include "platform/HostMethods.h"
#include "platform/HostText.h"
#include "platform/NativeEntries.h"
#include "platform/Network.h"

namespace {

void require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "host text: %s\n", what);
        std::abort();
    }
}

// What the game keeps must be well-formed, bounded, stable under a second clean-up and under the
// way to Java and back.
void checkKept(const std::string& kept) {
    require(HostText::isWellFormedUtf8(kept), "kept text is not well-formed UTF-8");
    require(kept.size() <= HostText::kMaxHostTextBytes, "kept text passes the bound");
    require(HostText::sanitizeUtf8(kept) == kept, "a second clean-up changed the text");
    std::u16string java = HostText::toUtf16(kept);
    require(HostText::fromUtf16(java.data(), java.size()) == kept, "the way to Java and back changed the text");
}

std::vector<std::string> splitAtNul(const uint8_t* data, size_t size) {
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) parts.emplace_back();
        else parts.back() += static_cast<char>(data[i]);
    }
    return parts;
}

void entries(const std::vector<std::string>& s) {
    auto at = [&](size_t i) -> const std::string& { return s[i % s.size()]; };
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    NativeEntries::attach(scheduler);
    NativeEntries::aws(1, at(0));
    NativeEntries::awc(2, at(1));
    NativeEntries::awd(3, at(2));
    NativeEntries::lar(at(3), true);
    NativeEntries::lb(true, false, at(4), at(5));
    NativeEntries::sr(7, true, at(6));
    NativeEntries::url(8, false, at(7));
    NativeEntries::pe(at(8));
    NativeEntries::ps(at(9));
    NativeEntries::pr(static_cast<int>(at(10).size()), 1);
    scheduler->update(1.f / 60.f);
    NativeEntries::detach();
}

void configuration(const std::vector<std::string>& s) {
    engine::HostCalls* host = engine::HostCalls::getInstance();
    host->registerMethod(HostMethods::kHostClass, HostMethods::kGetConfig.name,
                         [&s](const engine::HostArgs& args) -> engine::HostValue {
                             const int* keyArg = args.empty() ? nullptr : std::get_if<int>(&args[0]);
                             const int key = keyArg ? *keyArg : 0;
                             std::string value = s[static_cast<size_t>(key < 0 ? -key : key) % s.size()];
                             return engine::HostValue(value);
                         });
    Network::getInstance()->initConfig();
    DcUtil::reset();
    DcUtil::onEvent(s.back());
    DcUtil::startLevel(static_cast<int>(s.front().size()));
    DcUtil::failLevel(1);
    host->clear();
    host->clearCallLog();
    Network::destroyInstance();
    DcUtil::reset();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLogs();
    if (size == 0) return 0;
    const uint8_t mode = data[0] % 4;
    ++data, --size;
    switch (mode) {
    case 0: {
        std::u16string units(size / 2, u'\0');
        if (!units.empty()) std::memcpy(&units[0], data, units.size() * 2);
        checkKept(HostText::fromUtf16(units.data(), units.size()));
        break;
    }
    case 1: checkKept(HostText::sanitizeUtf8(reinterpret_cast<const char*>(data), size)); break;
    case 2: entries(splitAtNul(data, size)); break;
    case 3: configuration(splitAtNul(data, size)); break;
    }
    return 0;
}
