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
#include <QString>
#include <QStringList>
#include <QWidget>

class QCustomPlot;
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

    // The chart as it stands, as the bytes of a PNG or a one-page PDF file
    // of the widget's size.
    QByteArray pngBytes() const;
    QByteArray pdfBytes() const;

private:
    QCustomPlot* m_plot;
    QCPTextElement* m_noteText;
    QCPTextElement* m_titleText;
    QList<ComparedResult> m_results;
};
