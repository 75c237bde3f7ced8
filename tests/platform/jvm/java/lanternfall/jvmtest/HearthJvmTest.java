package lanternfall.jvmtest;

import com.android.client.Hearth;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * The host bridge over a real JVM. Loads liblanternfall.so (and the driver beside it), drives the
 * game headless from this thread, and checks: every host method is called with the right name
 * and signature (missing ones skipped, queries answering false or ""), answers sent from many
 * Java threads at once all reach the game's callbacks on the engine thread, in each thread's
 * order, and the video and purchase flows complete end to end.
 *
 * Usage: HearthJvmTest path/to/liblanternfall.so path/to/liblanternfall_jvmdriver.so
 */
public final class HearthJvmTest {
    private static final List<String> failures = new ArrayList<>();

    private static void check(boolean ok, String what) {
        if (!ok) failures.add(what);
    }

    private static void checkEquals(Object expected, Object actual, String what) {
        if (!expected.equals(actual)) failures.add(what + "\n  expected: " + expected + "\n  actual:   " + actual);
    }

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        System.load(args[1]);
        Hearth.engineThread = Thread.currentThread();
        JvmDriver.start();

        hostMethods();
        answersFromManyThreads();
        videoAndPurchase();

        JvmDriver.stop();
        if (!failures.isEmpty()) {
            for (String f : failures) System.err.println("FAILED: " + f);
            System.exit(1);
        }
        System.out.println("HearthJvmTest: all checks passed");
        System.exit(0);
    }

    private static void hostMethods() {
        Hearth.script("hasFull", "true");
        Hearth.script("hasRewardAd", "throw"); // a host method that throws answers as skipped
        Hearth.script("hasNative", "false");
        Hearth.script("showNativeBanner", "true");
        Hearth.script("getConfig:11", "U\uD800x"); // a lone surrogate from the host
        String answers = JvmDriver.callEveryHostMethod();
        checkEquals("hasFull=true hasRewardAd=false hasNative=false showNativeBanner=true getConfig(11)=U\uFFFDx "
                        + "getConfig(2)= hasNotch=false",
                answers, "query answers");
        checkEquals(Arrays.asList("showFullAd(passlevel)", "hasFull(passlevel)", "hasRewardAd(freevideo)",
                        "showRewardAd(freevideo,-1)", "hasNative(native)",
                        "showNativeBanner(native,0,-20,720,300,config.json)", "closeNativeBanner(native)",
                        "showBanner(4)", "closeBanner()", "pay(3)", "getConfig(11)", "getConfig(2)",
                        "trackEvent(InterClick,default,default)", "clickUrl(https://example.org/p\u00e4ge)",
                        "onQuit()"),
                Hearth.takeCalls(), "host calls (closeDeliciousIconAd, rate and hasNotch()Z are not in this host)");
        Hearth.script("hasRewardAd", null);
    }

    private static void answersFromManyThreads() throws Exception {
        final int threads = 4;
        final int perThread = 250;
        final String huge = new String(new char[3 << 20]).replace('\0', 'h'); // past the game's bound
        List<Thread> senders = new ArrayList<>();
        for (int t = 0; t < threads; ++t) {
            final int id = t;
            senders.add(new Thread(() -> {
                for (int i = 0; i < perThread; ++i) {
                    Hearth.pr(id * 1000 + i, i % 3);
                    Hearth.aws(id, "t" + id + "-" + i);
                    if (i % 50 == 0) {
                        Hearth.lb(true, false, null, "\uDC00\uD83C\uDF81");
                        Hearth.pv();
                    }
                }
                if (id == 0) Hearth.ps(huge);
            }, "sender-" + t));
        }
        for (Thread s : senders) s.start();
        boolean running = true;
        int frames = 0;
        while (running && frames < 200000) {
            JvmDriver.step(1);
            ++frames;
            running = false;
            for (Thread s : senders) running |= s.isAlive();
        }
        for (Thread s : senders) s.join(10000);
        JvmDriver.step(2);

        Map<Integer, List<Integer>> payIds = new HashMap<>();
        Map<Integer, List<String>> tags = new HashMap<>();
        int offThread = 0, leaderBoard = 0, hugeLength = -1;
        for (String d : JvmDriver.takeDelivered()) {
            if (!d.endsWith(" main")) ++offThread;
            String[] f = d.split(" ");
            switch (f[0]) {
                case "pr": {
                    int payId = Integer.parseInt(f[2]);
                    payIds.computeIfAbsent(payId / 1000, k -> new ArrayList<>()).add(payId % 1000);
                    check(Integer.parseInt(f[1]) == (payId % 1000) % 3, "status travels with its id: " + d);
                    break;
                }
                case "aws":
                    tags.computeIfAbsent(Integer.parseInt(f[1]), k -> new ArrayList<>()).add(f[2]);
                    break;
                case "lb":
                    ++leaderBoard;
                    checkEquals("lb t f  \uFFFD\uD83C\uDF81 main", d, "null and lone surrogate strings");
                    break;
                case "ps":
                    hugeLength = Integer.parseInt(f[1]);
                    break;
                default:
                    failures.add("unexpected delivery " + d);
            }
        }
        check(offThread == 0, offThread + " callbacks ran off the engine thread");
        checkEquals(threads * (perThread / 50), leaderBoard, "leaderboard answers");
        checkEquals(1 << 20, hugeLength, "a huge string is cut at the bound");
        for (int t = 0; t < threads; ++t) {
            List<Integer> expectIds = new ArrayList<>();
            List<String> expectTags = new ArrayList<>();
            for (int i = 0; i < perThread; ++i) {
                expectIds.add(i);
                expectTags.add("t" + t + "-" + i);
            }
            checkEquals(expectIds, payIds.get(t), "purchase answers of thread " + t + ", in order");
            checkEquals(expectTags, tags.get(t), "ad answers of thread " + t + ", in order");
        }
    }

    private static void videoAndPurchase() throws Exception {
        Hearth.script("hasRewardAd", "true");
        Hearth.script("showRewardAd", "finish");
        Hearth.script("pay", "0");
        JvmDriver.showRewardVideo("freevideo", 7);
        JvmDriver.step(125); // the loading form's 2.0 s, then the video
        // The video's answer comes from a host thread of its own; it is in the queue before the
        // purchase is asked, or the two answers would race each other into it.
        Hearth.joinAnswers();
        JvmDriver.pay(5);
        Hearth.joinAnswers();
        JvmDriver.step(1);
        checkEquals(Arrays.asList("hasRewardAd(freevideo)", "showRewardAd(freevideo,7)", "pay(5)"),
                Hearth.takeCalls(), "video and purchase calls");
        checkEquals(Arrays.asList("rr true 7 main", "pr 0 5 main", "listener 5 true main"),
                Arrays.asList(JvmDriver.takeDelivered()), "video and purchase answers");
    }
}
