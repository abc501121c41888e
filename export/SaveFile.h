#pragma once

// Writes a whole file so that a failure never damages what was there: the
// bytes go to a temporary file in the target's folder, which replaces the
// target only once it is complete. Raises EFCreateError ("Cannot create file
// %s") when the file cannot be created, EWriteError ("Stream write error")
// when writing stops short.

#include <QByteArray>
#include <QString>

void SaveFile(const QString& fileName, const QByteArray& bytes);
