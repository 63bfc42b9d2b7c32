#pragma once
// Things that the VM keeps in a 4-byte slot (string copies, array blocks) live in a
// table that owns them; the slot holds a 32-bit handle. Handle 0 is "none"; a
// handle that the table does not hold is never dereferenced.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

template <typename T> class CWSHandleTable
{
public:
    // The thing is made in its place from a_Thing.
    template <typename U> uint32_t Add(U&& a_Thing)
    {
        uint32_t handle;
        if (m_FreeHandles.empty())
        {
            m_Things.emplace_back(std::forward<U>(a_Thing));
            handle = static_cast<uint32_t>(m_Things.size());
        }
        else
        {
            handle = m_FreeHandles.back();
            m_FreeHandles.pop_back();
            m_Things[handle - 1].emplace(std::forward<U>(a_Thing));
        }
        ++m_Count;
        return handle;
    }

    // The thing, or null for 0 and for a handle that is not in use.
    T* Find(uint32_t a_Handle)
    {
        if (a_Handle == 0 || a_Handle > m_Things.size() || !m_Things[a_Handle - 1])
            return nullptr;
        return &*m_Things[a_Handle - 1];
    }

    const T* Find(uint32_t a_Handle) const { return const_cast<CWSHandleTable*>(this)->Find(a_Handle); }

    // Moves the thing out (a default thing for a handle not in use) and frees its handle.
    T Take(uint32_t a_Handle)
    {
        T* thing = Find(a_Handle);
        T taken = thing ? std::move(*thing) : T();
        Free(a_Handle);
        return taken;
    }

    // Frees the thing; handles not in use are ignored.
    void Free(uint32_t a_Handle)
    {
        if (!Find(a_Handle))
            return;
        m_Things[a_Handle - 1].reset();
        m_FreeHandles.push_back(a_Handle);
        --m_Count;
    }

    size_t GetCount() const { return m_Count; }

private:
    std::vector<std::optional<T>> m_Things;
    std::vector<uint32_t> m_FreeHandles;
    size_t m_Count = 0;
};
