/*
 * Turns a type's mangled run-time name into its plain class name, or keeps the raw name when
 * demangling fails.
 */
#include "vcl/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace vcl
{
std::string ClassNameOf(const std::type_info& a_Type)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(a_Type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : a_Type.name();
    // A template name stays whole, since its last "::" may lie inside the arguments.
    if (name.find('<') == std::string::npos)
    {
        const size_t scope = name.rfind("::");
        if (scope != std::string::npos)
        {
            name.erase(0, scope + 2);
        }
    }
    return name;
}

std::string TObject::ClassName() const
{
    return ClassNameOf(typeid(*this));
}
} // namespace vcl
