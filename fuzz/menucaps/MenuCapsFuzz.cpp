// Fuzz target for the menu's captions file: a form of a label, a push button, a skinned
// button, a picture and an edit box takes its fonts, texts and places from any text, or
// fails through the menu's own exceptions.
#include "CaptionForm.h"
#include "FuzzGameFolder.h"
#include "FuzzScratchFolder.h"
#include "GDIButton.h"

#include "Finalize.h"
#include "vcl/Button.h"
#include "vcl/Edit.h"
#include "vcl/Forms.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/SysUtils.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace
{
class TfrmFuzzCaptions : public TCaptionForm
{
public:
    explicit TfrmFuzzCaptions(vcl::TComponent* a_Owner) : TCaptionForm(a_Owner)
    {
        Make<vcl::TLabel>("lblText");
        Make<vcl::TButton>("btnPush");
        Make<TGDIButton>("btnSkin");
        Make<vcl::TImage>("imgPicture");
        Make<vcl::TEdit>("edtName");
    }

private:
    template <class T> void Make(const char* a_Name)
    {
        auto* control = new T(this);
        control->SetName(a_Name);
        control->SetParent(this);
    }
};

// A game folder of this process; the input is its captions file.
const std::filesystem::path& CaptionsPath()
{
    static const FuzzScratchFolder folder("fuzz_menucaps");
    static const std::filesystem::path file = []
    {
        std::filesystem::create_directories(folder.Path() / "settings");
        UseAsFuzzGameFolder(folder.Path());
        return folder.Path() / "settings" / "MenuCaps.ini";
    }();
    return file;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    {
        std::ofstream file(CaptionsPath(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(a_Data), static_cast<std::streamsize>(a_Size));
    }
    try
    {
        TfrmFuzzCaptions* form = nullptr;
        vcl::Application().CreateForm(form);
    }
    catch (const vcl::Exception&)
    {
    }
    TFinalizationList::Finalize();
    vcl::ResetForms();
    return 0;
}
