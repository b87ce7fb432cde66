/// Fixed ring of N + 1 slots that holds at most N items, for one producer and one consumer; needs no lock under
/// that rule. Each side publishes its index with release and reads the other's with acquire, so an item is whole
/// before the consumer sees it and a slot is free before the producer reuses it.
#pragma once

#include <atomic>
#include <cstdint>

namespace Net {

template <class T, std::uint32_t N>
class CCycleQueue {
public:
    static constexpr std::uint32_t kSlots = N + 1;

    bool Push(const T& item) {
        const std::uint32_t tail = m_tail.load(std::memory_order_relaxed);
        const std::uint32_t next = (tail + 1) % kSlots;
        if (next == m_head.load(std::memory_order_acquire)) return false;
        m_slots[tail] = item;
        m_tail.store(next, std::memory_order_release);
        return true;
    }

    void Pop() {
        const std::uint32_t head = m_head.load(std::memory_order_relaxed);
        if (head == m_tail.load(std::memory_order_acquire)) return;
        m_head.store((head + 1) % kSlots, std::memory_order_release);
    }

    /// The oldest item, or a zero value when the ring is empty. Only the consumer calls it.
    const T& Front() const {
        const std::uint32_t head = m_head.load(std::memory_order_relaxed);
        if (head == m_tail.load(std::memory_order_acquire)) return m_empty;
        return m_slots[head];
    }

    /// The item at a distance from the oldest; only the consumer calls it, with index < Size().
    const T& At(std::uint32_t index) const {
        return m_slots[(m_head.load(std::memory_order_relaxed) + index) % kSlots];
    }

    bool Empty() const { return m_head.load(std::memory_order_acquire) == m_tail.load(std::memory_order_acquire); }
    bool Full() const {
        return (m_tail.load(std::memory_order_acquire) + 1) % kSlots == m_head.load(std::memory_order_acquire);
    }
    /// Items held; exact for the calling side, at most stale towards the other side's progress.
    std::uint32_t Size() const {
        const std::uint32_t head = m_head.load(std::memory_order_acquire);
        const std::uint32_t tail = m_tail.load(std::memory_order_acquire);
        return (tail + kSlots - head) % kSlots;
    }
    static constexpr std::uint32_t Capacity() { return N; }

private:
    T m_slots[kSlots]{};
    T m_empty{};
    std::atomic<std::uint32_t> m_head{0};
    std::atomic<std::uint32_t> m_tail{0};
};

}  // namespace Net
