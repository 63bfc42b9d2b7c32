#pragma once
// The component: an object with a name and an owner. The owner keeps a list of the
// components it owns and destroys them, last first, when it is destroyed; a component
// destroyed on its own leaves its owner's list. Owned components hear of every
// component inserted into or removed from their owner.

#include "vcl/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vcl
{
enum class TOperation
{
    opInsert,
    opRemove,
};

// Bits of ComponentState.
using TComponentState = uint32_t;
constexpr TComponentState csLoading = 1U << 0;
constexpr TComponentState csDesigning = 1U << 4;
constexpr TComponentState csDestroying = 1U << 3;

class TComponent : public TObject
{
public:
    // A null owner leaves the component to whoever created it.
    explicit TComponent(TComponent* a_Owner);
    ~TComponent() noexcept(false) override;

    TComponent* Owner() const { return m_Owner; }
    const std::string& Name() const { return m_Name; }
    virtual void SetName(const std::string& a_Name) { m_Name = a_Name; }
    TComponentState ComponentState() const { return m_State; }
    // A number for the program's own use.
    int Tag() const { return m_Tag; }
    void SetTag(int a_Value) { m_Tag = a_Value; }

    int ComponentCount() const { return static_cast<int>(m_Components.size()); }
    // Null outside 0 .. ComponentCount() - 1.
    TComponent* Components(int a_Index) const;
    // The first owned component of that name, without regard to ASCII letter case; null
    // when there is none or the name is empty.
    TComponent* FindComponent(const std::string& a_Name) const;

    // Runs once the most derived constructor has finished (the maker calls it: see
    // CreateComponent); the base does nothing.
    virtual void AfterConstruction() {}
    // Runs before the destructors while the whole object still exists: the owner calls
    // it for each owned component it destroys, and so does FreeComponent; the base
    // does nothing.
    virtual void BeforeDestruction() {}

    // a_Component joins (leaves) the owned list; the owner and its owned components
    // hear of it through Notification.
    void InsertComponent(TComponent* a_Component);
    void RemoveComponent(TComponent* a_Component);

protected:
    // Passes the news on to every owned component.
    virtual void Notification(TComponent* a_Component, TOperation a_Operation);
    // Runs once the component's properties have been read in.
    virtual void Loaded() { m_State &= ~csLoading; }
    void SetComponentState(TComponentState a_State) { m_State = a_State; }

private:
    // Deletes the owned components, last first; the first failure is raised once all
    // are gone.
    void DestroyComponents();

    TComponent* m_Owner = nullptr;
    std::string m_Name;
    TComponentState m_State = 0;
    int m_Tag = 0;
    std::vector<TComponent*> m_Components;
};

// Makes a T owned by a_Owner and runs its AfterConstruction.
template <class T> T* CreateComponent(TComponent* a_Owner)
{
    T* component = new T(a_Owner);
    component->AfterConstruction();
    return component;
}

// Runs BeforeDestruction, then deletes the component; nothing for null.
void FreeComponent(TComponent* a_Component);

struct TComponentFree
{
    void operator()(TComponent* a_Component) const { FreeComponent(a_Component); }
};

// A component made by CreateComponent and freed by FreeComponent when the holder goes.
template <class T> using TOwnedComponent = std::unique_ptr<T, TComponentFree>;

template <class T> TOwnedComponent<T> MakeOwnedComponent(TComponent* a_Owner)
{
    return TOwnedComponent<T>(CreateComponent<T>(a_Owner));
}
} // namespace vcl
