package mahjong.client;

import java.util.ArrayList;
import java.util.List;

/** A host activity with every method that the client looks up, recording each call. */
public class MahjongActivity {
    public static final List<String> calls = new ArrayList<>();
    public static final String LAUNCH_PARAMS = "mj://玩家:0cc175b9@login?arg1=😀&arg2=b&arg3=3&arg4=4";
    private static final MahjongActivity INSTANCE = new MahjongActivity();

    public static Object GetActivity() { return INSTANCE; }

    public int getVersionCode() { calls.add("getVersionCode"); return 317; }
    public String GetLaunchParams() { return LAUNCH_PARAMS; }
    public String doNewVersionUpdate() { calls.add("doNewVersionUpdate"); return "ignored"; }
    public int downLoadGame(String a, String b) { calls.add("downLoadGame " + a + " " + b); return 7; }
    public boolean checkApkExist(String name) { return name.equals("installed.game"); }
    public boolean LaunchGameInstance(String name, String params) {
        calls.add("LaunchGameInstance " + name + " " + params);
        return name.equals("installed.game");
    }
    public static void OpenUrl(String url) { calls.add("OpenUrl " + url); }
    public static void CallPhone(String number) { calls.add("CallPhone " + number); }
    public static String GetPhoneModel() { return "华为 喆玥"; }
    public void shareToWeChat(int type, String a, String b, String c) {
        calls.add("shareToWeChat " + type + " " + a + " " + b + " " + c);
    }
    public boolean isWeChatInstalled() { return true; }
    public boolean isTimeLineSupported() { return false; }
    public String GetUUID() { return "uuid-1"; }
    public String getVersion() { throw new IllegalStateException("a host method that fails"); }
    public static boolean androidIsConnectToNetWork() { return true; }
    public static String utf8ToGBK(String text) { calls.add("utf8ToGBK"); return text; }
}
