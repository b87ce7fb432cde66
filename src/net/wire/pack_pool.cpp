#include "net/wire/pack_pool.h"

#include <cstring>

namespace Net {

CPackPool::~CPackPool() {
    while (!m_free.Empty()) {
        delete m_free.Front();
        m_free.Pop();
    }
}

std::unique_ptr<Pack> CPackPool::BuyPack() {
    std::unique_lock lock(m_takeLock);
    if (m_free.Empty()) {
        lock.unlock();
        return std::make_unique<Pack>();
    }
    std::unique_ptr<Pack> pack(m_free.Front());
    m_free.Pop();
    lock.unlock();
    *pack = Pack();
    return pack;
}

void CPackPool::RecyclePack(std::unique_ptr<Pack> pack) {
    if (!pack) return;
    std::lock_guard lock(m_returnLock);
    if (m_free.Push(pack.get())) static_cast<void>(pack.release());  // the ring owns it now
}

CRecvQueue::~CRecvQueue() {
    while (!m_waiting.Empty()) {
        delete m_waiting.Front().pack;
        m_waiting.Pop();
    }
}

bool CRecvQueue::Push(std::unique_ptr<Pack> pack, CPackPool& pool, std::uint64_t connection) {
    if (!pack) return false;
    std::unique_lock lock(m_lock);
    if (m_waiting.Push({pack.get(), connection})) {
        static_cast<void>(pack.release());  // the queue owns it now
        return true;
    }
    lock.unlock();
    pool.RecyclePack(std::move(pack));
    return false;
}

std::unique_ptr<Pack> CRecvQueue::Take(std::uint64_t* connection) {
    std::lock_guard lock(m_lock);
    if (m_waiting.Empty()) return nullptr;
    const Waiting front = m_waiting.Front();
    m_waiting.Pop();
    if (connection) *connection = front.connection;
    return std::unique_ptr<Pack>(front.pack);
}

bool CRecvQueue::Empty() const {
    std::lock_guard lock(m_lock);
    return m_waiting.Empty();
}

bool FillPack(Pack& pack, const std::uint8_t* message, std::uint32_t length) {
    if (length < static_cast<std::uint32_t>(Pack::kHeaderSize)) return false;
    std::memcpy(pack.header, message, Pack::kHeaderSize);
    pack.buffer.AddToBuf(message + Pack::kHeaderSize, static_cast<int>(length) - Pack::kHeaderSize);
    return true;
}

}  // namespace Net
