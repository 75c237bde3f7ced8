// The host-call registry: handlers per (class, method) standing in for the host's static methods.
// Depends on: engine/base/Log.
//
// Threads: calls run synchronously on the caller's thread and nothing is locked. The game makes
// every host call from the main thread and hosts register their handlers there too, so a handler
// always runs on the main thread.
//
// As with the device bridge, a method is found by name and signature: a call whose arguments or
// return kind do not fit its descriptor is treated as "not found" (skipped, logged once).
#include "engine/HostCalls.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <memory>

namespace engine {

namespace {

std::unique_ptr<HostCalls>& instanceSlot() {
    static std::unique_ptr<HostCalls> slot;
    return slot;
}

enum class Kind { String, Int, Bool, Void, Bad };

// Reads one type at descriptor[pos]; only the types the bridge passes are understood.
Kind readType(const std::string& sig, size_t& pos) {
    if (pos >= sig.size())
        return Kind::Bad;
    char c = sig[pos++];
    if (c == 'I')
        return Kind::Int;
    if (c == 'Z')
        return Kind::Bool;
    if (c == 'V')
        return Kind::Void;
    if (c == 'L') {
        size_t end = sig.find(';', pos);
        if (end == std::string::npos)
            return Kind::Bad;
        std::string name = sig.substr(pos, end - pos);
        pos = end + 1;
        return name == "java/lang/String" ? Kind::String : Kind::Bad;
    }
    return Kind::Bad;
}

// True when args and the expected result kind fit the descriptor "(...)R".
bool fitsSignature(const std::string& sig, const HostArgs& args, Kind result) {
    if (sig.empty() || sig[0] != '(')
        return false;
    size_t pos = 1;
    size_t i = 0;
    while (pos < sig.size() && sig[pos] != ')') {
        Kind k = readType(sig, pos);
        if (k == Kind::Bad || k == Kind::Void || i >= args.size())
            return false;
        const HostArg& a = args[i++];
        if ((k == Kind::String && !std::holds_alternative<std::string>(a)) ||
            (k == Kind::Int && !std::holds_alternative<int>(a)) ||
            (k == Kind::Bool && !std::holds_alternative<bool>(a)))
            return false;
    }
    if (pos >= sig.size() || i != args.size())
        return false;
    ++pos;
    Kind r = readType(sig, pos);
    return r == result && pos == sig.size();
}

std::string describe(const std::string& className, const std::string& methodName, const HostArgs& args) {
    std::string s = className + "." + methodName + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i)
            s += ",";
        if (auto* str = std::get_if<std::string>(&args[i]))
            s += *str;
        else if (auto* n = std::get_if<int>(&args[i]))
            s += std::to_string(*n);
        else
            s += std::get<bool>(args[i]) ? "true" : "false";
    }
    return s + ")";
}

} // namespace

HostCalls* HostCalls::getInstance() {
    auto& slot = instanceSlot();
    if (!slot)
        slot.reset(new HostCalls());
    return slot.get();
}

void HostCalls::destroyInstance() {
    instanceSlot().reset();
}

void HostCalls::registerMethod(const std::string& className, const std::string& methodName,
                               HostHandler handler) {
    for (auto& e : _methods) {
        if (e.className == className && e.methodName == methodName) {
            e.handler = std::move(handler);
            return;
        }
    }
    _methods.push_back({className, methodName, std::move(handler)});
}

void HostCalls::unregisterMethod(const std::string& className, const std::string& methodName) {
    _methods.erase(std::remove_if(_methods.begin(), _methods.end(),
                                  [&](const Entry& e) {
                                      return e.className == className && e.methodName == methodName;
                                  }),
                   _methods.end());
}

void HostCalls::clear() {
    _methods.clear();
    _reportedMissing.clear();
}

bool HostCalls::hasMethod(const std::string& className, const std::string& methodName) const {
    for (const auto& e : _methods)
        if (e.className == className && e.methodName == methodName && e.handler)
            return true;
    return false;
}

// The handler is copied before the call: it may register or unregister methods while it runs.
HostValue HostCalls::dispatch(const std::string& className, const std::string& methodName,
                              const HostArgs& args) {
    HostHandler handler;
    for (const auto& e : _methods) {
        if (e.className == className && e.methodName == methodName) {
            handler = e.handler;
            break;
        }
    }
    if (handler)
        return handler(args);
    std::string id = className + "." + methodName;
    if (std::find(_reportedMissing.begin(), _reportedMissing.end(), id) == _reportedMissing.end()) {
        _reportedMissing.push_back(id);
        logAt(LogLevel::Warn, "HostCalls: %s not found, call skipped", id.c_str());
    }
    return std::monostate{};
}

namespace {
// Logged once per (method, signature) so a wrong descriptor in a per-frame call cannot flood the log.
bool refuseMismatch(std::vector<std::string>& reported, const std::string& className,
                    const std::string& methodName, const std::string& signature) {
    std::string id = className + "." + methodName + signature;
    if (std::find(reported.begin(), reported.end(), id) == reported.end()) {
        reported.push_back(id);
        logAt(LogLevel::Warn, "HostCalls: %s does not fit its arguments, call skipped", id.c_str());
    }
    return false;
}
} // namespace

void HostCalls::callVoid(const std::string& className, const std::string& methodName,
                         const std::string& signature, const HostArgs& args) {
    _callLog.push_back(describe(className, methodName, args));
    if (!fitsSignature(signature, args, Kind::Void)) {
        refuseMismatch(_reportedMissing, className, methodName, signature);
        return;
    }
    dispatch(className, methodName, args);
}

bool HostCalls::callBool(const std::string& className, const std::string& methodName,
                         const std::string& signature, const HostArgs& args) {
    _callLog.push_back(describe(className, methodName, args));
    if (!fitsSignature(signature, args, Kind::Bool))
        return refuseMismatch(_reportedMissing, className, methodName, signature);
    HostValue v = dispatch(className, methodName, args);
    const bool* b = std::get_if<bool>(&v);
    return b ? *b : false;
}

std::string HostCalls::callString(const std::string& className, const std::string& methodName,
                                  const std::string& signature, const HostArgs& args) {
    _callLog.push_back(describe(className, methodName, args));
    if (!fitsSignature(signature, args, Kind::String)) {
        refuseMismatch(_reportedMissing, className, methodName, signature);
        return "";
    }
    HostValue v = dispatch(className, methodName, args);
    const std::string* s = std::get_if<std::string>(&v);
    return s ? *s : std::string();
}

} // namespace engine
