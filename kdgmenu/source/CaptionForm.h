#pragma once
// A form that takes fonts, captions, hints and positions of its components from the
// caption file once its constructors have made them, before its creation handler.

#include "CaptionLoader.h"

#include "vcl/Form.h"

class TCaptionForm : public vcl::TForm
{
public:
    using vcl::TForm::TForm;

    // The caption file, then LoadCaptions, then the creation handler.
    void AfterConstruction() override
    {
        LoadFormCaptions(this);
        LoadCaptions();
        vcl::TForm::AfterConstruction();
    }

protected:
    // Runs after the caption file was applied.
    virtual void LoadCaptions() {}
};
