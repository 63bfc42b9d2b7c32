#pragma once
// A method reference taking the sender object: the object and the code to call on it.
// Two references are equal when they name the same method of the same object.

#include "vcl/Object.h"

namespace vcl
{
struct TNotifyEvent
{
    using Code = void (*)(TObject* a_Self, TObject* a_Sender);

    TObject* Object = nullptr;
    Code Method = nullptr;

    // The reference to a_Method of a_Object, for example Of<&TForm::Changed>(form).
    template <auto a_Method, class C> static TNotifyEvent Of(C* a_Object)
    {
        return {a_Object,
                [](TObject* a_Self, TObject* a_Sender) { (static_cast<C*>(a_Self)->*a_Method)(a_Sender); }};
    }

    void operator()(TObject* a_Sender) const { Method(Object, a_Sender); }
    bool operator==(const TNotifyEvent&) const = default;
};
} // namespace vcl
