// SPDX-License-Identifier: GPL-3.0-or-later

#include "ChartPlot.h"

#include "LabelTicker.h"
#include "ResultChart.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <tuple>
#include <utility>

namespace {

// Kept free between the control's edge and the chart, in percent of the
// control's width (left, right) or height (top, bottom).
constexpr int kMarginLeftPercent = 2;
constexpr int kMarginTopPercent = 3;
constexpr int kMarginRightPercent = 1;
constexpr int kMarginBottomPercent = 3;

constexpr int kTitleFontPixels = 15; // title and foot
constexpr int kAxisTitleFontPixels = 13; // the three axis titles
constexpr int kSmallFontPixels = 11; // axis labels and legend entries
constexpr QRgb kTitleColour = qRgb(0, 0, 128);

constexpr int kTickLengthOut = 4;
constexpr int kSubTickLengthOut = 2;
// The left axis keeps a strip of one pixel for its title, which therefore
// stands in the chart's left margin, close to the labels.
constexpr int kLeftTitleStripPixels = 1;
constexpr int kLeftTitlePadding = 2;
// Between the title, the legend, the axis rect and the foot.
constexpr int kRowSpacing = 4;

constexpr double kRightAxisMaximum = 10.0;
// The three bars of an x value together take this part of the room that the
// bottom axis gives each x value.
constexpr double kBarsGroupWidth = 0.7;
// The bottom axis reaches half the room of an x value beyond the outermost
// x values, so that every x value gets a whole room.
constexpr double kKeyRoom = 0.5;

// Room on either side of a left axis whose points all have the same time.
constexpr double kFlatRangeRoom = 1.0;

constexpr int kMarkerHalfSize = 4;
// Pixels kept free beyond the outermost points, so their markers show whole.
constexpr int kMarkerRoomPixels = kMarkerHalfSize + 1;
// Windows draws a cosmetic dashed pen as 18 pixels on, 6 off.
const QList<qreal> kDashPattern{18, 6};

const QMargins kLegendMargins(5, 3, 5, 3);
// Legend swatch width, in percent of (the widest entry text + 4 pixels).
constexpr int kLegendColourWidthPercent = 35;
constexpr int kLegendTextExtraPixels = 4;
// Horizontal shift of the centred legend, in percent of (chart width - legend width).
constexpr int kLegendShiftPercent = 2;

enum class SeriesKind { Bars, DashedLine, MarkedLine };

struct SeriesSetting
{
    int index;
    const char* title;
    SeriesKind kind;
    QRgb colour;
};

// In the chart's series order: the order of drawing and of the legend. The
// titles are the legend's names, translated where they are set.
constexpr SeriesSetting kSeriesSettings[] = {
    {ResultChart::WrongSeries, QT_TRANSLATE_NOOP("ChartPlot", "N-"), SeriesKind::Bars, qRgb(255, 0, 0)},
    {ResultChart::CorrectSeries, QT_TRANSLATE_NOOP("ChartPlot", "N+"), SeriesKind::Bars, qRgb(0, 128, 0)},
    {ResultChart::ExtraSeries, QT_TRANSLATE_NOOP("ChartPlot", "Nadd"), SeriesKind::Bars, qRgb(0, 0, 255)},
    {ResultChart::MeanSeries, QT_TRANSLATE_NOOP("ChartPlot", "SeriesTMean"), SeriesKind::DashedLine, qRgb(0, 0, 255)},
    {ResultChart::LowerBoundSeries, QT_TRANSLATE_NOOP("ChartPlot", "SeriesTSDm"), SeriesKind::DashedLine,
     qRgb(255, 0, 0)},
    {ResultChart::UpperBoundSeries, QT_TRANSLATE_NOOP("ChartPlot", "SeriesTSDp"), SeriesKind::DashedLine,
     qRgb(255, 0, 0)},
    {ResultChart::TimeSeries, QT_TRANSLATE_NOOP("ChartPlot", "SeriesTData"), SeriesKind::MarkedLine, qRgb(255, 0, 0)},
};

constexpr bool inSeriesOrder()
{
    for (int i = 0; i < int(std::size(kSeriesSettings)); ++i) {
        if (kSeriesSettings[i].index != i)
            return false;
    }
    return true;
}
static_assert(inSeriesOrder(), "the series settings must follow ResultChart::SeriesIndex");

QFont arialFont(int pixelSize)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    // Hinted as on an unscaled screen, also where the screen is scaled (a
    // scaled screen turns hinting off): the picture is the same everywhere.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

int percentOf(int size, int percent)
{
    return qRound(size * percent / 100.0);
}

QPointF wholePixel(QPointF point)
{
    return {std::round(point.x()), std::round(point.y())};
}

// A line series drawn through whole pixels: markers and line ends meet at
// the same pixel, the one that the hit test takes for the point.
class PixelGraph : public QCPGraph
{
public:
    using QCPGraph::QCPGraph;

protected:
    void drawLinePlot(QCPPainter* painter, const QList<QPointF>& lines) const override
    {
        QCPGraph::drawLinePlot(painter, rounded(lines));
    }
    void drawScatterPlot(QCPPainter* painter, const QList<QPointF>& scatters,
                         const QCPScatterStyle& style) const override
    {
        QCPGraph::drawScatterPlot(painter, rounded(scatters), style);
    }

private:
    static QList<QPointF> rounded(QList<QPointF> points)
    {
        for (QPointF& point : points)
            point = wholePixel(point);
        return points;
    }
};

// Bars whose legend swatch is the whole icon rect, framed like the bars.
class SwatchBars : public QCPBars
{
public:
    using QCPBars::QCPBars;

protected:
    void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override
    {
        painter->setBrush(brush());
        painter->setPen(pen());
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
};

// A size that is measured again only when what it depends on changes. The
// layout asks every element for its smallest and its largest size, and the
// chart is laid out twice for each drawing; laying the text of the title,
// the foot and the legend out for every answer was a sixth of a batch's
// window work.
template <typename Inputs>
class SizeMemo
{
public:
    template <typename Measuring>
    QSize of(Inputs inputs, Measuring measure)
    {
        if (!m_size || inputs != m_inputs) {
            m_size = measure();
            m_inputs = std::move(inputs);
        }
        return *m_size;
    }

private:
    Inputs m_inputs;
    std::optional<QSize> m_size;
};

// A text element whose sizes depend on its text, font, flags and margins.
class MeasuredTextElement : public QCPTextElement
{
public:
    using QCPTextElement::QCPTextElement;

    QSize minimumOuterSizeHint() const override
    {
        return m_minimum.of(inputs(), [this] { return QCPTextElement::minimumOuterSizeHint(); });
    }
    QSize maximumOuterSizeHint() const override
    {
        return m_maximum.of(inputs(), [this] { return QCPTextElement::maximumOuterSizeHint(); });
    }

protected:
    // On pixels, the text is drawn onto a transparent picture of its own and
    // then blended onto the chart's background, as when every layer was
    // drawn into a buffer first: a glyph's partly covered edge pixels round
    // the same way, where drawn straight onto the background one of them
    // could come out a level off. A vector drawing (the paper) keeps the
    // text as text.
    void draw(QCPPainter* painter) override
    {
        if (painter->modes().testFlag(QCPPainter::pmVectorized) || mRect.isEmpty()) {
            QCPTextElement::draw(painter);
            return;
        }
        QImage text(mRect.size(), QImage::Format_ARGB32_Premultiplied);
        text.fill(Qt::transparent);
        {
            QCPPainter textPainter(&text);
            textPainter.translate(-mRect.topLeft());
            applyDefaultAntialiasingHint(&textPainter);
            QCPTextElement::draw(&textPainter);
        }
        painter->drawImage(mRect.topLeft(), text);
    }

private:
    using Inputs = std::tuple<QString, QFont, int, QMargins>;

    Inputs inputs() const { return {text(), font(), textFlags(), margins()}; }

    mutable SizeMemo<Inputs> m_minimum;
    mutable SizeMemo<Inputs> m_maximum;
};

// A legend entry whose size depends on its series' name, its font, the
// legend's icon and its margins.
class MeasuredLegendItem : public QCPPlottableLegendItem
{
public:
    using QCPPlottableLegendItem::QCPPlottableLegendItem;

    QSize minimumOuterSizeHint() const override
    {
        return m_minimum.of(
            {mPlottable->name(), getFont(), parentLegend()->iconSize(), parentLegend()->iconTextPadding(), margins()},
            [this] { return QCPPlottableLegendItem::minimumOuterSizeHint(); });
    }

private:
    mutable SizeMemo<std::tuple<QString, QFont, QSize, int, QMargins>> m_minimum;
};

} // namespace

// The chart's background, drawn on a layer below every other. The axis rect
// fills itself with an opaque brush right after, on the next layer: the
// pixels under it are left alone rather than filled twice.
class ChartPlot::Background final : public QCPLayerable
{
public:
    Background(ChartPlot* plot, QCPLayer* layer)
        : QCPLayerable(plot, layer->name())
        , m_plot(plot)
    { }

protected:
    void applyDefaultAntialiasingHint(QCPPainter*) const override { }

    void draw(QCPPainter* painter) override
    {
        const QCPAxisRect* axes = m_plot->axisRect();
        QRegion background(m_plot->viewport());
        if (axes->realVisibility() && axes->backgroundBrush().isOpaque())
            background -= axes->rect();
        for (const QRect& band : background)
            painter->fillRect(band, m_plot->mBackgroundBrush);
    }

private:
    ChartPlot* m_plot;
};

ChartPlot::ChartPlot(QSize size, QWidget* parent)
    : QCustomPlot(parent)
{
    // Set here, not left to the first resize event, which a hidden widget
    // does not get: the layout must know its size before the first drawing.
    setGeometry(QRect(QPoint(0, 0), size));
    setViewport(rect());
    setBackground(palette().brush(QPalette::Button));
    addLayer(QStringLiteral("chartBackground"), layer(QStringLiteral("background")), limBelow);
    m_backgroundLayer = layer(QStringLiteral("chartBackground"));
    new Background(this, m_backgroundLayer);
    // The background covers the whole widget before anything else is drawn,
    // so Qt need not fill it with the window's background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoAddPlottableToLegend(false);
    setNotAntialiasedElements(QCP::aeAll);
    setUpAxes();
    setUpSeries();
    setUpLayout();
}

void ChartPlot::setUpAxes()
{
    axisRect()->setBackground(QBrush(Qt::white));
    axisRect()->setMinimumMargins(QMargins());
    for (QCPAxis* axis : {xAxis, yAxis, yAxis2}) {
        axis->setVisible(true);
        axis->setTickLabelFont(arialFont(kSmallFontPixels));
        axis->setLabelFont(arialFont(kAxisTitleFontPixels));
        axis->setTickLengthOut(kTickLengthOut);
        axis->setSubTickLengthOut(kSubTickLengthOut);
        axis->setPadding(0);
    }
    xAxis->setTicker(QSharedPointer<LabelTicker>::create(0, LabelTicker::Grouping::Thousands));

    yAxis->setTicker(QSharedPointer<LabelTicker>::create(1, LabelTicker::Grouping::None));
    yAxis->setLabel(tr("Время выполнения, сек (Mean +/- 2SD)"));
    yAxis->setTickLengthIn(0);
    yAxis->setSubTickLengthIn(0);
    yAxis->setLabelPadding(kLeftTitlePadding);
    const int titleStrip = QFontMetrics(yAxis->labelFont()).height() + yAxis->labelPadding();
    yAxis->setPadding(kLeftTitleStripPixels - titleStrip);

    yAxis2->setTicker(QSharedPointer<LabelTicker>::create(0, LabelTicker::Grouping::None, 1.0));
    yAxis2->setLabel(tr("Количество выборов"));
    yAxis2->setRange(0.0, kRightAxisMaximum);
    yAxis2->grid()->setVisible(false);

    // The top edge of the back wall's frame; no series uses the top axis.
    xAxis2->setVisible(true);
    xAxis2->setTicks(false);
    xAxis2->setTickLabels(false);
    xAxis2->setPadding(0);
    xAxis2->grid()->setVisible(false);
}

void ChartPlot::setUpSeries()
{
    auto* barsGroup = new QCPBarsGroup(this);
    barsGroup->setSpacingType(QCPBarsGroup::stAbsolute);
    barsGroup->setSpacing(0);
    const int barCount = int(std::count_if(std::begin(kSeriesSettings), std::end(kSeriesSettings),
                                           [](const SeriesSetting& s) { return s.kind == SeriesKind::Bars; }));

    for (const SeriesSetting& setting : kSeriesSettings) {
        const QColor colour = QColor::fromRgb(setting.colour);
        QCPAbstractPlottable* plottable = nullptr;
        if (setting.kind == SeriesKind::Bars) {
            auto* bars = new SwatchBars(xAxis, yAxis2);
            bars->setWidthType(QCPBars::wtPlotCoords);
            bars->setWidth(kBarsGroupWidth / barCount);
            bars->setBarsGroup(barsGroup);
            bars->setPen(QPen(Qt::black));
            bars->setBrush(colour);
            legend->addItem(new MeasuredLegendItem(legend, bars));
            plottable = bars;
        } else {
            auto* graph = new PixelGraph(xAxis, yAxis);
            QPen pen(colour);
            if (setting.kind == SeriesKind::DashedLine)
                pen.setDashPattern(kDashPattern);
            else
                graph->setScatterStyle(
                    QCPScatterStyle(QCPScatterStyle::ssSquare, QPen(Qt::black), QBrush(colour), 2 * kMarkerHalfSize));
            graph->setPen(pen);
            plottable = graph;
        }
        plottable->setName(tr(setting.title));
        m_plottables.append(plottable);
    }
}

void ChartPlot::setUpLayout()
{
    const QSize size = viewport().size();
    const QMargins margins(percentOf(size.width(), kMarginLeftPercent), percentOf(size.height(), kMarginTopPercent),
                           percentOf(size.width(), kMarginRightPercent),
                           percentOf(size.height(), kMarginBottomPercent));
    plotLayout()->setAutoMargins(QCP::msNone);
    plotLayout()->setMargins(margins);
    plotLayout()->setRowSpacing(kRowSpacing);

    m_titleText = new MeasuredTextElement(this, QString(), arialFont(kTitleFontPixels));
    m_footText = new MeasuredTextElement(this, QString(), arialFont(kTitleFontPixels));
    for (QCPTextElement* text : {m_titleText, m_footText}) {
        text->setTextColor(QColor::fromRgb(kTitleColour));
        text->setTextFlags(Qt::AlignCenter);
        text->setMargins(QMargins());
    }

    plotLayout()->insertRow(0);
    plotLayout()->addElement(0, 0, m_titleText);
    plotLayout()->insertRow(1);
    plotLayout()->addElement(1, 0, legendRow(size.width(), margins.left()));
    plotLayout()->addElement(3, 0, m_footText);
}

QCPLayoutGrid* ChartPlot::legendRow(int chartWidth, int rowLeft)
{
    axisRect()->insetLayout()->take(legend);
    legend->setVisible(true);
    legend->setFont(arialFont(kSmallFontPixels));
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    legend->setBorderPen(QPen(Qt::black));
    legend->setBrush(QBrush(Qt::white));
    legend->setMargins(kLegendMargins);

    const QFontMetrics metrics(legend->font());
    int widestText = 0;
    for (int i = 0; i < legend->itemCount(); ++i) {
        if (auto* item = qobject_cast<QCPPlottableLegendItem*>(legend->item(i)))
            widestText = std::max(widestText, metrics.horizontalAdvance(item->plottable()->name()));
    }
    legend->setIconSize(percentOf(widestText + kLegendTextExtraPixels, kLegendColourWidthPercent), metrics.ascent());

    const QSize legendSize = legend->minimumOuterSizeHint();
    legend->setSizeConstraintRect(QCPLayoutElement::scrOuterRect);
    legend->setMaximumSize(legendSize);
    const int free = chartWidth - legendSize.width();
    const int legendLeft = free / 2 + percentOf(free, kLegendShiftPercent);
    const int lead = std::max(0, legendLeft - rowLeft);

    auto* leadSpace = new QCPLayoutElement(this);
    leadSpace->setMinimumSize(lead, 0);
    leadSpace->setMaximumSize(lead, QWIDGETSIZE_MAX);
    auto* row = new QCPLayoutGrid;
    row->setColumnSpacing(0);
    row->addElement(0, 0, leadSpace);
    row->addElement(0, 1, legend);
    row->addElement(0, 2, new QCPLayoutElement(this));
    return row;
}

int ChartPlot::seriesCount() const
{
    return int(m_plottables.size());
}

QString ChartPlot::seriesTitle(int series) const
{
    return m_plottables.at(series)->name();
}

void ChartPlot::setPoints(int series, const std::vector<double>& xs, const std::vector<double>& ys)
{
    QList<double> keys;
    QList<double> values;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        if (!std::isfinite(xs[i]))
            continue;
        keys.append(xs[i]);
        values.append(std::isfinite(ys[i]) ? ys[i] : qQNaN());
    }
    // The series keeps its x values in ascending order; equal ones stay in
    // insertion order, which sorting here could change.
    QCPAbstractPlottable* plottable = m_plottables.at(series);
    if (auto* bars = qobject_cast<QCPBars*>(plottable))
        bars->setData(keys, values, true);
    else if (auto* graph = qobject_cast<QCPGraph*>(plottable))
        graph->setData(keys, values, true);
}

QPointF ChartPlot::pixelOf(int series, double x, double y) const
{
    const QCPAbstractPlottable* plottable = m_plottables.at(series);
    return wholePixel({plottable->keyAxis()->coordToPixel(x), plottable->valueAxis()->coordToPixel(y)});
}

void ChartPlot::setTitleText(const QString& text)
{
    m_titleText->setText(text);
}

void ChartPlot::setFootText(const QString& text)
{
    m_footText->setText(text);
}

QString ChartPlot::bottomAxisCaption() const
{
    return xAxis->label();
}

void ChartPlot::setBottomAxisCaption(const QString& caption)
{
    xAxis->setLabel(caption);
}

QRect ChartPlot::plotRect() const
{
    // QCustomPlot maps a value axis from the rect's bottom row up to the row
    // above its top, and a key axis from its left column to the column after
    // its right: the lines drawn there enclose this rectangle.
    return axisRect()->rect().translated(0, -1);
}

void ChartPlot::redraw()
{
    fitKeyRange();
    // The axis rect's height does not depend on the left axis range; its
    // width, which the left labels change, does not matter for it.
    updateLayout();
    fitTimeRange();
    update();
}

QPicture ChartPlot::paperPicture(const QString& bottomAxisCaption)
{
    // QCustomPlot draws only through a painter of its own, so the drawing is
    // recorded as a picture to be played into any other painter.
    const QBrush screenBackground = mBackgroundBrush;
    const QString screenCaption = xAxis->label();
    setBackground(QBrush(Qt::white));
    xAxis->setLabel(bottomAxisCaption);
    // toPainter fills the whole background itself.
    m_backgroundLayer->setVisible(false);
    QPicture picture;
    {
        QCPPainter painter(&picture);
        // Cosmetic hairlines would be as thin as a printer can draw them:
        // every pen is at least one chart pixel wide.
        painter.setMode(QCPPainter::pmVectorized);
        painter.setMode(QCPPainter::pmNonCosmetic);
        toPainter(&painter, viewport().width(), viewport().height());
    }
    m_backgroundLayer->setVisible(true);
    setBackground(screenBackground);
    xAxis->setLabel(screenCaption);
    return picture;
}

bool ChartPlot::withinSpan(double value)
{
    // An axis spans less than QCPRange::maxRange: a range that held a mean
    // of 1e308 would be refused whole, and the times with it. The largest
    // value taken is a quarter of it; one beyond stays off the chart.
    return std::isfinite(value) && std::abs(value) < QCPRange::maxRange / 4;
}

std::optional<QCPRange> ChartPlot::extent(Dimension dimension, const QCPAxis* valueAxis) const
{
    double lowest = qInf();
    double highest = -qInf();
    for (QCPAbstractPlottable* plottable : m_plottables) {
        if (valueAxis && plottable->valueAxis() != valueAxis)
            continue;
        const QCPPlottableInterface1D* data = plottable->interface1D();
        for (int i = 0; i < data->dataCount(); ++i) {
            const double coordinate = dimension == Dimension::Keys ? data->dataMainKey(i) : data->dataMainValue(i);
            if (withinSpan(coordinate)) {
                lowest = std::min(lowest, coordinate);
                highest = std::max(highest, coordinate);
            }
        }
    }
    if (!(lowest <= highest))
        return std::nullopt;
    return QCPRange(lowest, highest);
}

void ChartPlot::fitKeyRange()
{
    if (const std::optional<QCPRange> keys = extent(Dimension::Keys, nullptr))
        xAxis->setRange(keys->lower - kKeyRoom, keys->upper + kKeyRoom);
}

void ChartPlot::fitTimeRange()
{
    const std::optional<QCPRange> times = extent(Dimension::Values, yAxis);
    if (!times)
        return;
    const int freePixels = axisRect()->height() - 2 * kMarkerRoomPixels;
    if (times->size() > 0.0 && freePixels > 0) {
        const double room = kMarkerRoomPixels * times->size() / freePixels;
        yAxis->setRange(times->lower - room, times->upper + room);
    } else {
        yAxis->setRange(times->lower - kFlatRangeRoom, times->upper + kFlatRangeRoom);
    }
}

void ChartPlot::paintEvent(QPaintEvent*)
{
    {
        QCPPainter plot(this);
        // Lays out what changed since redraw (the left axis's labels after
        // its range), then draws every layer, the background first.
        draw(&plot);
    }
    // The raised outer bevel, one pixel wide: lit top and left, shaded
    // bottom and right. Filled as rectangles one pixel thick, the same
    // pixels as lines: a line goes through the pen's stroker, pixel by pixel.
    QPainter painter(this);
    const QRect edge = rect();
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    painter.fillRect(QRect(edge.topLeft(), QSize(edge.width(), 1)), light);
    painter.fillRect(QRect(edge.topLeft(), QSize(1, edge.height())), light);
    painter.fillRect(QRect(edge.left(), edge.bottom(), edge.width(), 1), dark);
    painter.fillRect(QRect(edge.right(), edge.top(), 1, edge.height()), dark);
}

void ChartPlot::resizeEvent(QResizeEvent*)
{
    // QCustomPlot would replot into its buffer here.
    setViewport(rect());
    update();
}
