#pragma once
// The picture holder of every skinned control: it owns exactly one picture (a DIB, a
// Targa or an animation, chosen by the file's extension), remembers the file it came
// from, and tells its owner when the picture changes (repaint) and when a new file
// was loaded (re-size). Holders must not keep the picture across SetFilename: a new
// file replaces the picture object.

#include "vcl/Graphic.h"
#include "vcl/NotifyEvent.h"

#include <memory>
#include <string>

enum TStorageLocation
{
    SL_INTERNAL = 0, // the picture's data travels with the holder
    SL_EXTERNAL = 1, // only the file name does; the file is loaded
};

class TWexLinkedGraphic : public vcl::TObject
{
public:
    // SL_EXTERNAL with an empty DIB.
    TWexLinkedGraphic();
    ~TWexLinkedGraphic() noexcept(false) override;

    TStorageLocation Storage() const { return m_Storage; }
    void SetStorage(TStorageLocation a_Storage) { m_Storage = a_Storage; }
    const std::string& Filename() const { return m_Filename; }
    // SL_EXTERNAL: a missing file is an assertion failure "<Class>.SetFilename:  File
    // "<name>" not found"; a new name gets a new picture of its type loaded from the
    // file, which replaces the old one only once it has been read (a damaged file
    // keeps the old name and picture); "" gives an empty DIB. Then both events.
    // SL_INTERNAL: changes nothing.
    void SetFilename(const std::string& a_Value);
    // The name read back from a form: SetFilename with SL_EXTERNAL; with SL_INTERNAL
    // the name is kept and an empty picture of its type prepared.
    void ReadGraphicName(const std::string& a_Value);

    vcl::TGraphic& Graphic() const { return *m_Graphic; }

    // Installed on the picture too, so every change of the picture reaches the owner.
    void SetOnGraphicChange(vcl::TNotifyEvent a_Handler);
    const vcl::TNotifyEvent& OnChangeFile() const { return m_OnChangeFile; }
    void SetOnChangeFile(vcl::TNotifyEvent a_Event) { m_OnChangeFile = a_Event; }

    // Name and storage taken over without loading; the picture copied.
    void Assign(const TWexLinkedGraphic& a_Source);
    // The picture copied.
    void Assign(const vcl::TGraphic& a_Source);

    // The picture reads itself (a fresh one of its class, taken only once read), then
    // both events.
    void LoadFromStream(vcl::TStream& a_Stream);
    void SaveToStream(vcl::TStream& a_Stream) const;

protected:
    virtual void DoGraphicChange();
    virtual void DoChangeFile();

private:
    // Puts a_Graphic in place of the picture and installs the change handler on it.
    void Replace(std::unique_ptr<vcl::TGraphic> a_Graphic);

    TStorageLocation m_Storage = SL_EXTERNAL;
    std::string m_Filename;
    std::unique_ptr<vcl::TGraphic> m_Graphic;
    vcl::TNotifyEvent m_OnGraphicChange;
    vcl::TNotifyEvent m_OnChangeFile;
};

// An empty picture of the class for the file's type: ".bmp" a DIB, ".tga" a Targa,
// ".wxd" and ".avi" an animation, anything else a DIB.
std::unique_ptr<vcl::TGraphic> CreateGraphicForFile(const std::string& a_FileName);
// A new picture of a_Source's class holding a copy of it.
std::unique_ptr<vcl::TGraphic> CopyGraphic(const vcl::TGraphic& a_Source);
