// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReportPage.h"

#include "PdfBytes.h"
#include "base/Version.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <set>
#include <vector>

namespace {

constexpr double kMarginMillimetres = 20.0;
constexpr double kMillimetresPerInch = 25.4;

constexpr double kHeadingPoints = 12.0;
constexpr double kAnalysisPoints = 10.0;
constexpr double kFootPoints = 8.0;
constexpr int kTabColumns = 8;
// The analysis's lines are this wide: its font is made a little smaller
// where it would come out wider than the block.
constexpr int kAnalysisColumns = 80;

// Vertical room, in millimetres.
constexpr double kBelowHeading = 4.0;
constexpr double kBelowChart = 6.0;
constexpr double kAboveFootRule = 3.0;
constexpr double kFootRuleToText = 1.5;
constexpr double kFootRuleWidth = 0.2;

// A part of the foot takes at most this share of the width.
constexpr double kFootPartShare = 0.4;

// The control pictures that stand for the control bytes of a result
// (result/Windows1251.h), and the share of a character cell that the box
// drawn for one takes.
constexpr char16_t kFirstControlPicture = 0x2400;
constexpr char16_t kLastControlPicture = 0x241F;
constexpr char16_t kDeletePicture = 0x2421;
constexpr char16_t kSoftHyphen = 0x00AD;
constexpr double kControlBoxShare = 0.8;

bool isControlPicture(QChar character)
{
    const char16_t code = character.unicode();
    return (code >= kFirstControlPicture && code <= kLastControlPicture) || code == kDeletePicture;
}

int controlByte(QChar character)
{
    return character.unicode() == kDeletePicture ? 0x7F : character.unicode() - kFirstControlPicture;
}

// The window's fonts: the memo's monospaced one for the analysis and the
// chart's for the rest, each followed by DejaVu for the characters it lacks.
QFont pointFont(const QStringList& families, double points, QFont::StyleHint hint)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPointSizeF(points);
    return font;
}

QFont analysisFont()
{
    QFont font = pointFont({QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono")}, kAnalysisPoints,
                           QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

QFont headingFont()
{
    QFont font = pointFont({QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")}, kHeadingPoints, QFont::SansSerif);
    font.setBold(true);
    return font;
}

QFont footFont()
{
    return pointFont({QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")}, kFootPoints, QFont::SansSerif);
}

// A line of the analysis as it stands in the memo's columns: tabs to the
// next stop of 8 columns, a soft hyphen (which would vanish) as a hyphen.
QString columnText(const QString& line)
{
    QString text;
    text.reserve(line.size());
    for (const QChar character : line) {
        if (character == QLatin1Char('\t'))
            text += QString(kTabColumns - text.size() % kTabColumns, QLatin1Char(' '));
        else if (character.unicode() == kSoftHyphen)
            text += QLatin1Char('-');
        else
            text += character;
    }
    return text;
}

// Where the row starting at `from` ends: the whole rest when it fits in
// `columns`, else after the last space within them, else after `columns`
// characters (never inside a surrogate pair).
qsizetype rowEnd(const QString& text, qsizetype from, qsizetype columns)
{
    if (text.size() - from <= columns)
        return text.size();
    const qsizetype limit = from + columns;
    for (qsizetype i = limit; i > from; --i) {
        if (text.at(i) == QLatin1Char(' '))
            return i + 1;
    }
    return text.at(limit).isLowSurrogate() ? limit - 1 : limit;
}

// One row of text on the page and the analysis line it belongs to (-1: a
// line of the report's own).
struct TextRow
{
    QString text;
    qsizetype line;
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
    QPainter& painter() const { return m_painter; }

    // Whether some installed font draws the character (a glyph other than
    // the missing one), in this font or its fallbacks.
    bool drawable(char32_t character, const QFont& font)
    {
        const auto known = m_drawable.constFind(character);
        if (known != m_drawable.cend())
            return *known;
        QTextLayout layout(QString::fromUcs4(&character, 1), font, &m_device);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        bool found = true;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const QList<quint32> glyphs = run.glyphIndexes();
            found = found && std::ranges::find(glyphs, 0u) == glyphs.end();
        }
        m_drawable.insert(character, found);
        return found;
    }

private:
    QPainter& m_painter;
    QPagedPaintDevice& m_device;
    double m_dotsPerMillimetre;
    QRectF m_block;
    QHash<char32_t, bool> m_drawable;
};

// Draws a row of the analysis with its top at `top`: the text in runs
// between the control pictures, each of which is a box with its byte's code
// in hexadecimal, one character wide.
void drawAnalysisRow(const PageWriter& page, const QFont& font, const QString& text, double top)
{
    QPainter& painter = page.painter();
    const QFontMetricsF metrics(font, page.device());
    const double cell = metrics.horizontalAdvance(QLatin1Char(' '));
    const double baseline = top + metrics.ascent();
    double x = page.block().left();
    qsizetype runStart = 0;
    auto drawRun = [&](qsizetype end) {
        const QString run = text.mid(runStart, end - runStart);
        painter.drawText(QPointF(x, baseline), run);
        x += metrics.horizontalAdvance(run);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isControlPicture(text.at(i)))
            continue;
        drawRun(i);
        const QRectF box(x + cell * (1 - kControlBoxShare) / 2, baseline - metrics.ascent() * kControlBoxShare,
                         cell * kControlBoxShare, metrics.ascent() * kControlBoxShare);
        painter.save();
        QPen pen(Qt::black);
        pen.setWidthF(page.millimetres(kFootRuleWidth) / 2);
        painter.setPen(pen);
        painter.drawRect(box);
        QFont code(font, page.device());
        code.setPointSizeF(font.pointSizeF() / 3);
        painter.setFont(code);
        painter.drawText(box, Qt::AlignCenter,
                         QStringLiteral("%1").arg(controlByte(text.at(i)), 2, 16, QLatin1Char('0')).toUpper());
        painter.restore();
        x += cell;
        runStart = i + 1;
    }
    drawRun(text.size());
}

void drawFoot(const PageWriter& page, const ReportContent& content, double footTop, int pageNumber, int pageCount)
{
    QPainter& painter = page.painter();
    const QRectF& block = page.block();
    painter.save();
    QPen rule(Qt::black);
    rule.setWidthF(page.millimetres(kFootRuleWidth));
    painter.setPen(rule);
    painter.drawLine(QPointF(block.left(), footTop), QPointF(block.right(), footTop));

    const QFont font(footFont(), page.device());
    painter.setFont(font);
    const QFontMetricsF metrics(font, page.device());
    const double partWidth = block.width() * kFootPartShare;
    QRectF line(block.left(), footTop + page.millimetres(kFootRuleToText), block.width(), metrics.height());
    painter.drawText(line, Qt::AlignLeft | Qt::AlignTop,
                     metrics.elidedText(content.subjectLine, Qt::ElideRight, block.width() - partWidth));
    painter.drawText(line, Qt::AlignRight | Qt::AlignTop,
                     QCoreApplication::translate("ReportPage", "Стр. %1 из %2").arg(pageNumber).arg(pageCount));
    line.translate(0, metrics.lineSpacing());
    painter.drawText(line, Qt::AlignLeft | Qt::AlignTop,
                     metrics.elidedText(content.resultFileName, Qt::ElideMiddle, partWidth));
    painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop, reportProgramLine());
    painter.drawText(line, Qt::AlignRight | Qt::AlignTop, content.printDate.toString(QStringLiteral("dd.MM.yyyy")));
    painter.restore();
}

// The rows of the analysis lines over `columns` characters, wrapped at
// spaces or, for a word longer than a row, anywhere; a row wider than the
// block (characters from a wider fallback font) is shortened to fit. No
// more than `mostRows` rows are made.
std::vector<TextRow> analysisRows(const QStringList& lines, qsizetype columns, const QFontMetricsF& metrics,
                                  double width, std::size_t mostRows)
{
    std::vector<TextRow> rows;
    for (qsizetype line = 0; line < lines.size() && rows.size() < mostRows; ++line) {
        const QString text = columnText(lines[line]);
        qsizetype from = 0;
        do {
            qsizetype end = rowEnd(text, from, columns);
            while (end - from > 1 && metrics.horizontalAdvance(text.mid(from, end - from)) > width)
                --end;
            rows.push_back({text.mid(from, end - from), line});
            from = end;
        } while (from < text.size() && rows.size() < mostRows);
    }
    return rows;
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
    const double footHeight = page.millimetres(kFootRuleToText) + 2 * QFontMetricsF(foot, &device).lineSpacing();
    const double footTop = block.bottom() - footHeight;
    const double textBottom = footTop - page.millimetres(kAboveFootRule);

    QFont analysis(analysisFont(), &device);
    const double wide = kAnalysisColumns * QFontMetricsF(analysis, &device).horizontalAdvance(QLatin1Char(' '));
    if (wide > block.width())
        analysis.setPointSizeF(analysis.pointSizeF() * block.width() / wide);
    const QFontMetricsF analysisMetrics(analysis, &device);
    const double analysisSpacing = analysisMetrics.lineSpacing();
    const QFont heading(headingFont(), &device);
    const QFontMetricsF headingMetrics(heading, &device);

    // The first page: the chart, or without one the title lines as heading.
    const bool withChart = m_content.drawChart && !m_content.chartSize.isEmpty();
    QSizeF chart;
    double firstTop = block.top();
    if (withChart) {
        // Across the text block, unless a page too short for that (a small
        // paper in the printer) makes it smaller.
        chart = m_content.chartSize.scaled(block.width(), block.width() * 2, Qt::KeepAspectRatio);
        const double room = textBottom - block.top() - page.millimetres(kBelowChart);
        if (chart.height() > room)
            chart = chart.scaled(block.width(), std::max(room, 0.0), Qt::KeepAspectRatio);
        if (!chart.isEmpty())
            firstTop += chart.height() + page.millimetres(kBelowChart);
    } else if (!m_content.titleLines.isEmpty()) {
        firstTop += m_content.titleLines.size() * headingMetrics.lineSpacing() + page.millimetres(kBelowHeading);
    }

    // A page takes at least one row, however short its text block.
    const auto rowsFitting = [&](double top) {
        return std::max<std::size_t>(1, static_cast<std::size_t>(std::max(0.0, (textBottom - top) / analysisSpacing)));
    };
    const std::size_t firstRows = rowsFitting(firstTop);
    const std::size_t laterRows = rowsFitting(block.top());
    const std::size_t mostRows = firstRows + laterRows * (kMostPages - 1);

    const qsizetype columns = std::max<qsizetype>(
        1, static_cast<qsizetype>(block.width() / analysisMetrics.horizontalAdvance(QLatin1Char(' '))));
    // One row more than the pages hold tells that the analysis was cut.
    std::vector<TextRow> rows
        = analysisRows(m_content.analysisLines, columns, analysisMetrics, block.width(), mostRows + 1);

    // The report's own closing lines, which must fit too: the number of
    // lines left out and the characters no font draws.
    const auto closingRows = [&](qsizetype shownLines) {
        std::vector<TextRow> lines;
        const qsizetype omitted = m_content.omittedLines + m_content.analysisLines.size() - shownLines;
        if (omitted > 0) {
            lines.push_back({QCoreApplication::translate("ReportPage", "… не показано строк анализа: %1 (из %2)")
                                 .arg(omitted)
                                 .arg(m_content.analysisLines.size() + m_content.omittedLines),
                             -1});
        }
        std::set<char32_t> missing;
        for (const TextRow& row : rows) {
            if (row.line >= shownLines)
                break;
            for (const char32_t character : row.text.toUcs4()) {
                const bool picture = character <= 0xFFFF && isControlPicture(QChar(static_cast<char16_t>(character)));
                if (character > 0x7F && !picture && !page.drawable(character, analysis))
                    missing.insert(character);
            }
        }
        if (!missing.empty()) {
            QStringList names;
            for (const char32_t character : missing)
                names << QStringLiteral("U+%1").arg(static_cast<uint>(character), 4, 16, QLatin1Char('0')).toUpper();
            lines.push_back({QCoreApplication::translate("ReportPage", "Нет ни в одном шрифте: %1")
                                 .arg(names.join(QStringLiteral(", "))),
                             -1});
        }
        return lines;
    };
    // Room is kept for the closing lines; a line the cut goes through is
    // left out whole.
    const std::size_t keep = mostRows - 2;
    if (rows.size() > keep) {
        const qsizetype partial = rows[keep].line;
        rows.resize(keep);
        while (!rows.empty() && rows.back().line == partial)
            rows.pop_back();
    }
    const qsizetype shownLines = rows.empty() ? 0 : rows.back().line + 1;
    const std::vector<TextRow> closing = closingRows(shownLines);
    rows.insert(rows.end(), closing.begin(), closing.end());

    const int pageCount
        = rows.size() <= firstRows ? 1 : 1 + static_cast<int>((rows.size() - firstRows + laterRows - 1) / laterRows);

    if (withChart && !chart.isEmpty()) {
        const QRectF target(block.left() + (block.width() - chart.width()) / 2, block.top(), chart.width(),
                            chart.height());
        m_content.drawChart(painter, target);
    } else if (!withChart) {
        painter.save();
        painter.setFont(heading);
        double top = block.top();
        for (const QString& line : m_content.titleLines) {
            painter.drawText(QRectF(block.left(), top, block.width(), headingMetrics.lineSpacing()),
                             Qt::AlignHCenter | Qt::AlignTop,
                             headingMetrics.elidedText(line, Qt::ElideRight, block.width()));
            top += headingMetrics.lineSpacing();
        }
        painter.restore();
    }

    painter.save();
    painter.setFont(analysis);
    int pageNumber = 1;
    double top = firstTop;
    std::size_t onPage = 0;
    for (const TextRow& row : rows) {
        if (onPage == (pageNumber == 1 ? firstRows : laterRows)) {
            drawFoot(page, m_content, footTop, pageNumber, pageCount);
            device.newPage();
            ++pageNumber;
            top = block.top();
            onPage = 0;
        }
        drawAnalysisRow(page, analysis, row.text, top);
        top += analysisSpacing;
        ++onPage;
    }
    painter.restore();
    drawFoot(page, m_content, footTop, pageNumber, pageCount);
}

QByteArray ReportPage::pdf(const QPageLayout& layout) const
{
    return reproduciblePdf([this, &layout](QPdfWriter& writer) {
        writer.setPageLayout(layout);
        writer.setCreator(reportProgramLine());
        writer.setTitle(m_content.titleLines.join(QLatin1Char(' ')));
        QPainter painter(&writer);
        draw(painter, writer);
    });
}

QString reportProgramLine()
{
    return QCoreApplication::translate("ReportPage", "Tarpen ") + QLatin1String(kTarpenVersion);
}
