/*
 * Looks a picture up by name in two places, the loose file first and the archive entry second. The
 * public methods check their target, add the extension and hand GetPicture the archive call that
 * fits their picture type. A null target is an assertion, while a picture found nowhere is an
 * ordinary false.
 */
#include "DataBitmap.h"

#include "CoolBug.h"
#include "ResourceNames.h"
#include "TraceScope.h"

TBitmapManager::TBitmapManager(TResourceManager* a_ResourceManager, std::string a_Folder)
    : m_ResourceManager(a_ResourceManager), m_Folder(std::move(a_Folder))
{
    Debug().InProc(ClassName() + ".Create", TRACE_ONE_LINE);
    VCL_ASSERT(a_ResourceManager != nullptr, "aResourceManager  =  nil");
}

bool TBitmapManager::GetBitmapFromFile(const std::string& a_Name, vcl::TBitmap* a_Bitmap)
{
    const TTraceScope trace(ClassName() + ".GetBitmapFromFile", {a_Name});
    VCL_ASSERT(a_Bitmap != nullptr, ClassName() + ".GetBitmapFromFile aBitmap = nil");
    return GetPicture(a_Name + ".bmp", *a_Bitmap, &TResourceManager::GetBitmap);
}

bool TBitmapManager::GetTargaFromFile(const std::string& a_Name, TTarga* a_Targa)
{
    const TTraceScope trace(ClassName() + ".GetTargaFromFile", {a_Name});
    VCL_ASSERT(a_Targa != nullptr, ClassName() + ".GetTargaFromFile Targa = nil");
    return GetPicture(a_Name + ".tga", *a_Targa, &TResourceManager::GetTarga);
}

bool TBitmapManager::GetImgBitmapFromFile(vcl::TImage* a_Image, const std::string& a_Name)
{
    Debug().InProc(ClassName() + ".GetImgBitmapFromFile", TRACE_ONE_LINE);
    VCL_ASSERT(a_Image != nullptr, ClassName() + ".GetImgBitmapFromFile aImage = nil");
    return GetBitmapFromFile(a_Name, &a_Image->Picture().Bitmap());
}

// a_FromArchive is a member pointer such as &TResourceManager::GetTarga, so one search serves both
// picture types.
template <class Picture, class FromArchive>
bool TBitmapManager::GetPicture(const std::string& a_File, Picture& a_Picture, FromArchive a_FromArchive)
{
    // Folder and file are joined without a separator, hence the folder's closing backslash.
    // a_Picture isn't touched until a source is found.
    if (LooseFileExists(m_Folder, a_File))
    {
        a_Picture.LoadFromFile(m_Folder + a_File);
        return true;
    }
    if (IsBareName(a_File) && m_ResourceManager->EntryExists(a_File))
    {
        (m_ResourceManager->*a_FromArchive)(a_File, &a_Picture);
        return true;
    }
    Debug().WriteError("Unable to load: " + a_File);
    return false;
}
