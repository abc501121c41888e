// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A PDF file as Debian's poppler tools read it: pages and paper (pdfinfo),
// fonts and whether they are embedded (pdffonts), images (pdfimages) and
// the text (pdftotext -layout). The tools' paths come from the build.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace PdfTools {

// The tool's standard output; empty when it failed.
inline QString run(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The value of a field of pdfinfo ("Pages", "Page size"), trimmed.
inline QString info(const QString& file, const QString& field)
{
    const QString output = run(QStringLiteral(TARPEN_PDFINFO), {file});
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(field)),
                                  QRegularExpression::MultilineOption);
    return line.match(output).captured(1).trimmed();
}

inline int pageCount(const QString& file)
{
    bool ok = false;
    const int pages = info(file, QStringLiteral("Pages")).toInt(&ok);
    return ok ? pages : -1;
}

struct Font
{
    QString name;
    bool embedded = false;
};

inline QList<Font> fonts(const QString& file)
{
    QList<Font> fonts;
    const QStringList lines = run(QStringLiteral(TARPEN_PDFFONTS), {file}).split(QLatin1Char('\n'));
    // Two heading lines; the columns after the name and type are the
    // encoding, then "emb sub uni" as yes or no, then the object's number.
    const QRegularExpression row(
        QStringLiteral("^(\\S+)\\s.*\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"));
    for (const QString& line : lines.mid(2)) {
        const QRegularExpressionMatch match = row.match(line);
        if (match.hasMatch())
            fonts.append({match.captured(1), match.captured(2) == QLatin1String("yes")});
    }
    return fonts;
}

// The images on the pages, or -1 when the tool failed.
inline int imageCount(const QString& file)
{
    const QString output = run(QStringLiteral(TARPEN_PDFIMAGES), {QStringLiteral("-list"), file});
    if (output.isEmpty())
        return -1;
    return static_cast<int>(output.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()) - 2;
}

// The text with its layout kept; pages from first to last (0: all).
inline QString text(const QString& file, int first = 0, int last = 0)
{
    QStringList arguments{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (first > 0)
        arguments << QStringLiteral("-f") << QString::number(first);
    if (last > 0)
        arguments << QStringLiteral("-l") << QString::number(last);
    return run(QStringLiteral(TARPEN_PDFTOTEXT), arguments << file << QStringLiteral("-"));
}

// The text with every run of white space made one space, for comparing
// lines that the page may have wrapped.
inline QString simplified(const QString& text)
{
    return text.simplified();
}

} // namespace PdfTools
