#include "export/FileWriting.h"

#include "export/gif/SaveFile.h"

#include <QDir>

std::filesystem::path FileSystemPath(const QString& fileName)
{
    return std::filesystem::path(QDir::toNativeSeparators(fileName).toStdU16String());
}

void WriteWholeFile(const QString& fileName, const QByteArray& bytes)
{
    TSaveFile file(FileSystemPath(fileName));
    file.Stream().write(bytes.constData(), bytes.size());
    file.Commit();
}
