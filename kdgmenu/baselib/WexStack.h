#pragma once
// Stacks: the abstract stack and a stack of object pointers (it never frees them).

#include "WexObj.h"

#include "vcl/List.h"

class TBaseStack : public TWexObject
{
public:
    virtual void Clear() = 0;
    virtual int Count() const = 0;
    virtual bool IsEmpty() const = 0;
};

class TObjectStack : public TBaseStack
{
public:
    void Clear() override { m_Items.Clear(); }
    int Count() const override { return m_Items.Count(); }
    bool IsEmpty() const override { return m_Items.Count() == 0; }

    void Push(vcl::TObject* a_Object) { m_Items.Add(a_Object); }
    // Both require a non-empty stack.
    vcl::TObject* Pop();
    virtual vcl::TObject* Peek() const;

private:
    vcl::TList m_Items;
};
