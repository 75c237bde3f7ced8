#include "JniStrings.h"

#include "platform/HostText.h"

namespace JniStrings {

std::string toUtf8(JNIEnv* env, jstring s) {
    if (!env || !s) return std::string();
    jsize length = env->GetStringLength(s);
    if (length <= 0) return std::string();
    // Never copy more units than could fit the bound: each unit is at least one byte of UTF-8.
    const jsize units = length > jsize(HostText::kMaxHostTextBytes) ? jsize(HostText::kMaxHostTextBytes) : length;
    std::u16string buffer(size_t(units), u'\0');
    env->GetStringRegion(s, 0, units, reinterpret_cast<jchar*>(&buffer[0]));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return std::string();
    }
    return HostText::fromUtf16(buffer.data(), buffer.size());
}

jstring toJava(JNIEnv* env, const std::string& utf8) {
    std::u16string units = HostText::toUtf16(utf8);
    jstring s = env->NewString(reinterpret_cast<const jchar*>(units.data()), jsize(units.size()));
    if (!s && env->ExceptionCheck()) env->ExceptionClear();
    return s;
}

} // namespace JniStrings
