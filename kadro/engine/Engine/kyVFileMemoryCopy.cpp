/*
 * Opens a read-only memory file over the whole contents, so that positions in the copy equal
 * positions in the file.
 */
#include "Engine/kyVFileMemoryCopy.h"

#include <cstddef>

kyVFileMemoryCopy::kyVFileMemoryCopy(kyVFile* a_File) : m_File(a_File)
{
    int position = 0;
    int length = 0;
    if (!a_File || !kyVFile_GetPosition(a_File, &position) || !kyVFile_GetLength(a_File, &length) ||
        position >= length)
        return;
    m_Bytes.resize(static_cast<size_t>(length));
    const bool read =
        kyVFile_Seek(a_File, 0, KYFS_FROM_START) && kyVFile_Read(a_File, m_Bytes.data(), length);
    // Back where it was, so that the file reads as before when there is no copy.
    if (!kyVFile_Seek(a_File, position, KYFS_FROM_START) || !read)
        return;
    // The copy reads straight from m_Bytes, which must not be resized while m_Copy is open.
    kyVFileMemoryBlock block{m_Bytes.data(), length};
    m_Copy = kyVFile_OpenSystem(nullptr, KYFS_MEMORY, nullptr, &block, KYFS_READONLY);
    if (m_Copy && !kyVFile_Seek(m_Copy, position, KYFS_FROM_START))
    {
        kyVFile_Close(m_Copy);
        m_Copy = nullptr;
    }
}

kyVFileMemoryCopy::~kyVFileMemoryCopy()
{
    if (!m_Copy)
        return;
    int position = 0;
    if (kyVFile_GetPosition(m_Copy, &position))
        kyVFile_Seek(m_File, position, KYFS_FROM_START);
    // Runs before m_Bytes is destroyed, since members go after the destructor body.
    kyVFile_Close(m_Copy);
}
