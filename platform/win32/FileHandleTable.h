#pragma once
// Owner of the objects behind one kind of handle: a handle is the address of its
// object, and only handles in the table are accepted, so a stale or made-up
// handle is refused instead of being used.

#include "win32/Types.h"

#include <memory>
#include <unordered_map>

namespace win32
{
template <typename T> class FileHandleTable
{
public:
    HANDLE Add(std::unique_ptr<T> a_Object)
    {
        const HANDLE handle = a_Object.get();
        m_Objects.emplace(handle, std::move(a_Object));
        return handle;
    }

    T* Find(HANDLE a_Handle) const
    {
        const auto it = m_Objects.find(a_Handle);
        return it == m_Objects.end() ? nullptr : it->second.get();
    }

    bool Remove(HANDLE a_Handle) { return m_Objects.erase(a_Handle) != 0; }
    size_t Count() const { return m_Objects.size(); }
    void Clear() { m_Objects.clear(); }

private:
    std::unordered_map<HANDLE, std::unique_ptr<T>> m_Objects;
};
} // namespace win32
