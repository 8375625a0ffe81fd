// A first-in first-out queue on one ring of storage that is kept when entries leave, so a car taking and giving
// back points every step allocates only when its queue grows past the longest it has been.
#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

// The live entries are the `count` slots from `head` on, wrapping past the end of the ring, with
// index 0 the oldest. In a ring of 4 with head 3 and count 2, entry 1 sits in slot (3 + 1) % 4 =
// 0. Access and pop_front do not test for emptiness, so they need at least one entry.
template <class T>
class TSRingQueue {
public:
    // Stores an index counted from the front, not a slot, so it still fits after the ring grows;
    // after a pop_front it refers to the entry behind the one it had.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const_iterator(const TSRingQueue* owner, std::size_t index) : queue(owner), position(index) {}
        reference operator*() const { return (*queue)[position]; }
        pointer operator->() const { return &(*queue)[position]; }
        const_iterator& operator++()
        {
            ++position;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++position;
            return before;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;

    private:
        const TSRingQueue* queue = nullptr;
        std::size_t position = 0;
    };

    // At least one slot, because an empty ring would make the modulo divide by zero and doubling
    // would leave it empty.
    explicit TSRingQueue(std::size_t capacity = 16) : ring(capacity ? capacity : 1) {}

    bool empty() const { return count == 0; }
    std::size_t size() const { return count; }
    const T& operator[](std::size_t index) const { return ring[(head + index) % ring.size()]; }
    const T& front() const { return ring[head]; }
    const T& back() const { return (*this)[count - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count}; }

    void push_back(const T& value)
    {
        if (count == ring.size()) Grow();
        ring[(head + count) % ring.size()] = value;
        ++count;
    }
    void pop_front()
    {
        head = (head + 1) % ring.size();
        --count;
    }
    void clear()
    {
        head = 0;
        count = 0;
    }

private:
    void Grow()
    {
        std::vector<T> larger(ring.size() * 2);
        // Copying in queue order unwraps the entries, which is why head can restart at 0.
        for (std::size_t i = 0; i < count; ++i) larger[i] = (*this)[i];
        ring = std::move(larger);
        head = 0;
    }

    std::vector<T> ring;
    std::size_t head = 0;
    std::size_t count = 0;
};
