// The checks of a spout's record and the making of the spout.
#include "KdParticleSystem.h"

#include "KdEffectBitmap.h"

#include "WexAssert.h"
#include "ZephFileSystem.h"
#include "ZephModel.h"

namespace
{
// The fallback picture and its alpha belong together: CheckRecord puts in both, even when only one
// name is bad.
const char* const DEFAULT_BITMAP = "blast.bmp";
const char* const DEFAULT_ALPHA_BITMAP = "blast_a.bmp";
const std::string REPORT = "CZephEffectSpout::CreateFromEntity() : ";

// Level data names a bare file of the bitmaps folder; an empty alpha name means none.
bool IsBitmapName(const char* a_Name, bool a_MayBeEmpty)
{
    // Null is refused even where an empty name is allowed, so a null alpha name also brings in the
    // default pair.
    if (a_Name == nullptr)
        return false;
    return (a_MayBeEmpty && *a_Name == '\0') || ZephIsBareFileName(a_Name);
}

bool IsPercentage(float a_Value)
{
    // A NaN fails both comparisons and so counts as invalid.
    return a_Value >= 0.0f && a_Value <= 100.0f;
}

// Replaces a_Min and a_Max by the defaults unless 0 <= min <= max (and max below
// a_Limit); true when they were replaced.
bool CheckRange(float& a_Min, float& a_Max, float a_DefaultMin, float a_DefaultMax, float a_Limit = 0.0f)
{
    // With a_Limit at 0 there is no upper bound. The limit itself is excluded: angles 10 to 90
    // with limit 90 become 0 to 30, while 10 to 89 stay. A NaN in either value fails the test too.
    const bool valid = a_Min >= 0.0f && a_Min <= a_Max && (a_Limit <= 0.0f || a_Max < a_Limit);
    if (!valid)
    {
        a_Min = a_DefaultMin;
        a_Max = a_DefaultMax;
    }
    return !valid;
}
} // namespace

// Corrects the record in place and returns one text for each group of values it had to replace; an
// empty list means that the record is unchanged. Values are replaced by group: sizes 50 and 150
// become 25 and 100, although 50 alone was valid.
std::vector<std::string> CZephEffectSpout::CheckRecord(KdEffectSpoutRecord& a_Record)
{
    std::vector<std::string> reports;
    const auto report = [&reports](const char* a_What) { reports.push_back(REPORT + a_What); };
    if (!IsBitmapName(a_Record.BitmapFileName, false) || !IsBitmapName(a_Record.AlphaBitmapFileName, true))
    {
        report("Invalid (alpha)bitmapfilename");
        a_Record.BitmapFileName = DEFAULT_BITMAP;
        a_Record.AlphaBitmapFileName = DEFAULT_ALPHA_BITMAP;
    }
    if (CheckRange(a_Record.MinDelay, a_Record.MaxDelay, 0.5f, 1.0f))
        report("Invalid Min/Max delay value");
    if (CheckRange(a_Record.MinLife, a_Record.MaxLife, 2.0f, 3.0f))
        report("Invalid Min/Max delay value");
    // Written as a negated comparison so that a NaN is caught as well; 0 is refused.
    if (!(a_Record.Scale > 0.0f))
    {
        report("Invalid scale value");
        a_Record.Scale = 1.0f;
    }
    if (!IsPercentage(a_Record.SizePercentageStart) || !IsPercentage(a_Record.SizePercentageEnd))
    {
        report("Invalid Sizepercentage value");
        a_Record.SizePercentageStart = 25.0f;
        a_Record.SizePercentageEnd = 100.0f;
    }
    if (!IsPercentage(a_Record.AlphaPercentageStart) || !IsPercentage(a_Record.AlphaPercentageEnd))
    {
        report("Invalid Alphapercentage value");
        a_Record.AlphaPercentageStart = 25.0f;
        a_Record.AlphaPercentageEnd = 100.0f;
    }
    // Here 0 is allowed, and again the negated form catches a NaN.
    if (!(a_Record.StartRadius >= 0.0f))
    {
        report("Invalid startradius value");
        a_Record.StartRadius = 3.0f;
    }
    if (CheckRange(a_Record.MinSpeed, a_Record.MaxSpeed, 5.0f, 10.0f))
        report("Invalid Min/Max speed value");
    if (CheckRange(a_Record.MinAngle, a_Record.MaxAngle, 0.0f, 30.0f, 90.0f))
        report("Invalid Min/Max angle value");
    return reports;
}

// Makes the spout from a record that has already been corrected. The order matters: the checks run
// before the constructor sees the record, and their texts wait in a list because ReportError needs
// the finished spout.
CZephGO* CZephEffectSpout::CreateFromEntity(const KdEffectSpoutRecord* a_Entity)
{
    WEXASSERT(a_Entity != nullptr);
    // The record is the world's own data block, which the checks correct in place.
    auto* record = const_cast<KdEffectSpoutRecord*>(a_Entity);
    const std::vector<std::string> reports = CheckRecord(*record);
    auto* spout = new CKdParticleSystem(CZephGO::MakeObjectName(record->Name, "ParticleSystem"), record);
    spout->SetWexName(ZephEntityText(record->Name));
    spout->SetOwnerName(ZephEntityText(record->SecondName));
    for (const std::string& text : reports)
        spout->ReportError(text);
    // The names have passed CheckRecord, so both are non-null here; the alpha name may be empty.
    spout->SetBitmap(KdLoadEffectBitmap(record->BitmapFileName, record->AlphaBitmapFileName));
    if (record->Enabled != 0)
        spout->Start();
    return spout;
}
