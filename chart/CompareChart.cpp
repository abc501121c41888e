// SPDX-License-Identifier: GPL-3.0-or-later

#include "CompareChart.h"

#include <qcustomplot.h>

#include "PaperPicture.h"

#include <QBuffer>
#include <QImage>
#include <QPicture>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Builds a grid of note, title, legend and axis rect once in the constructor, then refills it with
// new plottables at each setResults, which also sets the ranges and texts. Screen, PNG and paper
// share the one plot: pngBytes and drawOnPaper both go through drawForFile, which lays it out at
// the picture's size on another painter and then puts the window background back. The title, note
// and labels are read back from the plot's own elements, so they need no copies.
const QColor kCorrectColour(0, 128, 0);
const QColor kWrongColour(255, 0, 0);
const QColor kMeanColour(0, 0, 255);
const QColor kNavy(0, 0, 128);

QFont chartFont(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    // Hinted alike on every screen, so that the saved picture is too.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

} // namespace

CompareChart::CompareChart(QWidget* parent)
    : QWidget(parent)
    , m_plot(new QCustomPlot(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_plot);
    setMinimumSize(480, 320);

    m_plot->setBackground(palette().window());
    m_plot->axisRect()->setBackground(Qt::white);
    // The axis rect starts in row 0, so each insertRow pushes it down; it ends in row 3, below the
    // note, the title and the legend.
    m_plot->plotLayout()->insertRow(0);
    m_noteText = new QCPTextElement(m_plot, QString(), chartFont(15, true));
    m_noteText->setTextColor(Qt::red);
    m_plot->plotLayout()->addElement(0, 0, m_noteText);
    m_plot->plotLayout()->insertRow(1);
    m_titleText = new QCPTextElement(m_plot, QString(), chartFont(15));
    m_titleText->setTextColor(kNavy);
    m_plot->plotLayout()->addElement(1, 0, m_titleText);

    // The legend in a row of its own between the title and the axes, so that
    // it hides no bar.
    m_plot->legend->setVisible(true);
    m_plot->legend->setFont(chartFont(12));
    m_plot->legend->setBorderPen(Qt::NoPen);
    m_plot->legend->setBrush(Qt::NoBrush);
    // Fills columns before rows, so the entries stand side by side on one line.
    m_plot->legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    m_plot->axisRect()->insetLayout()->take(m_plot->legend);
    m_plot->plotLayout()->insertRow(2);
    auto* legendRow = new QCPLayoutGrid;
    m_plot->plotLayout()->addElement(2, 0, legendRow);
    // Empty elements on both sides share the spare width equally and so keep the legend centred.
    legendRow->addElement(0, 0, new QCPLayoutElement(m_plot));
    legendRow->addElement(0, 1, m_plot->legend);
    legendRow->addElement(0, 2, new QCPLayoutElement(m_plot));
    legendRow->setColumnStretchFactors({1, 0.001, 1});
    legendRow->setMargins(QMargins(0, 0, 0, 0));
    m_plot->legend->setMargins(QMargins(4, 0, 4, 0));
    // QCustomPlot accepts only stretch factors above zero, so 0.001 stands for no share of the
    // spare height, which goes to the axis rect.
    m_plot->plotLayout()->setRowStretchFactor(1, 0.001);
    m_plot->plotLayout()->setRowStretchFactor(2, 0.001);

    m_plot->yAxis->setLabel(tr("Время выполнения, сек (Mean +/- 2SD)"));
    m_plot->yAxis2->setLabel(tr("Количество выборов"));
    m_plot->yAxis2->setVisible(true);
    m_plot->yAxis2->grid()->setVisible(false);
    for (QCPAxis* axis : {m_plot->xAxis, m_plot->yAxis, m_plot->yAxis2}) {
        axis->setLabelFont(chartFont(13));
        // In pixels, as every text of the chart, so that no screen's scale
        // changes the saved picture.
        axis->setTickLabelFont(chartFont(12));
    }
    m_plot->xAxis->grid()->setVisible(false);
}

CompareChart::~CompareChart() = default;

// Replaces all series: clearPlottables deletes the old ones with their legend entries, so no
// pointer to a series is kept between calls. An empty list still gives valid ranges: x 0.4 to 0.6,
// time 0 to 1.1, counts 0 to 2.
void CompareChart::setResults(const QList<ComparedResult>& results, const QString& title, const QString& note)
{
    m_results = results;
    m_plot->clearPlottables();

    // The counts first, so the time lies over the bars.
    auto* group = new QCPBarsGroup(m_plot);
    // The gap between the two bars is in pixels, while their width of 0.25 is in axis units, where
    // neighbouring results are 1 apart.
    group->setSpacingType(QCPBarsGroup::stAbsolute);
    group->setSpacing(2);
    auto* correct = new QCPBars(m_plot->xAxis, m_plot->yAxis2);
    auto* wrong = new QCPBars(m_plot->xAxis, m_plot->yAxis2);
    correct->setName(tr("N+"));
    wrong->setName(tr("N-"));
    for (auto [bars, colour] : {std::pair{correct, kCorrectColour}, std::pair{wrong, kWrongColour}}) {
        bars->setWidth(0.25);
        bars->setBarsGroup(group);
        QColor fill = colour;
        fill.setAlpha(150);
        bars->setBrush(fill);
        bars->setPen(QPen(colour));
    }

    auto* mean = m_plot->addGraph(m_plot->xAxis, m_plot->yAxis);
    mean->setName(tr("Mean ± 2SD"));
    mean->setPen(QPen(kMeanColour, 2));
    mean->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssSquare, kMeanColour, kMeanColour, 8));
    auto* bounds = new QCPErrorBars(m_plot->xAxis, m_plot->yAxis);
    bounds->removeFromLegend();
    // The error bars hold no positions of their own: entry i belongs to point i of mean, so both
    // must get one entry per result, in the same order.
    bounds->setDataPlottable(mean);
    bounds->setPen(QPen(kMeanColour, 1.5));
    bounds->setWhiskerWidth(12);

    auto ticker = QSharedPointer<QCPAxisTickerText>::create();
    double lowest = 0;
    double highest = 1;
    double highestCount = 1;
    for (qsizetype i = 0; i < results.size(); ++i) {
        const ComparedResult& result = results[i];
        const double x = static_cast<double>(i + 1);
        // The band is mean +/- 2 SD whatever the sign SD is written with.
        const double spread = std::abs(2 * result.sd);
        mean->addData(x, result.mean);
        bounds->addData(spread);
        correct->addData(x, result.correct);
        wrong->addData(x, result.wrong);
        ticker->addTick(x, result.label);
        // A non-finite result keeps its place and label but must not reach the range. With mean 3
        // and SD 2 the spread is 4, so the range takes in -1 and 7.
        if (std::isfinite(result.mean) && std::isfinite(spread)) {
            lowest = std::min(lowest, result.mean - spread);
            highest = std::max(highest, result.mean + spread);
        }
        highestCount = std::max({highestCount, result.correct, result.wrong});
    }
    m_plot->xAxis->setTicker(ticker);
    // Results stand at 1, 2, 3 and so on; three of them give 0.4 to 3.6, which leaves room for the
    // outer bars.
    m_plot->xAxis->setRange(0.4, static_cast<double>(results.size()) + 0.6);
    m_plot->yAxis->setRange(lowest, highest * 1.1);
    // Headroom above the tallest bar, rounded up to a whole count: 10 gives 11.5, so the axis ends
    // at 12.
    m_plot->yAxis2->setRange(0, std::ceil(highestCount * 1.15));

    m_titleText->setText(title);
    m_noteText->setText(note);
    m_noteText->setVisible(!note.isEmpty());
    m_plot->plotLayout()->setRowStretchFactor(0, note.isEmpty() ? 0.001 : 1);
    m_plot->replot();
}

QString CompareChart::title() const
{
    return m_titleText->text();
}

QString CompareChart::note() const
{
    return m_noteText->visible() ? m_noteText->text() : QString();
}

QStringList CompareChart::labels() const
{
    // Until the first setResults the axis has its default ticker, so the cast gives null and the
    // list is empty. The ticks are a map keyed by x, hence the left to right order.
    const auto ticker = m_plot->xAxis->ticker().dynamicCast<QCPAxisTickerText>();
    return ticker ? QStringList(ticker->ticks().values()) : QStringList();
}

QByteArray CompareChart::pngBytes() const
{
    QImage picture(kPictureSize, QImage::Format_RGB32);
    {
        // The inner scope ends the painter before the image is saved.
        QCPPainter painter(&picture);
        drawForFile(painter, kPictureSize);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

void CompareChart::drawOnPaper(QPainter& painter, const QRectF& target) const
{
    // The chart laid out at its picture's size, then scaled to fill target;
    // without its title, which the page's own title holds.
    const bool titled = m_titleText->visible();
    m_titleText->setVisible(false);
    QPicture picture;
    {
        // Recording ends with this scope, since a picture must be complete before it is played
        // back.
        QCPPainter recorder(&picture);
        recorder.setMode(QCPPainter::pmVectorized);
        recorder.setMode(QCPPainter::pmNoCaching);
        // Gives zero-width pens a real width, so that their lines scale with the picture. The
        // three modes are flags that add up.
        recorder.setMode(QCPPainter::pmNonCosmetic);
        drawForFile(recorder, kPictureSize);
    }
    // The title element is shared with the window, so its visibility is restored once the
    // recording is done.
    m_titleText->setVisible(titled);
    drawPaperPicture(painter, picture, kPictureSize, target);
}

void CompareChart::drawForFile(QCPPainter& painter, QSize size) const
{
    // On white, at the size given, whatever the window's size and colours;
    // the widget is left as it was.
    m_plot->setBackground(Qt::white);
    // Lays the plot out at the given size for this drawing only and restores its viewport
    // afterwards.
    m_plot->toPainter(&painter, size.width(), size.height());
    m_plot->setBackground(palette().window());
}
