/*
 * Keeps memory blocks in a map from handle to block, the handle being the block object's own
 * address. GlobalAlloc enters a block, GlobalLock and GlobalUnlock count its locks, and GlobalFree
 * removes it whatever its count. The bytes stay in place while the block lives, so locking merely
 * counts and hands out their address.
 */
#include "win32/GlobalMemory.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace
{
// Blocks above this size are refused.
constexpr size_t LARGEST_BLOCK = size_t{1} << 30;

struct Block
{
    std::vector<BYTE> Bytes;
    int Locks = 0;
};

// The unique_ptr keeps a block at one address when the map rehashes, which the handles rely on.
std::unordered_map<HGLOBAL, std::unique_ptr<Block>>& Blocks()
{
    static std::unordered_map<HGLOBAL, std::unique_ptr<Block>> MODULE_Blocks;
    return MODULE_Blocks;
}

Block* Find(HGLOBAL a_Block)
{
    const auto found = Blocks().find(a_Block);
    return found == Blocks().end() ? nullptr : found->second.get();
}
} // namespace

HGLOBAL GlobalAlloc(UINT, size_t a_Bytes)
{
    if (a_Bytes > LARGEST_BLOCK)
        return nullptr;
    auto block = std::make_unique<Block>();
    // Every block is zeroed, so GMEM_ZEROINIT needs nothing more.
    block->Bytes.assign(a_Bytes, 0);
    // Taken before the move below empties the pointer.
    const auto handle = static_cast<HGLOBAL>(block.get());
    Blocks().emplace(handle, std::move(block));
    return handle;
}

LPVOID GlobalLock(HGLOBAL a_Block)
{
    Block* block = Find(a_Block);
    if (block == nullptr)
        return nullptr;
    ++block->Locks;
    // A block of no bytes still gives an address that is not null.
    return block->Bytes.empty() ? static_cast<LPVOID>(block) : block->Bytes.data();
}

BOOL GlobalUnlock(HGLOBAL a_Block)
{
    Block* block = Find(a_Block);
    if (block == nullptr || block->Locks == 0)
        return FALSE;
    --block->Locks;
    // After two locks the first unlock gives TRUE and the second FALSE.
    return block->Locks > 0 ? TRUE : FALSE;
}

size_t GlobalSize(HGLOBAL a_Block)
{
    const Block* block = Find(a_Block);
    return block != nullptr ? block->Bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL a_Block)
{
    return Blocks().erase(a_Block) != 0 ? nullptr : a_Block;
}
