// SPDX-License-Identifier: GPL-3.0-or-later

#include "ComparisonPage.h"

#include "PdfBytes.h"
#include "ReportPage.h"
#include "chart/CompareChart.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <array>

namespace {

// Lays out and draws a comparison as a single landscape A4 page. comparisonPdf works from the top
// down, moving one vertical position past the title and the chart to where drawTable begins, while
// the foot is placed from the bottom edge. Sizes are given in millimetres or points and converted
// to the writer's dots. The painter's font is set before each part, because the metrics that give
// heights and shortened texts are taken from it.
constexpr double kMarginMillimetres = 15.0;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kTitlePoints = 14.0;
constexpr double kTablePoints = 10.0;
constexpr double kFootPoints = 8.0;
constexpr double kRuleMillimetres = 0.2;
// The chart's share of the text block's height; the title, the table of
// at most seven results and the foot share the rest.
constexpr double kChartShare = 0.58;
constexpr double kGapMillimetres = 4.0;

// The families are tried in order, with the style hint guiding the choice if neither is installed.
QFont pointFont(double points, bool bold = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("ComparisonPage", text);
}

// A result's date: its label's first line (a FileStem may stand beneath it).
QString dateOf(const ComparedResult& result)
{
    return result.label.section(QLatin1Char('\n'), 0, 0);
}

// The dates come from the first and last entries in list order, so the chart's order decides the
// span shown.
QString titleOf(const CompareChart& chart)
{
    const QList<ComparedResult> results = chart.results();
    const QString person = chart.title().isEmpty() ? chart.note() : chart.title();
    if (results.isEmpty())
        return person;
    // The first arg call fills %1 to %3 together, leaving %4 for the count.
    return tr("%1, %2 – %3, тестов: %4")
        .arg(person, dateOf(results.constFirst()), dateOf(results.constLast()))
        .arg(results.size());
}

// Takes the text size from the painter's current font, so the caller sets that first. Of area it
// uses the left, top and width; the rows are not checked against its bottom.
void drawTable(QPainter& painter, const QList<ComparedResult>& results, const QRectF& area, double rule)
{
    const QLocale locale;
    const std::array<QString, 5> heading{tr("Тест"), tr("Среднее время, сек"), tr("SD, сек"), tr("N+"), tr("N-")};
    // The shares add up to 1, so the columns fill the width: the first takes 36 of every 100 dots.
    const std::array<double, 5> shares{0.36, 0.19, 0.15, 0.15, 0.15};
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double rowHeight = metrics.height() * 1.5;
    QPen pen(Qt::black);
    pen.setWidthF(rule);
    painter.setPen(pen);

    const auto drawRow = [&](double top, const std::array<QString, 5>& cells, bool bold) {
        QFont font = painter.font();
        // Set for every row, as the heading's bold would otherwise carry over to the results.
        font.setBold(bold);
        painter.setFont(font);
        double left = area.left();
        for (std::size_t column = 0; column < cells.size(); ++column) {
            const QRectF cell(left, top, area.width() * shares[column], rowHeight);
            painter.drawRect(cell);
            const Qt::Alignment alignment = column == 0 ? Qt::AlignLeft : Qt::AlignRight;
            // The text is inset by a quarter of the row height on both sides, hence the half taken
            // off the width when it is shortened.
            painter.drawText(cell.adjusted(rowHeight / 4, 0, -rowHeight / 4, 0), alignment | Qt::AlignVCenter,
                             metrics.elidedText(cells[column], Qt::ElideRight, cell.width() - rowHeight / 2));
            left += cell.width();
        }
    };
    double top = area.top();
    drawRow(top, heading, true);
    for (const ComparedResult& result : results) {
        // Moves down before drawing, so the first result lands below the heading.
        top += rowHeight;
        drawRow(top,
                {QString(result.label).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                 locale.toString(result.mean, 'f', 2), locale.toString(result.sd, 'f', 2),
                 locale.toString(result.correct, 'f', 0), locale.toString(result.wrong, 'f', 0)},
                false);
    }
}

} // namespace

QByteArray comparisonPdf(const CompareChart& chart, const QDate& printDate)
{
    return reproduciblePdf([&](QPdfWriter& writer) {
        // Set before the painter starts, so that the page opens in this size and orientation.
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                        QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
                        QPageLayout::Millimeter));
        writer.setCreator(reportProgramLine());
        const QString title = titleOf(chart);
        writer.setTitle(title);
        QPainter painter(&writer);
        // At 1200 dots per inch, for example, this is about 47.2, and a 4 mm gap is about 189
        // dots.
        const double dotsPerMillimetre = writer.logicalDpiY() / kMillimetresPerInch;
        // The writer's width and height leave out the margins, and its origin is their inner
        // corner.
        const QRectF block(0, 0, writer.width(), writer.height());

        // Binding the font to the writer makes its points count at the writer's resolution, not
        // the screen's.
        painter.setFont(QFont(pointFont(kTitlePoints, true), &writer));
        const QFontMetricsF titleMetrics(painter.font(), &writer);
        painter.drawText(QRectF(block.left(), block.top(), block.width(), titleMetrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop,
                         titleMetrics.elidedText(title, Qt::ElideRight, block.width()));
        double top = block.top() + titleMetrics.height() + kGapMillimetres * dotsPerMillimetre;

        // The chart keeps its picture's proportions.
        QSizeF size = QSizeF(CompareChart::kPictureSize)
                          .scaled(block.width(), block.height() * kChartShare, Qt::KeepAspectRatio);
        // Half of the unused width goes to the left, which centres the chart when the height
        // limits its size.
        chart.drawOnPaper(painter,
                          QRectF(block.left() + (block.width() - size.width()) / 2, top, size.width(), size.height()));
        top += size.height() + kGapMillimetres * dotsPerMillimetre;

        painter.setFont(QFont(pointFont(kTablePoints), &writer));
        drawTable(painter, chart.results(), QRectF(block.left(), top, block.width(), block.bottom() - top),
                  kRuleMillimetres * dotsPerMillimetre);

        painter.setFont(QFont(pointFont(kFootPoints), &writer));
        const QFontMetricsF footMetrics(painter.font(), &writer);
        // Both foot texts share this rectangle, one aligned left and one right.
        const QRectF foot(block.left(), block.bottom() - footMetrics.height(), block.width(), footMetrics.height());
        painter.drawText(foot, Qt::AlignLeft | Qt::AlignBottom, reportProgramLine());
        // The fixed pattern keeps the date independent of the locale.
        painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom, printDate.toString(QStringLiteral("dd.MM.yyyy")));
    });
}
