// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The open and save dialogs of the window: a modal Qt file dialog (the
// platform's own where NativeFileDialogs.h says so) driven by the settings
// the commands give it. The filter is written "description|
// pattern;pattern" and its patterns match file names in any letter case on
// every platform ("*CRY" lists both a.cry and ACRY).

#include "base/SaveFile.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

class QWidget;

class FileDialog
{
public:
    enum class Mode { Open, Save };

    explicit FileDialog(Mode mode);

    QString title;
    QString fileName;
    QString initialDir;
    bool overwritePrompt = false;
    // Added by the dialog to a name typed without any extension; none by default.
    QString defaultSuffix;
    // A check box below the dialog's own fields when its text is not empty
    // (object name "optionCheckBox"); checked is its state when the dialog
    // shows and, once the user chose a file, when it closed.
    QString checkBoxText;
    bool checked = false;

    void setFilter(const QString& filter);
    QString filterDescription() const { return m_description; }
    bool matches(const QString& fileName) const;

    // Shows the dialog modally; true when the user chose a file, whose full
    // path is then in fileName: the folder and the name that the dialog
    // showed.
    bool execute(QWidget* parent);
    // What saving under the last choice does with a link there. The
    // proposed fileName, taken unchanged, is a name the program chose from a
    // result file: a link planted at it is replaced. A name the user typed
    // may lead where the user's links lead.
    LinkAtName linksAtChoice() const { return m_proposalTaken ? LinkAtName::Replace : LinkAtName::Follow; }

private:
    Mode m_dialogMode;
    bool m_proposalTaken = false;
    QString m_description;
    QStringList m_patternTexts;
    QList<QRegularExpression> m_patterns;
};
