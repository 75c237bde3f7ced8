/*
 * Fetches seven host settings through HostBridge into a lazily created instance, then gives the
 * HTTP client its connection time-out. The getters return what the last initConfig stored, or
 * empty strings before it.
 */
#include "platform/Network.h"

#include "engine/HttpClient.h"
#include "platform/HostBridge.h"

#include <memory>

namespace {
std::unique_ptr<Network>& slot() {
    static std::unique_ptr<Network> instance;
    return instance;
}
} // namespace

Network* Network::getInstance() {
    auto& s = slot();
    if (!s) s.reset(new Network());
    return s.get();
}

// Pointers from getInstance dangle after this; the next getInstance starts with empty settings.
void Network::destroyInstance() { slot().reset(); }

void Network::initConfig() {
    _serverAddress = HostBridge::getConfig(HostConfigServerAddress);
    _appId = HostBridge::getConfig(HostConfigAppId);
    _land = HostBridge::getConfig(HostConfigLand);
    _language = HostBridge::getConfig(HostConfigLanguage);
    _apiVersion = HostBridge::getConfig(HostConfigApiVersion);
    _gameVersion = HostBridge::getConfig(HostConfigGameVersion);
    _userId = HostBridge::getConfig(HostConfigUserId);
    engine::HttpClient::getInstance()->setTimeoutForConnect(kConnectTimeoutSeconds);
}
