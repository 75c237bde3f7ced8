// NativeEntries: the host's answers, callable from any thread. Each entry takes arguments the
// caller has already copied (the JNI layer turns Java strings into UTF-8 before it calls here),
// makes its own copy, queues the work to the engine's main thread through the scheduler's
// run-on-main-thread queue and returns at once; the work then runs in the next frame, in the
// order the entries were called, and hands the answer to QuillSDK.
//
// The queue is the scheduler the main thread attached. Before attach() (or after detach()) there
// is no engine to run anything: an entry is dropped with a log line. attach and detach are main
// thread calls; detach waits for an entry that is queueing at that moment.
#pragma once

#include <string>

namespace engine {
class Scheduler;
}

namespace NativeEntries {

void attach(engine::Scheduler* scheduler);
// The director's scheduler (creates the director when there is none).
void attachToDirector();
void detach();
bool isAttached();

// Strings may hold any bytes: they are made well-formed UTF-8 (and cut at HostText's bound)
// before the work is queued.
void pr(int payId, int status);
void pv();
void rr(bool finished, int rewardId);
void aws(int kind, const std::string& tag);
void awc(int kind, const std::string& tag);
void awd(int kind, const std::string& tag);
void lar(const std::string& tag, bool loaded);
void sns(int a, bool b, int c);
void lb(bool a, bool b, const std::string& c, const std::string& d);
void sr(int a, bool b, const std::string& c);
void url(int a, bool b, const std::string& c);
void pe(const std::string& text);
void ps(const std::string& text);

} // namespace NativeEntries
