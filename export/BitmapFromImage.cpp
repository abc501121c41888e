#include "BitmapFromImage.h"

Bitmap bitmapFromImage(const QImage& image)
{
    Bitmap bitmap;
    if (image.isNull())
        return bitmap;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    bitmap.kind = BitmapKind::DeviceDependent;
    bitmap.bitsPerPixel = 32;
    bitmap.width = rgb.width();
    bitmap.height = rgb.height();
    bitmap.rows.resize(bitmap.rowBytes() * static_cast<std::size_t>(bitmap.height));
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        std::uint8_t* target = bitmap.rows.data() + static_cast<std::size_t>(y) * bitmap.rowBytes();
        for (int x = 0; x < rgb.width(); ++x, target += 4) {
            target[0] = static_cast<std::uint8_t>(qBlue(source[x]));
            target[1] = static_cast<std::uint8_t>(qGreen(source[x]));
            target[2] = static_cast<std::uint8_t>(qRed(source[x]));
            target[3] = 0;
        }
    }
    return bitmap;
}
