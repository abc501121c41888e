// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The names that a result's outputs get from its FileStem (line 2 of the
// file) and a fixed ending such as " Orka7.gif". The FileStem comes from a
// file that may come from anywhere: it names outputs only when it is a name
// in their folder, never one that leads out of it (../x, /tmp/x) or that
// the system would cut short.

#include <QString>

// True when the FileStem can begin the name of a file in the outputs' folder.
bool stemNamesAFileInTheFolder(const QString& stem);

// The FileStem and the ending, or nothing when the FileStem cannot name a
// file in the folder.
QString outputName(const QString& stem, const QString& ending);
