#include "ErrorReport.h"

#include "export/gif/Progress.h"

#include <QMessageBox>

QString WithFullStop(const QString& message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

QString ErrorText(const std::exception& error)
{
    return WithFullStop(QString::fromUtf8(error.what()));
}

void ShowError(QWidget* parent, const std::exception& error)
{
    QMessageBox box(QMessageBox::Critical, kApplicationTitle, ErrorText(error), QMessageBox::Ok, parent);
    box.exec();
}

bool IsAbort(const std::exception& error)
{
    return dynamic_cast<const EAbort*>(&error) != nullptr;
}
