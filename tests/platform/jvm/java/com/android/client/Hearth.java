package com.android.client;

import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/**
 * The host class as the JVM test provides it: every static method the game calls records the
 * call (with whether it came on the engine thread) and answers from a script. Some methods are
 * left out on purpose, or declared with another signature, so the test can see that the game
 * skips a method the host does not have: closeDeliciousIconAd and rate are missing, hasNotch
 * answers an int instead of a boolean.
 *
 * Answers that the real host sends later (a purchase result, a watched video) are sent from a
 * thread of the host's own, as a billing or advertising library would.
 */
public final class Hearth {
    private Hearth() {}

    /** The thread the game runs on; calls from any other thread are recorded as such. */
    public static volatile Thread engineThread;

    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> script = new ConcurrentHashMap<>();
    private static final List<Thread> answering = new ArrayList<>();

    /** Scripts the answer of a method ("hasFull" -> "true", "getConfig:11" -> "U", "pay" -> "0"). */
    public static void script(String key, String value) {
        if (value == null) script.remove(key); else script.put(key, value);
    }

    public static synchronized List<String> takeCalls() {
        List<String> out = new ArrayList<>(calls);
        calls.clear();
        return out;
    }

    /** Waits for the host threads that are sending answers. */
    public static void joinAnswers() throws InterruptedException {
        List<Thread> threads;
        synchronized (Hearth.class) {
            threads = new ArrayList<>(answering);
            answering.clear();
        }
        for (Thread t : threads) t.join(10000);
    }

    private static synchronized void record(String call) {
        calls.add(Thread.currentThread() == engineThread ? call : call + " OFF-THREAD");
    }

    private static boolean answer(String key) {
        String value = script.get(key);
        if ("throw".equals(value)) throw new IllegalStateException("scripted failure of " + key);
        return "true".equals(value);
    }

    private static synchronized void later(Runnable r) {
        Thread t = new Thread(r, "host-answer");
        answering.add(t);
        t.start();
    }

    public static void showFullAd(String tag) { record("showFullAd(" + tag + ")"); }
    public static boolean hasFull(String tag) { record("hasFull(" + tag + ")"); return answer("hasFull"); }
    public static boolean hasRewardAd(String tag) { record("hasRewardAd(" + tag + ")"); return answer("hasRewardAd"); }

    public static void showRewardAd(String tag, int rewardId) {
        record("showRewardAd(" + tag + "," + rewardId + ")");
        if ("finish".equals(script.get("showRewardAd"))) later(() -> rr(true, rewardId));
    }

    public static boolean hasNative(String tag) { record("hasNative(" + tag + ")"); return answer("hasNative"); }

    public static boolean showNativeBanner(String tag, int x, int y, int width, int height, String layout) {
        record("showNativeBanner(" + tag + "," + x + "," + y + "," + width + "," + height + "," + layout + ")");
        return answer("showNativeBanner");
    }

    public static void closeNativeBanner(String tag) { record("closeNativeBanner(" + tag + ")"); }
    public static void showBanner(int position) { record("showBanner(" + position + ")"); }
    public static void closeBanner() { record("closeBanner()"); }

    public static void pay(int payId) {
        record("pay(" + payId + ")");
        String status = script.get("pay");
        if (status != null) later(() -> pr(payId, Integer.parseInt(status)));
    }

    public static String getConfig(int key) {
        record("getConfig(" + key + ")");
        return script.get("getConfig:" + key); // null when unscripted, as an unavailable value
    }

    public static void trackEvent(String name, String params) { record("trackEvent(" + name + "," + params + ")"); }
    public static void clickUrl(String address) { record("clickUrl(" + address + ")"); }
    public static int hasNotch() { record("hasNotch() with the wrong signature"); return 1; }
    public static void onQuit() { record("onQuit()"); }

    public static native void pr(int payId, int status);
    public static native void pv();
    public static native void rr(boolean finished, int rewardId);
    public static native void aws(int kind, String tag);
    public static native void awc(int kind, String tag);
    public static native void awd(int kind, String tag);
    public static native void lar(String tag, boolean loaded);
    public static native void sns(int a, boolean b, int c);
    public static native void lb(boolean a, boolean b, String c, String d);
    public static native void sr(int a, boolean b, String c);
    public static native void url(int a, boolean b, String c);
    public static native void pe(String text);
    public static native void ps(String text);
}
