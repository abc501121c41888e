// SPDX-License-Identifier: GPL-3.0-or-later

#include "export/FileWriting.h"

#include "base/SaveFile.h"
#include "result/LosslessFileName.h"

// Writes the bytes to a SaveFile at the converted path, then commits once they are all handed
// over.
void writeWholeFile(const QString& fileName, const QByteArray& bytes, LinkAtName links)
{
    SaveFile file(fileSystemPath(fileName), links);
    file.stream().write(bytes.constData(), bytes.size());
    file.commit();
}
