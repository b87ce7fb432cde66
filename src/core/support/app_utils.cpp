/*
 * A lazily made singleton whose network query is a constant; after Destroy, GetInstance makes a
 * new one.
 */
#include "core/support/app_utils.h"

std::unique_ptr<CAppUtils> CAppUtils::s_pCAppUtils;

CAppUtils* CAppUtils::GetInstance() {
    if (!s_pCAppUtils) s_pCAppUtils = std::make_unique<CAppUtils>();
    return s_pCAppUtils.get();
}

void CAppUtils::Destroy() {
    s_pCAppUtils.reset();
}

bool CAppUtils::IsNetWorking() const {
    return false;
}
