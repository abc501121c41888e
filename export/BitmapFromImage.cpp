#include "BitmapFromImage.h"

TBitmap BitmapFromImage(const QImage& image)
{
    TBitmap bitmap;
    if (image.isNull())
        return bitmap;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    bitmap.Kind = TBitmapKind::DeviceDependent;
    bitmap.BitsPerPixel = 32;
    bitmap.Width = rgb.width();
    bitmap.Height = rgb.height();
    bitmap.Rows.resize(bitmap.RowBytes() * static_cast<std::size_t>(bitmap.Height));
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        std::uint8_t* target = bitmap.Rows.data() + static_cast<std::size_t>(y) * bitmap.RowBytes();
        for (int x = 0; x < rgb.width(); ++x, target += 4) {
            target[0] = static_cast<std::uint8_t>(qBlue(source[x]));
            target[1] = static_cast<std::uint8_t>(qGreen(source[x]));
            target[2] = static_cast<std::uint8_t>(qRed(source[x]));
            target[3] = 0;
        }
    }
    return bitmap;
}
