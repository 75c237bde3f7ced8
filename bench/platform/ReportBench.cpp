// What one statistics report costs the main thread: reading the cached host values, building
// the body and the address, and handing the request to the HTTP client's queue (target: at most
// 20 us). The reports go to a port on 127.0.0.1 where nobody listens, so the worker drops each
// at once and nothing leaves the machine.
#include <benchmark/benchmark.h>

#include "engine/Director.h"
#include "engine/HostCalls.h"
#include "engine/HttpClient.h"
#include "engine/base/Log.h"
#include "platform/DcUtil.h"
#include "platform/HostMethods.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int closedLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

void setUp() {
    engine::logSetLevel(engine::LogLevel::Warn); // the worker's per-request failure lines
    engine::Director::getInstance();
    engine::HostCalls::getInstance()->registerMethod(HostMethods::kHostClass, "getConfig",
                                                     [](const engine::HostArgs& args) {
                                                         const int key = std::get<int>(args.at(0));
                                                         return engine::HostValue(key == 11 ? std::string("user-0042")
                                                                                 : key == 1 ? std::string("lanternfall")
                                                                                            : std::string("1.0.7"));
                                                     });
    DcUtil::reset();
    DcUtil::setBaseAddress("http://127.0.0.1:" + std::to_string(closedLoopbackPort()));
}

void tearDown() {
    engine::HttpClient::destroyInstance();
    engine::Director::resetInstance();
    engine::HostCalls::destroyInstance();
    DcUtil::reset();
}

void BM_LevelReport(benchmark::State& state) {
    setUp();
    int level = 1;
    for (auto _ : state) DcUtil::finishLevel(level++ % 110 + 1);
    tearDown();
}
BENCHMARK(BM_LevelReport)->Unit(benchmark::kMicrosecond);

void BM_EventReport(benchmark::State& state) {
    setUp();
    for (auto _ : state) DcUtil::onEvent("item_6_buy_3_record");
    tearDown();
}
BENCHMARK(BM_EventReport)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
