/*
 * Loads, copies and replaces the single picture a holder owns. The new picture is completed first,
 * then Replace swaps it in and hooks up the change handler, and last come the graphic event and
 * the file event, in that order. ReadGraphicName with internal storage is the exception: it
 * prepares an empty picture and sends neither event.
 */
#include "WexLinkedGraphic.h"

#include "Targa.h"
#include "WexAnimation.h"
#include "WexFileExtension.h"

#include "vcl/FileInfo.h"

std::unique_ptr<vcl::TGraphic> CreateGraphicForFile(const std::string& a_FileName)
{
    const std::string extension = LowerFileExtension(a_FileName);
    if (extension == ".tga")
        return std::make_unique<TTarga>();
    if (extension == ".wxd" || extension == ".avi")
        return std::make_unique<TWexAnimation>();
    return std::make_unique<vcl::TDIB>();
}

namespace
{
// An empty picture of a_Source's class; only the skin's picture classes are known.
std::unique_ptr<vcl::TGraphic> NewGraphicLike(const vcl::TGraphic& a_Source)
{
    if (dynamic_cast<const TWexAnimation*>(&a_Source) != nullptr)
        return std::make_unique<TWexAnimation>();
    // A Targa is itself a DIB, so it must be recognised before the general case, or its copy would
    // lose its class.
    if (dynamic_cast<const TTarga*>(&a_Source) != nullptr)
        return std::make_unique<TTarga>();
    VCL_ASSERT(dynamic_cast<const vcl::TDIB*>(&a_Source) != nullptr,
               "Cannot assign a " + a_Source.ClassName() + " to a TWexLinkedGraphic");
    return std::make_unique<vcl::TDIB>();
}
} // namespace

std::unique_ptr<vcl::TGraphic> CopyGraphic(const vcl::TGraphic& a_Source)
{
    std::unique_ptr<vcl::TGraphic> copy = NewGraphicLike(a_Source);
    // The casts rely on NewGraphicLike having matched the classes. A Targa takes the second branch
    // and is copied as a DIB.
    if (auto* animation = dynamic_cast<TWexAnimation*>(copy.get()))
        animation->Assign(static_cast<const TWexAnimation*>(&a_Source));
    else
        static_cast<vcl::TDIB&>(*copy).Assign(static_cast<const vcl::TDIB&>(a_Source));
    return copy;
}

TWexLinkedGraphic::TWexLinkedGraphic() : m_Graphic(std::make_unique<vcl::TDIB>())
{
}

TWexLinkedGraphic::~TWexLinkedGraphic() noexcept(false) = default;

void TWexLinkedGraphic::SetFilename(const std::string& a_Value)
{
    VCL_ASSERT(a_Value.empty() || vcl::FileExists(a_Value) || m_Storage != SL_EXTERNAL,
               ClassName() + ".SetFilename: " + vcl::Format(" File \"%s\" not found", a_Value.c_str()));
    // The same name again does nothing, so a file that changed on disk is not reloaded this way.
    if (a_Value == m_Filename || m_Storage != SL_EXTERNAL)
        return;
    std::unique_ptr<vcl::TGraphic> graphic = CreateGraphicForFile(a_Value);
    if (!a_Value.empty())
        graphic->LoadFromFile(a_Value);
    m_Filename = a_Value;
    Replace(std::move(graphic));
    DoGraphicChange();
    DoChangeFile();
}

void TWexLinkedGraphic::ReadGraphicName(const std::string& a_Value)
{
    if (m_Storage == SL_EXTERNAL)
    {
        SetFilename(a_Value);
        return;
    }
    // The picture's data is expected from LoadFromStream, which creates its picture by the class
    // of the current one. For "a.tga" an empty Targa is therefore put in place first.
    m_Filename = a_Value;
    Replace(CreateGraphicForFile(a_Value));
}

void TWexLinkedGraphic::SetOnGraphicChange(vcl::TNotifyEvent a_Handler)
{
    // Kept as well as installed, because Replace has to hand it to later pictures.
    m_OnGraphicChange = a_Handler;
    m_Graphic->SetOnChange(a_Handler);
}

void TWexLinkedGraphic::Assign(const TWexLinkedGraphic& a_Source)
{
    if (&a_Source == this)
        return;
    m_Filename = a_Source.m_Filename;
    m_Storage = a_Source.m_Storage;
    Assign(*a_Source.m_Graphic);
}

void TWexLinkedGraphic::Assign(const vcl::TGraphic& a_Source)
{
    // Copied before the old picture is destroyed, so the holder's own Graphic() may be passed in.
    std::unique_ptr<vcl::TGraphic> copy = CopyGraphic(a_Source);
    Replace(std::move(copy));
    DoGraphicChange();
    DoChangeFile();
}

void TWexLinkedGraphic::LoadFromStream(vcl::TStream& a_Stream)
{
    std::unique_ptr<vcl::TGraphic> graphic = NewGraphicLike(*m_Graphic);
    graphic->LoadFromStream(a_Stream);
    Replace(std::move(graphic));
    DoGraphicChange();
    DoChangeFile();
}

void TWexLinkedGraphic::SaveToStream(vcl::TStream& a_Stream) const
{
    m_Graphic->SaveToStream(a_Stream);
}

void TWexLinkedGraphic::Replace(std::unique_ptr<vcl::TGraphic> a_Graphic)
{
    // This destroys the former picture, so references obtained from Graphic() end here.
    m_Graphic = std::move(a_Graphic);
    m_Graphic->SetOnChange(m_OnGraphicChange);
}

void TWexLinkedGraphic::DoGraphicChange()
{
    if (m_OnGraphicChange.Method != nullptr)
        m_OnGraphicChange(this);
}

void TWexLinkedGraphic::DoChangeFile()
{
    if (m_OnChangeFile.Method != nullptr)
        m_OnChangeFile(this);
}
