/*
 * Saves bytes as a whole file through QSaveFile, turning a failure to open, write or commit into
 * an exception.
 */
#include "SaveFile.h"

#include "StreamErrors.h"

#include <QDir>
#include <QSaveFile>

void SaveFile(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(QDir::toNativeSeparators(fileName).toStdString());
    // A short write skips commit(), and the destructor then discards the temporary file.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw EWriteError();
}
