#pragma once
// The basic counted interface of the component object model: interface identities,
// the query and the two reference counts.

#include <cstdint>

namespace vcl
{
using HRESULT = int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);

struct TGUID
{
    uint32_t D1;
    uint16_t D2;
    uint16_t D3;
    uint8_t D4[8];

    bool operator==(const TGUID&) const = default;
};

// The identity of IInterface itself.
constexpr TGUID IID_IInterface = {
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

class IInterface
{
public:
    // S_OK and the interface in a_Object when supported, else E_NOINTERFACE and null.
    virtual HRESULT QueryInterface(const TGUID& a_Id, void** a_Object) = 0;
    virtual int32_t _AddRef() = 0;
    virtual int32_t _Release() = 0;

protected:
    ~IInterface() = default;
};
} // namespace vcl
