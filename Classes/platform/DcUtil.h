// DcUtil: play and shop reports to the statistics server, one HTTP POST per event, fire and
// forget: the answer is ignored and nothing is batched, retried or stored. Reports are built on
// the main thread and sent by the engine's HTTP client on its worker, so the main thread never
// waits on the network.
//
// The application id, user id and game version come from the host configuration (keys 1, 11, 9);
// each is asked for again at every report until the host supplies it, then kept for the process.
// The level lost and level won reports are dropped while the application id or the user id is
// unknown; the named event and the level start are sent with empty fields.
//
// The server's base address is a build setting (LANTERNFALL_STATS_BASE_URL); with none, reports
// are built but not sent.
#pragma once

#include <string>

class DcUtil {
public:
    static void onEvent(const std::string& name);
    static void startLevel(int level);
    static void failLevel(int level);
    static void finishLevel(int level);
    // A POST of body to address whose completion ignores the answer.
    static void send(const std::string& address, const std::string& body);

    // The bodies, as sent (also used by the benchmark and the tests).
    static std::string eventBody(const std::string& appId, const std::string& userId, const std::string& name,
                                 const std::string& version);
    static std::string levelBody(const std::string& appId, const std::string& userId, int level,
                                 const std::string& version);

    static const std::string& getBaseAddress();
    // Tests point the reports at their own server; "" restores the build setting.
    static void setBaseAddress(const std::string& address);
    // Test hook: forgets the cached host values and the base address override.
    static void reset();

private:
    static void fillFromHost();
    static void sendLevel(const char* path, int level, bool dropWithoutIds);
};
