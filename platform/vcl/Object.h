#pragma once
// The root object of the component layer: a virtual destructor and the run-time
// class name that messages quote. Destruction may raise: a failure while an object is
// torn down reaches the code that freed it.

#include <string>
#include <typeinfo>

namespace vcl
{
class TObject
{
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() noexcept(false) = default;

    // The name of the instance's most derived class, without namespace.
    std::string ClassName() const;
};

// The class name of a type as the root object reports it.
std::string ClassNameOf(const std::type_info& a_Type);
} // namespace vcl
