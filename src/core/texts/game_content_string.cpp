/*
 * Constructs the one table at the first GetInst call.
 */
#include "core/texts/game_content_string.h"

CGameContentString& CGameContentString::GetInst() {
    static CGameContentString table;
    return table;
}
