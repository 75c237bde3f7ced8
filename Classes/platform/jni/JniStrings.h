// Java strings across the boundary. Java hands UTF-16; the game keeps UTF-8. The JNI "UTF"
// functions use Java's modified UTF-8 (NUL as two bytes, supplementary characters as surrogate
// pairs) and must never be handed bytes that are not valid, so both directions go through UTF-16
// and HostText instead.
#pragma once

#include <jni.h>

#include <string>

namespace JniStrings {

// "" for a null reference; lone surrogates become U+FFFD; cut at HostText's bound.
std::string toUtf8(JNIEnv* env, jstring s);
// A new local reference (null when the JVM is out of memory).
jstring toJava(JNIEnv* env, const std::string& utf8);

} // namespace JniStrings
