/*
 * Constructs the one message-box table at the first GetInst call.
 */
#include "core/texts/game_msg_box_string.h"

CGameMsgBoxString& CGameMsgBoxString::GetInst() {
    static CGameMsgBoxString table;
    return table;
}
