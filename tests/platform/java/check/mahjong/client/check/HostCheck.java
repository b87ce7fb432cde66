package mahjong.client.check;

import java.nio.charset.Charset;
import java.util.Arrays;
import java.util.List;
import java.util.Objects;

/**
 * Loads the client library beside a Java host and checks the calls both ways. Usage: HostCheck full|bare
 * CLIENT_LIBRARY PROBE_LIBRARY. The probe library's natives call the client's bridge functions.
 */
public final class HostCheck {
    private static final Charset GBK = Charset.forName("GBK");
    private static int passed;
    private static int failed;

    // The client's bridge, through the probe.
    static native int versionCode();
    static native String launchParams();
    static native void checkUpdate();
    static native int downloadGame(String a, String b);
    static native boolean gameExist(String name);
    static native int launchApp(String name, String params);
    static native void openUrl(String url);
    static native void callPhone(String number);
    static native byte[] phoneModel();
    static native void share(int type, String a, String b, String c);
    static native boolean weChatInstalled();
    static native boolean timeLineSupported();
    static native String uuid();
    static native String version();
    static native boolean networkConnected();
    static native void showTipDialog(String title, String text);
    static native void showToast(String text);
    static native void exitApp();
    static native byte[] toMultiByte(String text);
    static native String appInfo();
    static native void listenForShares();
    static native String deliverShareResults();
    static native int versionCodeFromNativeThread();
    static native int versionCodeFromAttachedWorker();

    private static void check(String name, Object actual, Object expected) {
        boolean same = actual instanceof byte[] && expected instanceof byte[]
                ? Arrays.equals((byte[]) actual, (byte[]) expected)
                : Objects.equals(actual, expected);
        if (same) {
            passed++;
            System.out.println("ok " + name);
        } else {
            failed++;
            System.out.println("FAILED " + name + ": got " + show(actual) + ", expected " + show(expected));
        }
    }

    private static String show(Object value) {
        return value instanceof byte[] ? Arrays.toString((byte[]) value) : String.valueOf(value);
    }

    private static void full() throws Exception {
        List<String> calls = mahjong.client.MahjongActivity.calls;
        check("version code", versionCode(), 317);
        check("launch parameters keep Chinese and characters beyond the BMP", launchParams(),
              mahjong.client.MahjongActivity.LAUNCH_PARAMS);
        checkUpdate();
        check("download game", downloadGame("包.apk", "名字"), 7);
        check("installed game", gameExist("installed.game"), true);
        check("missing game", gameExist("other.game"), false);
        check("launch that the host reports as started", launchApp("installed.game", "mj://login"), 0);
        check("launch that the host refuses", launchApp("other.game", "mj://login"), -1);
        openUrl("https://例子.cn/?a=1&b=2");
        callPhone("4000000000");
        share(1, "标题", "正文😀", "链接");
        check("calls reached the activity in order", calls,
              List.of("getVersionCode", "doNewVersionUpdate", "downLoadGame 包.apk 名字",
                      "LaunchGameInstance installed.game mj://login", "LaunchGameInstance other.game mj://login",
                      "OpenUrl https://例子.cn/?a=1&b=2", "CallPhone 4000000000", "shareToWeChat 1 标题 正文😀 链接"));
        check("phone model in GBK", phoneModel(), "华为 喆玥".getBytes(GBK));
        check("WeChat installed", weChatInstalled(), true);
        check("time line", timeLineSupported(), false);
        check("uuid", uuid(), "uuid-1");
        check("a method that throws answers neutrally", version(), null);
        check("network", networkConnected(), true);
        showTipDialog("提示", "内容");
        showToast("好");
        exitApp();
        check("utility calls", mahjong.client.JniBridge.calls,
              List.of("ShowTipDialog 提示 内容", "ShowToast 好", "ExitApp"));
        check("outgoing text in GBK", toMultiByte("喆玥 abc"), "喆玥 abc".getBytes(GBK));
        check("empty text converts to nothing", toMultiByte(""), new byte[0]);
        check("the host's converter is only looked up", calls.contains("utf8ToGBK"), false);
        check("a native thread is attached for its call", versionCodeFromNativeThread(), 317);
        check("a worker stays attached across calls", versionCodeFromAttachedWorker(), 2 * 317);

        mahjong.client.JniBridge.setPackageName("mahjong.client");
        mahjong.client.JniBridge.setVersionCode(317);
        mahjong.client.JniBridge.setVersionName("1.0 测试版");
        check("app info from the host", appInfo(), "mahjong.client|317|1.0 测试版");

        listenForShares();
        Thread wechat = new Thread(() -> {
            new mahjong.client.wxapi.WXEntryActivity().onSharToWeChatResult(1, 5);
            new mahjong.client.wxapi.WXEntryActivity().onSharToWeChatResult(0, -1);
        });
        wechat.start();
        wechat.join();
        check("share results reach the game on its own thread", deliverShareResults(),
              "true 5 delivering-thread;false -1 delivering-thread;");
    }

    private static void bare() {
        check("version code", versionCode(), 0);
        check("launch parameters", launchParams(), null);
        checkUpdate();
        check("download game", downloadGame("a", "b"), 0);
        check("game exists", gameExist("installed.game"), false);
        check("launch", launchApp("installed.game", "mj://login"), -1);
        openUrl("https://example.org");
        callPhone("1");
        check("phone model", phoneModel(), new byte[0]);
        share(1, "a", "b", "c");
        check("WeChat installed", weChatInstalled(), false);
        check("time line", timeLineSupported(), false);
        check("uuid", uuid(), null);
        check("version", version(), null);
        check("network", networkConnected(), false);
        showTipDialog("a", "b");
        showToast("a");
        exitApp();
        check("outgoing text without the host's converter", toMultiByte("喆玥"), new byte[0]);
        check("a native thread is attached for its call", versionCodeFromNativeThread(), 0);
    }

    public static void main(String[] args) throws Exception {
        System.load(args[1]);
        System.load(args[2]);
        if (args[0].equals("full")) {
            full();
        } else {
            bare();
        }
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
