// Network: the host's network settings, read once at start-up. Kept as strings in the order of
// reading; an unavailable value is kept as "". Nothing else reads them (DcUtil keeps its own
// copies); reading them also sets the HTTP client's 10 s connection time-out for every report.
#pragma once

#include <string>

class Network {
public:
    static constexpr int kConnectTimeoutSeconds = 10;

    static Network* getInstance();
    static void destroyInstance(); // test hook

    // Asks the host for keys 2, 1, 7, 6, 3, 9, 11 in this order, then sets the time-out.
    void initConfig();

    const std::string& getServerAddress() const { return _serverAddress; }
    const std::string& getAppId() const { return _appId; }
    const std::string& getLand() const { return _land; }
    const std::string& getLanguage() const { return _language; }
    const std::string& getApiVersion() const { return _apiVersion; }
    const std::string& getGameVersion() const { return _gameVersion; }
    const std::string& getUserId() const { return _userId; }

private:
    Network() = default;
    std::string _serverAddress;
    std::string _appId;
    std::string _land;
    std::string _language;
    std::string _apiVersion;
    std::string _gameVersion;
    std::string _userId;
};
