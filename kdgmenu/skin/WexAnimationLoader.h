#pragma once
// Where an animation's frames come from: a loader opens one file, tells its
// properties and hands out frames on request. The one factory shares loaders: a file
// of the same age gets the loader that is already open, counted per user.

#include "WexAnimationProperties.h"
#include "WexObj.h"

#include "vcl/Dib.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TWexAnimationLoader : public vcl::TObject
{
public:
    // The largest frame width and height a file may ask for.
    static constexpr int32_t MAX_FRAME_SIZE = 4096;

    explicit TWexAnimationLoader(std::string a_FileName) : m_FileName(std::move(a_FileName)) {}

    const std::string& FileName() const { return m_FileName; }
    const TWexAnimationProperties& Properties() const { return m_Properties; }

    // The frame at a_Index, owned by the loader and overwritten by the next request.
    virtual vcl::TDIB* GetFrame(uint32_t a_Index) = 0;

protected:
    // Run by the derived constructor and destructor; a failing Open leaves nothing open.
    virtual void Open() = 0;
    virtual void Close() = 0;

    TWexAnimationProperties m_Properties;

private:
    std::string m_FileName;
};

class TWexAnimationLoaderFactory : public TWexObject
{
public:
    // The one instance, created on first use and freed by the finalization registry.
    static TWexAnimationLoaderFactory& Instance();
    // Null before the first use and after program end.
    static TWexAnimationLoaderFactory* Existing();
    ~TWexAnimationLoaderFactory() override;

    // The loader of a_FileName (letter case does not count) opened while the file had
    // its present age, one more user counted; else a new loader. The loader's own
    // failures pass through.
    TWexAnimationLoader* GetLoader(const std::string& a_FileName);
    // One user less; the last one frees the loader.
    void ReleaseLoader(TWexAnimationLoader* a_Loader);
    // A new loader by the file's extension: ".wxd" or ".avi"; any other is an
    // assertion failure "<Class>.SelectAnimationLoader:  Unhandled case-part".
    std::unique_ptr<TWexAnimationLoader> SelectAnimationLoader(const std::string& a_FileName);

    // The loaders held and their users, for tests.
    size_t LoaderCount() const { return m_Items.size(); }
    int UserCount(const TWexAnimationLoader* a_Loader) const;

private:
    struct TWexAnimationLoaderItem
    {
        std::unique_ptr<TWexAnimationLoader> Loader;
        int64_t FileAge = -1;
        int RefCount = 0;
    };

    std::vector<TWexAnimationLoaderItem> m_Items;
};
