// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The results window: every result file of a folder (Data beside the
// program at first) in a table that filters as the user types and sorts by
// any column, read off the GUI thread with a progress bar while the list
// fills. Double-click or Enter opens the file in the main window exactly as
// Open does. "Compare" puts two to seven selected results side by side in a
// chart, in date order, which can be saved as PNG or PDF. "Экспорт
// таблицы…" writes the rows shown as an Excel or SPSS file, with pseudonyms
// in place of the names if the user asks; the "Сводка" panel under the table
// summarises the rows shown. One instance, non-modal, owned by the main
// window.

#include "FileDialog.h"

#include <QString>
#include <QWidget>

#include <chrono>
#include <optional>
#include <vector>

class CompareChart;
class GroupSummaryView;
class MainWindow;
class QLabel;
class QLineEdit;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QTableView;
class ResultFilterProxy;
class ResultIndexModel;
class ResultScanner;
struct ResultRow;

class ResultsWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ResultsWindow(MainWindow& mainWindow);
    ~ResultsWindow() override;

    // Lists the folder, reading again only the files that changed since it
    // was last listed. An unusable key is told in the status line.
    void showFolder(const QString& folder);
    void rescan();
    QString folder() const { return m_folder; }
    bool isScanning() const;

    // Opens the row of the list (a row of the sorted and filtered view) in
    // the main window, as Open does.
    void openRow(int viewRow);
    // Compares the selected rows; false when the selection is not two to
    // seven results that could be read.
    bool compareSelected();
    // Saves the comparison as PNG or PDF, by the name's suffix, following or
    // replacing a link at the name as links says; throws.
    void saveComparison(const QString& fileName, LinkAtName links = LinkAtName::Follow);
    // Writes the rows shown, in their order, as an Excel or SPSS file by the
    // name's extension; pseudonymised with the settings' PseudonymKey.
    // Throws.
    void exportTable(const QString& fileName, bool pseudonymised);

signals:
    // The scan of the folder is over and every row is in the list.
    void scanFinished();

private:
    void chooseFolder();
    void saveComparisonAs(const QString& suffix);
    static QString comparisonFileName(const QString& person, const std::optional<std::chrono::year_month_day>& first,
                                      const std::optional<std::chrono::year_month_day>& last);
    void exportTableAs();
    void updateActions();
    void updateSummary();
    std::vector<const ResultRow*> shownRows() const;
    void updateStatus(const QString& failure = {});
    void setStatusText(const QString& text);
    QList<const ResultRow*> selectedRows() const;

    MainWindow& m_mainWindow;
    QString m_folder;
    ResultIndexModel* m_model;
    ResultFilterProxy* m_proxy;
    ResultScanner* m_scanner;

    QLabel* m_folderLabel;
    QLineEdit* m_searchField;
    QProgressBar* m_progressBar;
    QTableView* m_table;
    QPushButton* m_compareButton;
    QPushButton* m_savePngButton;
    QPushButton* m_savePdfButton;
    QPushButton* m_exportTableButton;
    GroupSummaryView* m_summaryView;
    QLabel* m_statusLabel;
    // The status line tells a failure of the folder or the key.
    bool m_failure = false;
    CompareChart* m_compareChart;
    QString m_comparisonName;
    FileDialog m_saveDialog{FileDialog::Mode::Save};
    FileDialog m_tableDialog{FileDialog::Mode::Save};
};
