/*
 * Creates the flags object on first request and owns it statically, so pointers obtained before a
 * Destroy must not be used after it.
 */
#include "core/support/gobal_data_manager.h"

std::unique_ptr<CGobalDataManager> CGobalDataManager::s_pCGobalDataManager;

CGobalDataManager* CGobalDataManager::GetInstance() {
    if (!s_pCGobalDataManager) s_pCGobalDataManager = std::make_unique<CGobalDataManager>();
    return s_pCGobalDataManager.get();
}

void CGobalDataManager::Destroy() {
    s_pCGobalDataManager.reset();
}

void CGobalDataManager::init() {
    IsAutoLogin = true;
    GameResLoaded = false;
}
