// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Several results of a person side by side, in the order given (the caller
// gives them in date order): each result's mean task time with +/- 2 SD as
// error bars on the left axis, and its N+ and N- totals as bars on the right
// axis; the results' labels (their dates) on the bottom axis. A note, when
// given, stands in red above the chart, in the saved pictures too.
//
// The plotting component is private to this unit, as for ResultChart.

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

class QCPPainter;
class QCustomPlot;
class QPainter;
class QCPTextElement;

struct ComparedResult
{
    QString label;
    double mean = 0;
    double sd = 0;
    double correct = 0; // N+ of all five tasks
    double wrong = 0; // N- of all five tasks
};

class CompareChart : public QWidget
{
    Q_OBJECT

public:
    explicit CompareChart(QWidget* parent = nullptr);
    ~CompareChart() override;

    void setResults(const QList<ComparedResult>& results, const QString& title, const QString& note);

    QList<ComparedResult> results() const { return m_results; }
    QString title() const;
    QString note() const;
    // The bottom axis labels, left to right.
    QStringList labels() const;

    // The size of the saved picture, whatever the window's.
    static constexpr QSize kPictureSize{1000, 500};

    // The chart as it stands, on white, as the bytes of a PNG file of
    // kPictureSize.
    QByteArray pngBytes() const;
    // The same chart as vectors, scaled into target, without its title (the
    // page that holds it has its own).
    void drawOnPaper(QPainter& painter, const QRectF& target) const;

private:
    void drawForFile(QCPPainter& painter, QSize size) const;

    QCustomPlot* m_plot;
    QCPTextElement* m_noteText;
    QCPTextElement* m_titleText;
    QList<ComparedResult> m_results;
};
