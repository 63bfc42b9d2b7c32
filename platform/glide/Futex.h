#pragma once
// Sleeping on a 32-bit word until another thread changes it and wakes its sleepers:
// straight to the kernel, without the yields of a library wait that cost a time slice
// on a loaded machine.

#include <atomic>
#include <cstdint>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace glide
{

// Returns at once when a_Word no longer holds a_Seen, else when woken (or spuriously).
inline void FutexWait(std::atomic<uint32_t>& a_Word, uint32_t a_Seen)
{
    syscall(SYS_futex, reinterpret_cast<uint32_t*>(&a_Word), FUTEX_WAIT_PRIVATE, a_Seen, nullptr, nullptr, 0);
}

// Wakes up to a_Count threads sleeping on a_Word.
inline void FutexWake(std::atomic<uint32_t>& a_Word, int a_Count)
{
    syscall(SYS_futex, reinterpret_cast<uint32_t*>(&a_Word), FUTEX_WAKE_PRIVATE, a_Count, nullptr, nullptr,
            0);
}

} // namespace glide
