/*
 * Keeps a frame's picture and settings in step with its owner, whose logical size is worked out
 * again on each assignment.
 */
#include "TGIFFrame.h"

#include "TGIFImage.h"

TGIFFrame::TGIFFrame(TGIFImage& owner)
    : Owner(&owner)
    , Item(std::make_shared<TGIFItem>())
{
}

void TGIFFrame::Assign(std::shared_ptr<const TBitmap> bitmap)
{
    // The reset clears TransparentColor, so it has to run before the bitmap's own colour is taken
    // over.
    ResetFrame();
    if (bitmap == nullptr || bitmap->Empty()) {
        Bitmap.reset();
    } else {
        Bitmap = std::move(bitmap);
        if (Bitmap->TransparentColor)
            TransparentColor = Bitmap->TransparentColor;
    }
    Owner->RecalcLogicalSize();
}

void TGIFFrame::ResetFrame()
{
    Item = std::make_shared<TGIFItem>();
    Left = 0;
    Top = 0;
    Interlaced = false;
    HasLocalTable = false;
    TransparentColor.reset();
    DelayMs = 0;
    Disposal = 0;
}

std::int32_t TGIFFrame::Width() const
{
    return Bitmap ? Bitmap->Width : Item->Width;
}

std::int32_t TGIFFrame::Height() const
{
    return Bitmap ? Bitmap->Height : Item->Height;
}
