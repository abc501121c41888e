// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramIcon.h"

#include <array>

// The resource lives in a static library, so nothing registers it by itself;
// registering it again is harmless.
static void registerProgramResource()
{
    Q_INIT_RESOURCE(tarpen);
}

namespace {
constexpr std::array kIconSizes = {16, 24, 32, 48, 64, 128, 256};
constexpr int kPictureSize = 32;

QString iconFile(int size)
{
    return QStringLiteral(":/icons/tarpen-%1.png").arg(size);
}
} // namespace

QIcon programIcon()
{
    registerProgramResource();
    QIcon icon;
    for (const int size : kIconSizes)
        icon.addFile(iconFile(size), QSize(size, size));
    return icon;
}

QPixmap programPicture()
{
    registerProgramResource();
    return QPixmap(iconFile(kPictureSize));
}
