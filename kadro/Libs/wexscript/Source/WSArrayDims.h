#pragma once
// The dimensions of an array item: inclusive bounds per dimension, first dimension
// first; an open dimension has no bounds.

#include "Wex-Script"
#include "WSStream.h"

#include <cstdint>
#include <string>
#include <vector>

struct CWSArrayDim
{
    int32_t m_Low = 0;
    int32_t m_High = 0;
    bool m_Open = false;

    // Runtime error 3007 "array: index=%d out of bounds[%d,%d]" outside the bounds.
    void CheckIndex(int32_t a_Index) const;
    // high - low + 1; 0 for an open dimension.
    int64_t Extent() const;
};

class CWSArrayDims
{
public:
    CWSArrayDims() = default;
    explicit CWSArrayDims(std::vector<CWSArrayDim> a_Dims) : m_Dims(std::move(a_Dims)) {}

    size_t GetCount() const { return m_Dims.size(); }
    const CWSArrayDim& operator[](size_t a_Index) const { return m_Dims[a_Index]; }

    // Checks index i against dimension i; there is one index per dimension.
    void CheckIndices(const CWSIndices& a_Indices) const;
    // The product of the extents (0 with an open or empty dimension).
    int64_t ElementCount() const;
    // The row-major position: the first dimension varies slowest.
    int64_t LinearIndex(const CWSIndices& a_Indices) const;

    void Write(CWSWriter& a_Writer) const;
    void Read(CWSReader& a_Reader);
    // "[1 TO 10][0 TO 3]"; an open dimension lists as "[]".
    void Dump(std::string& a_Out) const;

private:
    std::vector<CWSArrayDim> m_Dims;
};
