// JniHost: answers the game's host calls (engine::HostCalls) by calling the static methods of
// "com/android/client/Hearth" through JNI, with the signatures of HostMethods. A method the
// class does not have is skipped (logged once); a query then answers false or "". A Java
// exception thrown by a method is cleared and logged, and the call answers as if skipped.
//
// Host calls come from the engine's main thread; it is attached to the JVM (as a daemon) on
// its first call and stays attached. Each call runs in its own local-reference frame.
#pragma once

#include <jni.h>

namespace JniHost {

// Remembers the JVM and looks the host class up (JNI_OnLoad does this, with the class loader of
// the code that loaded the library, so the class is found even from threads Java did not start).
void bind(JavaVM* vm, JNIEnv* env);
// Registers a JNI caller in engine::HostCalls for every method of the table. JNI_OnLoad does it
// once; a host or a test that reset the host calls does it again.
void installHostMethods();
bool isBound();

} // namespace JniHost
