/*
 * Hands out loaders so that animations of the same file share one open loader. GetLoader looks for
 * an entry with the same name and file age and counts a user on it, or opens a new loader by
 * extension; ReleaseLoader takes a user off and destroys the loader with the last one. The single
 * factory lives from the first Instance call until the finalization procedure frees it, so each
 * GetLoader needs its ReleaseLoader before then.
 */
#include "WexAnimationLoader.h"

#include "Finalize.h"
#include "WexAVILoader.h"
#include "WexFileExtension.h"
#include "WexWXDLoader.h"

#include "crt/Compare.h"
#include "vcl/FileInfo.h"

#include <algorithm>

namespace
{
TWexAnimationLoaderFactory* MODULE_Factory = nullptr;

void FreeAnimationLoaderFactory()
{
    delete MODULE_Factory;
    MODULE_Factory = nullptr;
}

} // namespace

TWexAnimationLoaderFactory& TWexAnimationLoaderFactory::Instance()
{
    if (MODULE_Factory == nullptr)
    {
        MODULE_Factory = new TWexAnimationLoaderFactory;
        ActivateFinalizeProcedure(FreeAnimationLoaderFactory);
    }
    return *MODULE_Factory;
}

TWexAnimationLoaderFactory* TWexAnimationLoaderFactory::Existing()
{
    return MODULE_Factory;
}

TWexAnimationLoaderFactory::~TWexAnimationLoaderFactory() = default;

// A file changed on disk has another age and gets a second entry beside the old one, whose users
// keep their loader until they release it. The pointers handed out stay valid while m_Items grows,
// because only the unique_ptrs move.
TWexAnimationLoader* TWexAnimationLoaderFactory::GetLoader(const std::string& a_FileName)
{
    const int64_t age = vcl::FileAge(a_FileName);
    for (auto item = m_Items.rbegin(); item != m_Items.rend(); ++item)
    {
        if (crt::EqualNoCase(item->Loader->FileName(), a_FileName) && item->FileAge == age)
        {
            ++item->RefCount;
            return item->Loader.get();
        }
    }
    std::unique_ptr<TWexAnimationLoader> loader = SelectAnimationLoader(a_FileName);
    if (!loader)
        return nullptr;
    m_Items.push_back({std::move(loader), age, 1});
    return m_Items.back().Loader.get();
}

// An unknown or null loader is ignored.
void TWexAnimationLoaderFactory::ReleaseLoader(TWexAnimationLoader* a_Loader)
{
    const auto found = std::find_if(m_Items.begin(), m_Items.end(),
                                    [a_Loader](const TWexAnimationLoaderItem& a_Item)
                                    { return a_Item.Loader.get() == a_Loader; });
    if (found == m_Items.end())
        return;
    if (--found->RefCount <= 0)
        m_Items.erase(found);
}

std::unique_ptr<TWexAnimationLoader>
TWexAnimationLoaderFactory::SelectAnimationLoader(const std::string& a_FileName)
{
    const std::string extension = LowerFileExtension(a_FileName);
    if (extension == ".wxd")
        return std::make_unique<TWexWXDLoader>(a_FileName);
    if (extension == ".avi")
        return std::make_unique<TWexAVILoader>(a_FileName);
    VCL_ASSERT(false, ClassName() + ".SelectAnimationLoader" + ": " + " Unhandled case-part");
    return nullptr;
}

int TWexAnimationLoaderFactory::UserCount(const TWexAnimationLoader* a_Loader) const
{
    for (const TWexAnimationLoaderItem& item : m_Items)
        if (item.Loader.get() == a_Loader)
            return item.RefCount;
    return 0;
}
