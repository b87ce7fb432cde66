#include "hall/living/base_living.h"

#include "core/game_app.h"
#include "core/msg_register.h"
#include "hall/account/individual.h"
#include "protocol/msg_catalogue.h"

namespace {
using protocol::MsgId;
}

CBaseLiving* CBaseLiving::Instance() {
    static CBaseLiving instance;
    return &instance;
}

void CBaseLiving::ReqGetBaseLiving() {
    Pack pack(protocol::ToWire(MsgId::CG_GETBASELIVEING_REQ));
    CGameApp::Inst()->SendPackToGame(pack);
}

int CBaseLiving::ProcNetMessage(Pack& pack) {
    switch (static_cast<MsgId>(pack.MessageId())) {
        case MsgId::GC_GETBASELIVEING_ACK: ProcGetBaseLivingAck(pack); return 1;
        case MsgId::GC_GETBASELIVEING_CURRENCY_ACK: ProcGetBaseLivingCurrencyAck(pack); return 1;
        default: return 0;
    }
}

void CBaseLiving::ProcGetBaseLivingAck(Pack& pack) {
    Varnesk::GC_GETBASELIVEING_ACK offer;
    pack.buffer >> offer;
    recentData = offer;
    CMsgRegister::GetInst()->dispatchCustomEvent(EvtBaseLivingRlt, &offer);
}

void CBaseLiving::ProcGetBaseLivingCurrencyAck(Pack& pack) {
    Varnesk::GC_GETBASELIVEING_CURRENCY_ACK reply;
    pack.buffer >> reply;
    // The server's balance holds whatever the result: a refused claim still reports what the player has.
    CIndividual::Instance()->UpdateGameCurrency(reply.llGameCurrency);
    CMsgRegister::GetInst()->dispatchCustomEvent(EvtBaseLivingCurrencyRlt, &reply);
}
