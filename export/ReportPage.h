// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The protocol of a result on paper: A4 portrait with margins of 20 mm. The
// first page has the chart's two title lines as its heading, the chart drawn
// as vectors across the text block, and below it the analysis exactly as the
// memo holds it, in a monospaced font so that the task table keeps its
// columns. An analysis that does not fit flows onto further pages. Every
// page ends in a foot with the result file's name, the program and its
// version, and the date of printing.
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
    QStringList titleLines;
    QStringList analysisLines;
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
    explicit ReportPage(ReportContent content);

    // A4 portrait, margins of 20 mm.
    static QPageLayout pageLayout();

    // Draws the report with an active painter on the device, from the
    // device's current page on, within its page's margins; further pages
    // are started with device.newPage().
    void draw(QPainter& painter, QPagedPaintDevice& device) const;

    // The report as the bytes of a PDF file, fonts embedded, on pages of
    // the layout.
    QByteArray pdf(const QPageLayout& layout = pageLayout()) const;

    const ReportContent& content() const { return m_content; }

private:
    ReportContent m_content;
};

// "Tarpen <version>", as the foot names the program.
QString reportProgramLine();
