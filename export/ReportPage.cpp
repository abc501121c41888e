// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReportPage.h"

#include "base/Version.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <memory>
#include <vector>

namespace {

constexpr double kMarginMillimetres = 20.0;
constexpr double kMillimetresPerInch = 25.4;

constexpr double kHeadingPoints = 12.0;
constexpr double kAnalysisPoints = 10.0;
constexpr double kFootPoints = 8.0;
constexpr int kTabColumns = 8;

// Vertical room, in millimetres.
constexpr double kBelowHeading = 4.0;
constexpr double kBelowChart = 6.0;
constexpr double kAboveFootRule = 3.0;
constexpr double kFootRuleToText = 1.5;
constexpr double kFootRuleWidth = 0.2;

// A part of the foot takes at most this share of the width.
constexpr double kFootPartShare = 0.4;

QFont pointFont(const QString& family, double points, QFont::StyleHint hint)
{
    QFont font(family);
    font.setStyleHint(hint);
    font.setPointSizeF(points);
    return font;
}

// The window's fonts: the memo's monospaced one for the analysis and the
// chart's for the rest.
QFont analysisFont()
{
    QFont font = pointFont(QStringLiteral("Courier New"), kAnalysisPoints, QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

QFont headingFont()
{
    QFont font = pointFont(QStringLiteral("Arial"), kHeadingPoints, QFont::SansSerif);
    font.setBold(true);
    return font;
}

QFont footFont()
{
    return pointFont(QStringLiteral("Arial"), kFootPoints, QFont::SansSerif);
}

// One line of text as it stands on the page: a line of a laid-out paragraph,
// which a long analysis line wraps into several of.
struct TextRow
{
    const QTextLayout* layout;
    int line;
};

class PageWriter
{
public:
    PageWriter(QPainter& painter, QPagedPaintDevice& device)
        : m_painter(painter)
        , m_device(device)
        , m_dotsPerMillimetre(device.logicalDpiY() / kMillimetresPerInch)
        , m_block(0, 0, device.width(), device.height())
    { }

    double millimetres(double value) const { return value * m_dotsPerMillimetre; }
    const QRectF& block() const { return m_block; }
    QPaintDevice* device() const { return &m_device; }

    // Lays a paragraph out over the width of the text block, wrapping at
    // word boundaries or, for a word longer than the block, anywhere.
    const QTextLayout& layOut(const QString& text, const QFont& font, Qt::Alignment alignment)
    {
        auto layout = std::make_unique<QTextLayout>(text, font, &m_device);
        QTextOption option(alignment);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTabStopDistance(kTabColumns * QFontMetricsF(font, &m_device).horizontalAdvance(QLatin1Char(' ')));
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(m_block.width());
            line.setPosition(QPointF(0, 0));
        }
        layout->endLayout();
        m_layouts.push_back(std::move(layout));
        return *m_layouts.back();
    }

    void drawRow(const TextRow& row, double top) const
    {
        row.layout->lineAt(row.line).draw(&m_painter, QPointF(m_block.left(), top));
    }

private:
    QPainter& m_painter;
    QPagedPaintDevice& m_device;
    double m_dotsPerMillimetre;
    QRectF m_block;
    std::vector<std::unique_ptr<QTextLayout>> m_layouts;
};

std::vector<TextRow> rowsOf(const QTextLayout& layout)
{
    std::vector<TextRow> rows;
    for (int i = 0; i < layout.lineCount(); ++i)
        rows.push_back({&layout, i});
    return rows;
}

void drawFoot(QPainter& painter, const PageWriter& page, const ReportContent& content, double footTop)
{
    const QRectF& block = page.block();
    painter.save();
    QPen rule(Qt::black);
    rule.setWidthF(page.millimetres(kFootRuleWidth));
    painter.setPen(rule);
    painter.drawLine(QPointF(block.left(), footTop), QPointF(block.right(), footTop));

    const QFont font(footFont(), page.device());
    painter.setFont(font);
    const QFontMetricsF metrics(font, page.device());
    const QRectF line(block.left(), footTop + page.millimetres(kFootRuleToText), block.width(), metrics.height());
    const double partWidth = block.width() * kFootPartShare;
    painter.drawText(line, Qt::AlignLeft | Qt::AlignTop,
                     metrics.elidedText(content.resultFileName, Qt::ElideMiddle, partWidth));
    painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop, reportProgramLine());
    painter.drawText(line, Qt::AlignRight | Qt::AlignTop, content.printDate.toString(QStringLiteral("dd.MM.yyyy")));
    painter.restore();
}

} // namespace

ReportPage::ReportPage(ReportContent content)
    : m_content(std::move(content))
{ }

QPageLayout ReportPage::pageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
                       QPageLayout::Millimeter);
}

void ReportPage::draw(QPainter& painter, QPagedPaintDevice& device) const
{
    PageWriter page(painter, device);
    const QRectF& block = page.block();

    const QFont foot(footFont(), &device);
    const double footHeight = page.millimetres(kFootRuleToText) + QFontMetricsF(foot, &device).height();
    const double footTop = block.bottom() - footHeight;
    const double textBottom = footTop - page.millimetres(kAboveFootRule);

    std::vector<TextRow> heading;
    for (const QString& line : m_content.titleLines) {
        const std::vector<TextRow> rows = rowsOf(page.layOut(line, headingFont(), Qt::AlignHCenter));
        heading.insert(heading.end(), rows.begin(), rows.end());
    }
    std::vector<TextRow> analysis;
    for (const QString& line : m_content.analysisLines) {
        const std::vector<TextRow> rows = rowsOf(page.layOut(line, analysisFont(), Qt::AlignLeft));
        analysis.insert(analysis.end(), rows.begin(), rows.end());
    }
    const double headingSpacing = QFontMetricsF(QFont(headingFont(), &device), &device).lineSpacing();
    const double analysisSpacing = QFontMetricsF(QFont(analysisFont(), &device), &device).lineSpacing();

    double top = block.top();
    for (const TextRow& row : heading) {
        page.drawRow(row, top);
        top += headingSpacing;
    }
    if (!heading.empty())
        top += page.millimetres(kBelowHeading);

    if (m_content.drawChart && !m_content.chartSize.isEmpty()) {
        // Across the text block, unless a page too short for that (a small
        // paper in the printer) makes it smaller.
        QSizeF chart = m_content.chartSize.scaled(block.width(), block.width() * 2, Qt::KeepAspectRatio);
        const double room = textBottom - top - page.millimetres(kBelowChart);
        if (chart.height() > room)
            chart = chart.scaled(block.width(), std::max(room, 0.0), Qt::KeepAspectRatio);
        if (!chart.isEmpty()) {
            const QRectF target(block.left() + (block.width() - chart.width()) / 2, top, chart.width(), chart.height());
            m_content.drawChart(painter, target);
            top += chart.height() + page.millimetres(kBelowChart);
        }
    }

    bool rowsOnPage = false;
    for (const TextRow& row : analysis) {
        // A page takes at least one row, however short its text block.
        if (rowsOnPage && top + analysisSpacing > textBottom) {
            drawFoot(painter, page, m_content, footTop);
            device.newPage();
            top = block.top();
            rowsOnPage = false;
        }
        page.drawRow(row, top);
        top += analysisSpacing;
        rowsOnPage = true;
    }
    drawFoot(painter, page, m_content, footTop);
}

QByteArray ReportPage::pdf(const QPageLayout& layout) const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(layout);
        writer.setCreator(reportProgramLine());
        writer.setTitle(m_content.titleLines.join(QLatin1Char(' ')));
        QPainter painter(&writer);
        draw(painter, writer);
    }
    return buffer.data();
}

QString reportProgramLine()
{
    return QCoreApplication::translate("ReportPage", "Tarpen ") + QLatin1String(kTarpenVersion);
}
