// Calls to static methods of the host application (on a device: Java through JNI). Headless and
// on the desktop a registry stands in: a host or a test registers a handler per (class, method).
// A call to an unregistered method is "not found": it is skipped (logged once per method) and a
// query answers false or "".
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using HostArg = std::variant<std::string, int, bool>;
using HostArgs = std::vector<HostArg>;
// What a handler answers; a void method returns an empty string, which callers ignore.
using HostValue = std::variant<std::monostate, bool, std::string>;
using HostHandler = std::function<HostValue(const HostArgs&)>;

class HostCalls {
public:
    static HostCalls* getInstance();
    static void destroyInstance(); // test hook

    // signature is the JNI-style descriptor ("(Ljava/lang/String;I)Z"); the registry keys on
    // (className, methodName) and keeps the signature only for checking and logging.
    void registerMethod(const std::string& className, const std::string& methodName, HostHandler handler);
    void unregisterMethod(const std::string& className, const std::string& methodName);
    void clear();

    bool hasMethod(const std::string& className, const std::string& methodName) const;
    void callVoid(const std::string& className, const std::string& methodName, const std::string& signature,
                  const HostArgs& args = {});
    bool callBool(const std::string& className, const std::string& methodName, const std::string& signature,
                  const HostArgs& args = {});
    std::string callString(const std::string& className, const std::string& methodName,
                           const std::string& signature, const HostArgs& args = {});

    // Every call made, in order, as "Class.method(arg,arg)": tests read what the game asked for.
    const std::vector<std::string>& callLog() const { return _callLog; }
    void clearCallLog() { _callLog.clear(); }

private:
    HostCalls() = default;
    HostValue dispatch(const std::string& className, const std::string& methodName, const HostArgs& args);
    struct Entry {
        std::string className, methodName;
        HostHandler handler;
    };
    std::vector<Entry> _methods;
    std::vector<std::string> _callLog;
    std::vector<std::string> _reportedMissing;
};

} // namespace engine
