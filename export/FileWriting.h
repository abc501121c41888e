// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Qt file names at the edge of the plain C++ writers.

#include "base/SaveFile.h"

#include <QByteArray>
#include <QString>

// Writes the bytes as the whole file; a failure leaves an existing file as it
// was. CreateFileError ("Cannot create file %s") when the file cannot be
// created, WriteError ("Stream write error") when writing stops short. A link
// at fileName is followed or replaced as links says (base/SaveFile.h).
void writeWholeFile(const QString& fileName, const QByteArray& bytes, LinkAtName links = LinkAtName::Follow);
