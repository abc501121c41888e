#include "ResultFile.h"

#include "Scrambling.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

[[noreturn]] void failOpen(const QString& shownName)
{
    throw OpenFileError(QStringLiteral("Cannot open file %1").arg(shownName).toStdString());
}

[[noreturn]] void failTooLarge(const QString& shownName)
{
    throw ResultTooLargeError(
        QStringLiteral("Файл %1 слишком велик для файла результатов (больше 16 МиБ)").arg(shownName).toStdString());
}

} // namespace

std::string readResultFile(const QString& fileName)
{
    const QString shownName = QDir::toNativeSeparators(fileName);
    // Only a regular file is read: opening a pipe waits for a writer that
    // may never come, and a device has no end to read up to.
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly))
        failOpen(shownName);
    if (file.size() > kMaxResultFileSize)
        failTooLarge(shownName);

    // At most one byte beyond the limit is read, so a file that grows while
    // it is read cannot make us take it all into memory.
    const QByteArray bytes = file.read(kMaxResultFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        failOpen(shownName);
    if (bytes.size() > kMaxResultFileSize)
        failTooLarge(shownName);
    return bytes.toStdString();
}

ResultText readResultLines(const QString& fileName, const std::string& key)
{
    std::string text = readResultFile(fileName);
    scramble(text, key);
    ResultText lines;
    lines.setText(std::move(text));
    return lines;
}
