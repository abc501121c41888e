// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The protocol of a result on paper: A4 portrait with margins of 20 mm. The
// first page has the chart drawn as vectors across the text block (its own
// title lines are the page's heading), and below it the analysis exactly as
// the memo holds it, in a monospaced font so that the task table keeps its
// columns: tabs stop every 8 columns, control bytes show as small boxes
// with their code, a soft hyphen as a hyphen. An analysis that does not fit
// flows onto further pages, at most kMostPages of them; the rest is left
// out with a line that says how many lines were. A character no installed
// font has is named in a line after the analysis. Every page ends in a foot
// with the test person and date and the page's number of all, then the
// result file's name, the program and its version, and the date of printing.
//
// The same drawing serves Save -> Report (a PDF file), the printer and its
// preview, and the headless tool.

#include <QByteArray>
#include <QDate>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;
class QPagedPaintDevice;

struct ReportContent
{
    // Printed as the heading when there is no chart, whose own title they are.
    QStringList titleLines;
    QStringList analysisLines;
    // Lines of the analysis after analysisLines that are not in the report.
    qsizetype omittedLines = 0;
    QString subjectLine; // the test person and the test's date
    QString resultFileName; // the name alone, without its folder
    QDate printDate;
    // The chart's own size, for its proportions on the page, and how it
    // draws itself into a rectangle of a painter.
    QSizeF chartSize;
    std::function<void(QPainter& painter, const QRectF& target)> drawChart;
};

class ReportPage
{
public:
    // No report is longer; a longer analysis is cut.
    static constexpr int kMostPages = 200;

    explicit ReportPage(ReportContent content);

    // A4 portrait, margins of 20 mm.
    static QPageLayout pageLayout();

    // Draws the report with an active painter on the device, from the
    // device's current page on, within its page's margins; further pages
    // are started with device.newPage().
    void draw(QPainter& painter, QPagedPaintDevice& device) const;

    // The report as the bytes of a PDF file, fonts embedded, on pages of
    // the layout, the same bytes for the same content (export/PdfBytes.h).
    QByteArray pdf(const QPageLayout& layout = pageLayout()) const;

    const ReportContent& content() const { return m_content; }

private:
    ReportContent m_content;
};

// "Tarpen <version>", as the foot names the program.
QString reportProgramLine();
