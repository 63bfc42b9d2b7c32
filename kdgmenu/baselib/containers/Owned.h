#pragma once
// The owner of one framework object whose destructor may raise (an assertion on what
// is still attached to it, a failing database call). Unlike std::unique_ptr, whose
// destructor ends the process on a raise, the free passes the failure on to the
// caller, so that the framework's exception path runs. While another failure unwinds,
// that one goes on and the free's own failure is dropped.

#include <exception>
#include <memory>
#include <utility>

template <class T> class TOwned
{
public:
    TOwned() = default;
    explicit TOwned(T* a_Object) : m_Object(a_Object) {}
    template <class U> TOwned(std::unique_ptr<U> a_Object) : m_Object(a_Object.release()) {}
    TOwned(TOwned&& a_Other) noexcept : m_Object(a_Other.release()) {}
    TOwned(const TOwned&) = delete;
    TOwned& operator=(const TOwned&) = delete;
    // The object held before is freed first.
    TOwned& operator=(TOwned&& a_Other)
    {
        reset(a_Other.release());
        return *this;
    }
    template <class U> TOwned& operator=(std::unique_ptr<U> a_Object)
    {
        reset(a_Object.release());
        return *this;
    }
    ~TOwned() noexcept(false) { reset(); }

    T* get() const { return m_Object; }
    T* operator->() const { return m_Object; }
    T& operator*() const { return *m_Object; }
    explicit operator bool() const { return m_Object != nullptr; }
    bool operator==(std::nullptr_t) const { return m_Object == nullptr; }

    // The holder lets go of the object; the caller owns it.
    T* release() { return std::exchange(m_Object, nullptr); }

    // The holder takes a_Object after it has let go of the old one, then frees the old
    // one: a raising destructor finds the holder consistent.
    void reset(T* a_Object = nullptr)
    {
        T* old = std::exchange(m_Object, a_Object);
        try
        {
            delete old;
        }
        catch (...)
        {
            if (std::uncaught_exceptions() == 0)
                throw;
        }
    }

private:
    T* m_Object = nullptr;
};
