#include "ResultFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

[[noreturn]] void FailOpen(const QString& shownName)
{
    throw EFOpenError(QStringLiteral("Cannot open file %1").arg(shownName).toStdString());
}

[[noreturn]] void FailTooLarge(const QString& shownName)
{
    throw EResultTooLarge(
        QStringLiteral("Файл %1 слишком велик для файла результатов (больше 16 МиБ)").arg(shownName).toStdString());
}

} // namespace

std::string ReadResultFile(const QString& fileName)
{
    const QString shownName = QDir::toNativeSeparators(fileName);
    // Only a regular file is read: opening a pipe waits for a writer that
    // may never come, and a device has no end to read up to.
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly))
        FailOpen(shownName);
    if (file.size() > kMaxResultFileSize)
        FailTooLarge(shownName);

    // At most one byte beyond the limit is read, so a file that grows while
    // it is read cannot make us take it all into memory.
    const QByteArray bytes = file.read(kMaxResultFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        FailOpen(shownName);
    if (bytes.size() > kMaxResultFileSize)
        FailTooLarge(shownName);
    return bytes.toStdString();
}
