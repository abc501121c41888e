/*
 * Builds an image out of frames and hands it to the GIF writer. Image and frames call each other:
 * AppendFrame has the new frame take its bitmap, and the frame then asks the image to measure all
 * its frames again.
 */
#include "TGIFImage.h"

#include "GIFFormat.h"
#include "GIFWriter.h"
#include "SaveFile.h"
#include "export/colour/GraphicErrors.h"

#include <algorithm>

TGIFImage::TGIFImage()
{
    ResetImage();
}

TGIFImage::~TGIFImage() = default;

void TGIFImage::Assign(std::shared_ptr<const TBitmap> bitmap)
{
    ResetImage();
    AppendFrame(std::move(bitmap));
    if (OnChange)
        OnChange();
}

void TGIFImage::ResetImage()
{
    Data = std::make_shared<TGIFData>();
    FrameList.clear();
    CurrentFrame = -1;
    BackgroundColor.reset();
    LoopEnabled = false;
    LoopCount = 1;
    FormatVersion = 0;
}

int TGIFImage::AppendFrame(std::shared_ptr<const TBitmap> bitmap)
{
    // The frame joins the list before it gets its bitmap, because its Assign calls
    // RecalcLogicalSize, which would otherwise miss it.
    FrameList.push_back(std::make_unique<TGIFFrame>(*this));
    CurrentFrame = FrameCount() - 1;
    FrameList.back()->Assign(std::move(bitmap));
    if (FormatVersion == 0)
        FormatVersion = kFormatVersion87a;
    if (FrameList.size() > 1)
        FormatVersion = kFormatVersion89a;
    return CurrentFrame;
}

void TGIFImage::RecalcLogicalSize()
{
    // Wide arithmetic: a position may be anywhere in 32 bits. The sizes are
    // stored in the file's 16 bits.
    std::int64_t width = 0;
    std::int64_t height = 0;
    for (const auto& frame : FrameList) {
        // The largest right edge wins: widths 100 at Left 20 and 50 at Left 90 give 140.
        width = std::max(width, std::int64_t{frame->Width()} + frame->Left);
        height = std::max(height, std::int64_t{frame->Height()} + frame->Top);
    }
    LogicalWidth = static_cast<std::uint16_t>(width);
    LogicalHeight = static_cast<std::uint16_t>(height);
}

void TGIFImage::SetWidth(int)
{
    throw EInvalidGraphicOperation(kGIFResizeMessage);
}

void TGIFImage::SetHeight(int)
{
    throw EInvalidGraphicOperation(kGIFResizeMessage);
}

void TGIFImage::SaveToFile(const std::filesystem::path& fileName)
{
    // If writing throws, Commit is not reached and the destructor of file removes the temporary.
    TSaveFile file(fileName);
    SaveToStream(file.Stream());
    file.Commit();
}

void TGIFImage::SaveToStream(std::ostream& stream)
{
    WriteGIFStream(*this, stream, TLengthPrefix::Without);
}
