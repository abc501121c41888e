// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Print...: the report in Qt's print preview, whose Print button leads to
// Qt's print dialog and the printer. The printer starts on A4 portrait with
// margins of 20 mm, which the preview's page setup can change.
//
// Tests replace the preview by a Chooser, which gets the printer (to send
// it to a PDF file, say) and answers whether to print.

#include <QString>

#include <functional>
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
    using Chooser = std::function<bool(QPrinter& printer)>;

    // Shows the preview modally; what it prints goes through print(). A
    // failure while the preview prints is shown in the application's box.
    // documentName names the print job and the file of "Print to File".
    void execute(QWidget* parent, const ReportPage& report, const QString& documentName);

    // Draws the report onto the printer; PrintError when it fails.
    static void print(QPrinter& printer, const ReportPage& report);

    void setChooser(Chooser chooser) { m_chooserOverride = std::move(chooser); }

private:
    Chooser m_chooserOverride;
};
