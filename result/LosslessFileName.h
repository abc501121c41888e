// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// File names as the system gives them, in Qt text and back without loss. On
// Linux a name is bytes, often not UTF-8 (a Windows-1251 "Иванов.txt" from
// a USB stick); Qt's own decoding turns such bytes into U+FFFD, after which
// the file cannot be named again. Here each byte that is not part of UTF-8
// text becomes the lone surrogate U+DC80 + (byte - 0x80) and turns back
// into that byte, so that a file is opened by the bytes it was named with.
// On Windows names are UTF-16 already and pass unchanged.
// LosslessFileNamePosix.cpp and LosslessFileNameWindows.cpp hold what
// differs between the two.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <filesystem>

// The command line's arguments, decoded so (on Windows Qt's own).
QStringList losslessArguments(int argc, char* argv[]);

// The file name as the standard library takes it, with the platform's own
// separators (so that messages show the name as the user knows it), and the
// bytes of a name that is not UTF-8 as they were.
std::filesystem::path fileSystemPath(const QString& fileName);
// The standard library's file name as Qt text, the reverse of fileSystemPath.
QString fileNameOf(const std::filesystem::path& path);

// The escapes themselves: bytes to text and back.
QString fileNameFromBytes(const QByteArray& bytes);
QByteArray bytesFromFileName(const QString& fileName);

// The name made absolute against the current folder and cleaned, as
// QFileInfo::absoluteFilePath makes it, but keeping the escaped bytes.
QString absoluteFileName(const QString& fileName);
