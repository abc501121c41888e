#include "export/ChartPicture.h"

#include "export/BitmapFromImage.h"
#include "export/FileWriting.h"
#include "export/gif/TGIFImage.h"

#include <QWidget>

#include <memory>

QImage GrabScreenRect(QWidget& chart)
{
    QImage picture(chart.size(), QImage::Format_RGB32);
    chart.render(&picture);
    return picture;
}

void SaveChartPicture(const QImage& picture, const QString& fileName)
{
    TGIFImage image;
    image.Assign(std::make_shared<const TBitmap>(BitmapFromImage(picture)));
    image.SaveToFile(FileSystemPath(fileName));
}
