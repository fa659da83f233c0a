/*
 * Keeps given-back memory in free lists, one for each rounded size, and serves later requests from
 * them before asking operator new. Take and Give both find the list through IndexOf, so a block
 * has to come back with the size it was taken with, or it joins the wrong list. Stock and Unstock
 * fill and drain these same lists, and one mutex guards them.
 */
#include "platform/scene/Recycled.h"

#include <array>
#include <mutex>
#include <utility>

namespace Platform {
namespace {

/// Sizes up to SmallSizes grains are rounded up to whole grains, larger ones to powers of two up to LargestSize; each
/// rounded size has its own list.
constexpr size_t Grain = 32;
constexpr size_t SmallSizes = 64;

// Index 0 is 32 bytes and index 63 is 2048. From there each index doubles the size: 64 is 4096 and
// 68 is 65536.
constexpr size_t RoundedSize(size_t index) {
    return index < SmallSizes ? (index + 1) * Grain : SmallSizes * Grain << (index - SmallSizes + 1);
}

#ifdef VKZ_RECYCLE_NOTHING
constexpr size_t Sizes = 0;
#else
constexpr size_t LargestSize = 64 * 1024;
// Counts up until the last list holds LargestSize: 64 small sizes and 5 powers of two make 69.
constexpr size_t Sizes = [] {
    size_t index = SmallSizes;
    while (RoundedSize(index - 1) < LargestSize)
        ++index;
    return index;
}();
#endif

class Blocks {
public:
    void* Take(size_t size) {
        const size_t index = IndexOf(size);
        if (index >= Sizes)
            return ::operator new(size);
        {
            const std::lock_guard lock(m_mutex);
            if (FreeBlock* block = m_free[index]) {
                m_free[index] = block->Next;
                --m_freeCount[index];
                return block;
            }
        }
        // The whole rounded size is allocated, since the block may later serve a larger request of
        // the same list.
        return ::operator new(RoundedSize(index));
    }

    void Give(void* memory, size_t size) noexcept {
        if (!memory)
            return;
        const size_t index = IndexOf(size);
        if (index >= Sizes) {
            ::operator delete(memory);
            return;
        }
        // The link lives in the given-back memory itself, so keeping a block allocates nothing.
        auto* block = ::new (memory) FreeBlock{};
        const std::lock_guard lock(m_mutex);
        block->Next = m_free[index];
        m_free[index] = block;
        ++m_freeCount[index];
    }

    void Stock(size_t size, size_t count) {
        if (IndexOf(size) < Sizes)
            for (size_t i = 0; i < count; ++i)
                Give(::operator new(RoundedSize(IndexOf(size))), size);
    }

    void Unstock(size_t size, size_t count) noexcept {
        const size_t index = IndexOf(size);
        if (index >= Sizes)
            return;
        const std::lock_guard lock(m_mutex);
        for (; count > 0 && m_free[index]; --count) {
            FreeBlock* block = std::exchange(m_free[index], m_free[index]->Next);
            --m_freeCount[index];
            ::operator delete(block);
        }
    }

private:
    struct FreeBlock {
        FreeBlock* Next = nullptr;
    };

    // Sizes 0 to 32 give index 0, 33 gives 1 and 3000 gives 64, a block of 4096. Above LargestSize
    // the result is at least Sizes, which callers take as the sign to bypass the lists.
    static size_t IndexOf(size_t size) {
        if (size <= SmallSizes * Grain)
            return size == 0 ? 0 : (size - 1) / Grain;
        size_t index = SmallSizes;
        while (RoundedSize(index) < size)
            ++index;
        return index;
    }

    std::mutex m_mutex;
    std::array<FreeBlock*, Sizes> m_free{};
    std::array<size_t, Sizes> m_freeCount{};
};

/// Never destroyed, so that what lives on to the end of the program can still give its memory back.
Blocks& TheBlocks() {
    static Blocks* const blocks = new Blocks;
    return *blocks;
}

} // namespace

void* Recycled::Take(size_t size) {
    return TheBlocks().Take(size);
}

void Recycled::Give(void* memory, size_t size) noexcept {
    TheBlocks().Give(memory, size);
}

void Recycled::Stock(size_t size, size_t count) {
    TheBlocks().Stock(size, count);
}

void Recycled::Unstock(size_t size, size_t count) noexcept {
    TheBlocks().Unstock(size, count);
}

} // namespace Platform
