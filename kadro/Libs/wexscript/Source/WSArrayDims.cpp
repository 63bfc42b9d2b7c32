/*
 * Holds the bounds of an array's dimensions and turns one index per dimension into a single
 * position, with the last index running fastest. LinearIndex checks nothing itself, so
 * CheckIndices has to come first. Write and Read use the same byte layout and must change
 * together.
 */
#include "WSArrayDims.h"

#include "WSErrors.h"

void CWSArrayDim::CheckIndex(int32_t a_Index) const
{
    if (!m_Open && (a_Index < m_Low || a_Index > m_High))
        CWSRaiseRuntimeError(WSERR_ARRAY_INDEX,
                             CWSFormat("array: index=%d out of bounds[%d,%d]", a_Index, m_Low, m_High), "",
                             "");
}

int64_t CWSArrayDim::Extent() const
{
    // Widened before the subtraction, since the full int range has 2^32 elements. Bounds in
    // reverse order give 0 or less.
    return m_Open ? 0 : int64_t(m_High) - m_Low + 1;
}

void CWSArrayDims::CheckIndices(const CWSIndices& a_Indices) const
{
    for (size_t i = 0; i < m_Dims.size(); ++i)
        m_Dims[i].CheckIndex(a_Indices[i]);
}

int64_t CWSArrayDims::ElementCount() const
{
    // Bounds come from files: a product that could overflow counts as no room at all.
    constexpr int64_t limit = int64_t(1) << 40;
    int64_t count = 1;
    for (const CWSArrayDim& dim : m_Dims)
    {
        const int64_t extent = dim.Extent();
        if (extent <= 0)
            return 0;
        // Dividing first keeps the product from overflowing: 2^32 elements times an extent of 2^10
        // stops here, as 2^32 exceeds 2^30.
        if (count > limit / extent)
            return limit;
        count *= extent;
    }
    return count;
}

int64_t CWSArrayDims::LinearIndex(const CWSIndices& a_Indices) const
{
    int64_t index = 0;
    // For [1 TO 3][0 TO 4] the indices 2 and 3 give 1, then 1 x 5 + 3 = 8.
    for (size_t i = 0; i < m_Dims.size(); ++i)
        index = index * m_Dims[i].Extent() + (int64_t(a_Indices[i]) - m_Dims[i].m_Low);
    return index;
}

void CWSArrayDims::Write(CWSWriter& a_Writer) const
{
    a_Writer.WriteInt32(static_cast<int32_t>(m_Dims.size()));
    for (const CWSArrayDim& dim : m_Dims)
    {
        a_Writer.WriteByte(dim.m_Open ? 1 : 0);
        if (!dim.m_Open)
        {
            a_Writer.WriteInt32(dim.m_Low);
            a_Writer.WriteInt32(dim.m_High);
        }
    }
}

void CWSArrayDims::Read(CWSReader& a_Reader)
{
    const int32_t count = a_Reader.ReadCount(1);
    m_Dims.assign(static_cast<size_t>(count), CWSArrayDim());
    for (CWSArrayDim& dim : m_Dims)
    {
        dim.m_Open = a_Reader.ReadByte() != 0;
        if (!dim.m_Open)
        {
            dim.m_Low = a_Reader.ReadInt32();
            dim.m_High = a_Reader.ReadInt32();
        }
    }
}

void CWSArrayDims::Dump(std::string& a_Out) const
{
    for (const CWSArrayDim& dim : m_Dims)
    {
        if (dim.m_Open)
            a_Out += "[]";
        else
            a_Out += CWSFormat("[%d TO %d]", dim.m_Low, dim.m_High);
    }
}
