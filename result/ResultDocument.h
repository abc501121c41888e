// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A result as Open loads it: what Open's steps read from the file's
// unscrambled lines (ResultLoader.h), FileStem and SubjectLine, the mean,
// SD and task values, the seven chart series with the time points' labels,
// the chart's title and foot, and the analysis as a text document. The
// window shows one (its memo edits the analysis in place); Save -> Analysis,
// Chart and Report, the headless tool and the batch export write from one.
//
// A failed Open leaves the document as its steps had changed it up to the
// failure, as the window shows it then: nothing is undone.

#include "ResultLoader.h"
#include "ResultText.h"
#include "ResultValues.h"

#include <QString>
#include <QStringList>
#include <QTextDocument>

#include <array>
#include <optional>
#include <string>
#include <vector>

struct ChartPoint
{
    double x = 0;
    double y = 0;
    QString label;
};

class ResultDocument final : private ResultSink
{
public:
    ResultDocument() = default;
    ResultDocument(const ResultDocument&) = delete;
    ResultDocument& operator=(const ResultDocument&) = delete;

    // Reads fileName, unscrambles it with key and loads its lines with the
    // decimal separator of the regional settings. Throws what the reading
    // or a conversion throws, a conversion's error with the hint at its
    // cause (OpenFailureHint.h); a file that cannot be read changes nothing.
    void open(const QString& fileName, const std::string& key);
    // Loads the lines read from fileName, with the given decimal separator.
    // The document keeps nothing of them but what it shows.
    void load(const QString& fileName, const ResultText& lines, char decimalSeparator);

    // Whether the last load went to its end: the document then holds one
    // whole result, all of it from one file. Before any load it holds none.
    bool isWhole() const { return m_whole; }
    // The file the last Open read.
    const QString& fileName() const { return m_fileName; }
    // Lines 2 and 1 of the last result that Open read that far.
    const QString& fileStem() const { return m_fileStem; }
    const QString& subjectLine() const { return m_subjectLine; }
    const ResultValues& values() const { return m_values; }
    const std::vector<ChartPoint>& points(TaskSeries series) const
    {
        return m_points[static_cast<std::size_t>(series)];
    }
    const QStringList& title() const { return m_title; }
    const QStringList& foot() const { return m_foot; }

    // The analysis as the memo holds it, one block a line.
    QTextDocument& analysis() { return m_analysis; }
    const QTextDocument& analysis() const { return m_analysis; }

private:
    void clearSeries() override;
    void setFileStem(std::string_view line) override;
    void setSubjectLine(std::string_view line) override;
    void setStatistics(double mean, double sd) override;
    void setAnalysis(const AnalysisLines& analysis) override;
    void addPoint(TaskSeries series, double x, double y, std::string_view label) override;
    void setTitle(const std::vector<std::string_view>& lines) override;
    void setFoot(std::string_view line) override;

    // Fills the memo with the analysis open() was told of, if it got that far.
    void showOpenedAnalysis();

    static constexpr std::size_t kSeriesCount = 7;

    QString m_fileName;
    bool m_whole = false;
    QString m_fileStem;
    QString m_subjectLine;
    ResultValues m_values;
    std::array<std::vector<ChartPoint>, kSeriesCount> m_points;
    QStringList m_title;
    QStringList m_foot;
    QTextDocument m_analysis;
    // While open() loads: the analysis, shown when the lines have been read.
    bool m_opening = false;
    std::optional<AnalysisLines> m_openedAnalysis;
};
