// DcUtil; see DcUtil.h. Depends on: HostBridge (configuration), engine/HttpClient.
#include "platform/DcUtil.h"

#include "engine/HttpClient.h"
#include "engine/base/Log.h"
#include "platform/HostBridge.h"

#ifndef LANTERNFALL_STATS_BASE_URL
#define LANTERNFALL_STATS_BASE_URL ""
#endif

namespace {

struct Values {
    std::string baseAddress = LANTERNFALL_STATS_BASE_URL;
    std::string appId;
    std::string userId;
    std::string version;
    bool reportedNoServer = false;
};

Values& values() {
    static Values v;
    return v;
}

void fillOne(std::string& value, int key) {
    if (value.empty()) value = HostBridge::getConfig(key);
}

// False, with one log line per process, while the build names no statistics server.
bool haveServer() {
    Values& v = values();
    if (!v.baseAddress.empty()) return true;
    if (!v.reportedNoServer) {
        v.reportedNoServer = true;
        engine::logAt(engine::LogLevel::Info, "DcUtil: no statistics server in this build, reports not sent");
    }
    return false;
}

// A value goes into the form body percent-encoded: an id or event name holding '&' or '=' would
// otherwise add or overwrite a field of the report. Letters, digits and "-_.~" stay as they are,
// so the ids and names the game and the host use today read exactly as before.
void appendFormValue(std::string& body, const std::string& value) {
    static const char kHex[] = "0123456789ABCDEF";
    for (unsigned char c : value) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~';
        if (plain) {
            body += static_cast<char>(c);
        } else {
            body += '%';
            body += kHex[c >> 4];
            body += kHex[c & 15];
        }
    }
}

} // namespace

void DcUtil::fillFromHost() {
    Values& v = values();
    fillOne(v.appId, HostConfigAppId);
    fillOne(v.userId, HostConfigUserId);
    fillOne(v.version, HostConfigGameVersion);
}

// The bodies are appended piece by piece: the values come from the host and may hold '%' or
// anything else, which a printf-style format must never see as directives.
std::string DcUtil::eventBody(const std::string& appId, const std::string& userId, const std::string& name,
                              const std::string& version) {
    std::string body;
    body.reserve(64 + appId.size() + userId.size() + name.size() + version.size());
    body += "&appid=";
    appendFormValue(body, appId);
    body += "&uid=";
    appendFormValue(body, userId);
    body += "&event1=&event2=&event3=";
    appendFormValue(body, name);
    body += "&version=";
    appendFormValue(body, version);
    return body;
}

std::string DcUtil::levelBody(const std::string& appId, const std::string& userId, int level,
                              const std::string& version) {
    std::string body;
    body.reserve(64 + appId.size() + userId.size() + version.size());
    body += "&appid=";
    appendFormValue(body, appId);
    body += "&uid=";
    appendFormValue(body, userId);
    body += "&level_id=";
    body += std::to_string(level);
    body += "&level_name=&version=";
    appendFormValue(body, version);
    return body;
}

void DcUtil::onEvent(const std::string& name) {
    fillFromHost();
    const Values& v = values();
    if (haveServer()) send(v.baseAddress + "/OnEventVer", eventBody(v.appId, v.userId, name, v.version));
}

void DcUtil::sendLevel(const char* path, int level, bool dropWithoutIds) {
    fillFromHost();
    const Values& v = values();
    if (dropWithoutIds && (v.appId.empty() || v.userId.empty())) {
        engine::logAt(engine::LogLevel::Info, "DcUtil: %s for level %d dropped: no %s from the host", path, level,
                      v.appId.empty() ? "application id" : "user id");
        return;
    }
    if (haveServer()) send(v.baseAddress + path, levelBody(v.appId, v.userId, level, v.version));
}

void DcUtil::startLevel(int level) { sendLevel("/StartLevelVer", level, false); }
void DcUtil::failLevel(int level) { sendLevel("/LevelFailedVer", level, true); }
void DcUtil::finishLevel(int level) { sendLevel("/LevelSuccessVer", level, true); }

void DcUtil::send(const std::string& address, const std::string& body) {
    engine::HttpRequest request;
    request.setUrl(address);
    request.setRequestType(engine::HttpRequest::Type::POST);
    request.setRequestData(body);
    request.setResponseCallback([](const engine::HttpResponse&) {});
    engine::HttpClient::getInstance()->send(request);
}

const std::string& DcUtil::getBaseAddress() { return values().baseAddress; }

void DcUtil::setBaseAddress(const std::string& address) {
    values().baseAddress = address.empty() ? std::string(LANTERNFALL_STATS_BASE_URL) : address;
}

void DcUtil::reset() { values() = Values(); }
