// SPDX-License-Identifier: GPL-3.0-or-later

#include "ErrorReport.h"

#include <QMessageBox>

// Shows the worded exception in a modal box, returning once the user closes it.
void showError(QWidget* parent, const std::exception& error)
{
    QMessageBox box(QMessageBox::Critical, kApplicationTitle, errorText(error), QMessageBox::Ok, parent);
    box.exec();
}
