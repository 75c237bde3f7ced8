package lanternfall.jvmtest;

/** The test's hold on the game inside liblanternfall.so: a headless engine stepped from Java. */
final class JvmDriver {
    private JvmDriver() {}

    /** A headless engine on the calling thread (the engine thread), the bridge attached. */
    static native void start();
    static native void step(int frames);
    /** Every answer the game's callbacks received since the last call, in delivery order. */
    static native String[] takeDelivered();
    /** Calls each method of the host table once; returns what the queries answered. */
    static native String callEveryHostMethod();
    /** A rewarded video behind the loading form, as the game's free-video buttons ask for it. */
    static native void showRewardVideo(String tag, int rewardId);
    /** A purchase with a one-shot listener for its id. */
    static native void pay(int payId);
    static native void stop();
}
