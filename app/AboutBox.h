// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class BevelPanel;
class QLabel;
class QPushButton;
class ShadowLabel;

// The About box: a small fixed modeless window naming the program and the test,
// its version, its authors and where to reach them. It is created hidden, shown
// by showModeless and hidden again by its OK button or its close box; it is never
// destroyed before its owner. It remembers where it was: the first showing centres
// it on the screen, later ones bring it back where it was hidden.
class AboutBox : public QDialog
{
    Q_OBJECT

public:
    // The licence, shown as the tool tip of the box's framed area.
    static QString licenceNotice();

    explicit AboutBox(QWidget* parent = nullptr);

    // Makes the box visible without blocking its owner. A minimised box is
    // restored where it was; a box already visible is left alone: neither
    // moved nor brought to the front.
    void showModeless();

public slots:
    void okClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void centreOnScreen();

    QPushButton* m_okButton;
    BevelPanel* m_frame;
    ShadowLabel* m_productLabel;
    QLabel* m_iconLabel;
    QLabel* m_versionLabel;
    QLabel* m_authorLabel;
    BevelPanel* m_separator;
    QLabel* m_contactsCaption;
    QLabel* m_webAddress;
    QLabel* m_mailAddress;
    QLabel* m_testNameLabel;
};
