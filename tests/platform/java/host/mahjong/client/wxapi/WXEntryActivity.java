package mahjong.client.wxapi;

/** Where the share result comes back to the client. */
public class WXEntryActivity {
    public native void onSharToWeChatResult(int flag, int value);
}
