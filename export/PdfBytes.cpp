// SPDX-License-Identifier: GPL-3.0-or-later

#include "PdfBytes.h"

#include <QBuffer>
#include <QHashSeed>
#include <QPdfWriter>
#include <QScopeGuard>

namespace {

// Qt writes the creation date as "/CreationDate (D:yyyyMMddhhmmssZ" in UTC;
// the digits are replaced by ones of the same length, so that no offset of
// the file moves.
constexpr QByteArrayView kCreationDate = "/CreationDate (D:";
constexpr qsizetype kDateDigits = 14;

} // namespace

QDateTime documentTime()
{
    bool ok = false;
    const qint64 seconds = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    if (ok && seconds >= 0)
        return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    return QDateTime::currentDateTime();
}

QByteArray reproduciblePdf(const std::function<void(QPdfWriter& writer)>& draw)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer keeps its fonts in a hash and writes them in the hash's
        // order, which the process's random seed decides: with a fixed seed
        // while it writes, the order is the same in every run.
        QHashSeed::setDeterministicGlobalSeed();
        const auto randomAgain = qScopeGuard([] { QHashSeed::resetRandomGlobalSeed(); });
        QPdfWriter writer(&buffer);
        draw(writer);
    }
    QByteArray bytes = buffer.data();
    const qsizetype at = bytes.indexOf(kCreationDate);
    if (at >= 0 && at + kCreationDate.size() + kDateDigits <= bytes.size()) {
        const QByteArray digits = documentTime().toUTC().toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1();
        if (digits.size() == kDateDigits)
            bytes.replace(at + kCreationDate.size(), kDateDigits, digits);
    }
    return bytes;
}
