package mahjong.client;

import java.util.ArrayList;
import java.util.List;

/** The host's utility class: three statics the client calls, three natives it offers. */
public class JniBridge {
    public static final List<String> calls = new ArrayList<>();

    public static void ShowTipDialog(String title, String text) { calls.add("ShowTipDialog " + title + " " + text); }
    public static void ShowToast(String text) { calls.add("ShowToast " + text); }
    public static void ExitApp() { calls.add("ExitApp"); }

    public static native void setPackageName(String name);
    public static native void setVersionCode(int code);
    public static native void setVersionName(String name);
}
