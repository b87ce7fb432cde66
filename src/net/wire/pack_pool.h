/// Where received messages wait for the main thread, and the free packets they are made in. Packets are about
/// 8 KB each, so they are recycled rather than freed: a steady stream allocates nothing once the pool has filled.
/// Any number of network threads take from the pool and push to the queue; the locks keep each ring to one
/// producer and one consumer at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "net/wire/cycle_queue.h"
#include "net/wire/pack.h"

namespace Net {

class CPackPool {
public:
    static constexpr std::uint32_t kCapacity = 1000;

    CPackPool() = default;
    CPackPool(const CPackPool&) = delete;
    CPackPool& operator=(const CPackPool&) = delete;
    ~CPackPool();

    /// A cleared packet: a recycled one when the pool has any, else a new one.
    std::unique_ptr<Pack> BuyPack();
    /// Keeps the packet for reuse; frees it when the pool is full.
    void RecyclePack(std::unique_ptr<Pack> pack);
    std::uint32_t Size() const { return m_free.Size(); }

private:
    // The ring holds the pool's packets; they are owned here and deleted by the destructor.
    CCycleQueue<Pack*, kCapacity> m_free;
    std::mutex m_takeLock;
    std::mutex m_returnLock;
};

class CRecvQueue {
public:
    static constexpr std::uint32_t kCapacity = 1000;

    CRecvQueue() = default;
    CRecvQueue(const CRecvQueue&) = delete;
    CRecvQueue& operator=(const CRecvQueue&) = delete;
    ~CRecvQueue();

    /// Queues a message with the number of the connection that delivered it (0: none); when the queue is full the
    /// message is lost and its packet goes back to the pool.
    bool Push(std::unique_ptr<Pack> pack, CPackPool& pool, std::uint64_t connection = 0);
    /// The oldest message, or null when none waits; `connection`, when given, receives its connection number.
    std::unique_ptr<Pack> Take(std::uint64_t* connection = nullptr);
    bool Empty() const;

private:
    struct Waiting {
        Pack* pack = nullptr;
        std::uint64_t connection = 0;
    };
    CCycleQueue<Waiting, kCapacity> m_waiting;
    mutable std::mutex m_lock;
};

/// Fills a cleared packet with a decoded message: its first 18 bytes as the header, the rest as the payload.
/// False, and nothing filled, for a message shorter than the header.
bool FillPack(Pack& pack, const std::uint8_t* message, std::uint32_t length);

}  // namespace Net
