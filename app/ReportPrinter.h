// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Print...: the report in Qt's print preview, whose Print button leads to
// Qt's print dialog and the printer. The printer starts on A4 portrait with
// margins of 20 mm, which the preview's page setup can change.

#include <QString>

#include <stdexcept>

class QPrinter;
class QWidget;
class ReportPage;

// The printer could not be started or failed while printing.
class PrintError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class ReportPrinter
{
public:
    // Shows the preview modally; what it prints goes through print(), or,
    // printed to a file, is saved as the report's PDF (base/SaveFile.h). A
    // failure while the preview prints is shown in the application's box.
    // documentName names the print job and the file of "Print to File"
    // (Qt's print dialog proposes documentName.pdf); empty for none.
    static void execute(QWidget* parent, const ReportPage& report, const QString& documentName);

    // Draws the report onto the printer; PrintError when it fails.
    static void print(QPrinter& printer, const ReportPage& report);

private:
    static bool printsToFile(QPrinter& printer);
    static void printToFile(const QPrinter& printer, const ReportPage& report, const QString& documentName);
};
