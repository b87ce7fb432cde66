package mahjong.client;

/** A host activity that offers none of the client's methods: every call must answer neutrally. */
public class MahjongActivity {
    private static final MahjongActivity INSTANCE = new MahjongActivity();

    public static Object GetActivity() { return INSTANCE; }
}
