/*
 * Creates and tears down the process-wide singletons, with the destructor repeating the teardown
 * at exit.
 */
#include "core/app/class_utils.h"

#include "core/popups/waitting_layer.h"
#include "core/support/app_utils.h"
#include "core/support/gobal_data_manager.h"
#include "engine/scene/director.h"

CClassUtils::~CClassUtils() {
    ClearClassPool();
}

void CClassUtils::Init() {
    CGobalDataManager::GetInstance()->init();
}

void CClassUtils::ClearClassPool() {
    CGobalDataManager::Destroy();
    CAppUtils::Destroy();
    // Both checks matter at exit, when the director may already be gone.
    if (CWaittingLayer::HasInstance() && engine::Director::exists()) CWaittingLayer::ReleaseInstance();
}
