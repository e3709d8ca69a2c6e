/*
 * Sends a pooled copy back by itself: being handed out starts a timer of lifeTime, which ends in
 * the manager's ReturnObjectToQueue.
 */
#include "framework/Pool/PoolObject.h"

#include "framework/Pool/PoolManager.h"

namespace {
constexpr const char* kDone = "Done";
}

void PoolObject::OnAwake() { Done(lifeTime); }

void PoolObject::Done(float time) {
    CancelDone();
    Invoke(kDone, time, [this] { Done(); });
}

void PoolObject::Done() {
    if (PoolManager* manager = PoolManager::instance()) manager->ReturnObjectToQueue(&gameObject());
}

void PoolObject::CancelDone() { CancelInvoke(kDone); }
