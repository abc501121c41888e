// SPDX-License-Identifier: GPL-3.0-or-later

#include "AboutBox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "BevelPanel.h"
#include "ProgramIcon.h"
#include "ShadowLabel.h"
#include "base/Version.h"

namespace {
constexpr QSize kClientSize(298, 225);
// A title and a close box only: no minimise, maximise or help button. Qt adds
// the system menu that goes with the close box. (Some X11 window managers,
// openbox among them, draw their own buttons whatever the window asks for.)
constexpr Qt::WindowFlags kWindowFlags
    = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
constexpr int kFontPixels = 11;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignTop;

// "MS Sans Serif" where it exists; elsewhere the faces nearest to it in width,
// so that the texts keep close to the sizes they were laid out for.
QFont dialogFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setPixelSize(kFontPixels);
    return font;
}

template <typename Widget>
Widget* placed(Widget* widget, const char* name, const QRect& geometry)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

// The label sizes are those of their texts in "MS Sans Serif". Where a wider face
// stands in, a label widens to show its whole text (around its centre when the
// text is centred) rather than cut it off.
void widenToText(QLabel* label)
{
    const int extra = label->fontMetrics().size(0, label->text()).width() - label->width();
    if (extra <= 0)
        return;
    const int shift = label->alignment().testFlag(Qt::AlignHCenter) ? extra / 2 : 0;
    label->setGeometry(label->x() - shift, label->y(), label->width() + extra, label->height());
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                  Qt::Alignment alignment = kLeft)
{
    auto* label = placed(new QLabel(text, parent), name, geometry);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    widenToText(label);
    return label;
}
} // namespace

QString AboutBox::licenceNotice()
{
    return tr("Tarpen is free software: you can redistribute it and/or modify it under the terms of the\n"
              "GNU General Public License, version 3 or (at your option) any later version\n"
              "(GPL-3.0-or-later). It comes with ABSOLUTELY NO WARRANTY.");
}

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, kWindowFlags)
{
    setWindowTitle(tr("About"));
    setFixedSize(kClientSize);
    setFont(dialogFont());
    setAttribute(Qt::WA_QuitOnClose, false);

    m_okButton = placed(new QPushButton(tr("OK"), this), "OKButton", QRect(111, 196, 75, 25));
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &AboutBox::okClicked);

    m_frame = placed(new BevelPanel({BevelCut::Lowered, BevelCut::Raised}, this), "Panel2", QRect(8, 8, 281, 185));
    // The licence goes into the frame's tool tip, which every label in it
    // shows, so the box keeps its texts and places.
    m_frame->setToolTip(licenceNotice());

    m_productLabel = placed(new ShadowLabel(tr("Ludrak-Orka7"), m_frame), "WebLabel", QRect(56, 10, 185, 15));
    m_productLabel->setAlignment(kCentred);
    m_productLabel->setWordWrap(true);
    QFont bold = font();
    bold.setBold(true);
    m_productLabel->setFont(bold);

    const QPixmap picture = programPicture();
    m_iconLabel = placed(new QLabel(m_frame), "AppIcon", QRect(QPoint(12, 8), picture.size()));
    m_iconLabel->setPixmap(picture);

    m_versionLabel
        = makeLabel(m_frame, "Label1", tr(" Version ") + QLatin1String(kTarpenVersion), QRect(13, 76, 62, 13));
    m_authorLabel = makeLabel(m_frame, "Label2", tr("Tarpen developers"), QRect(13, 95, 152, 13));
    m_separator = placed(new BevelPanel({BevelCut::Lowered}, m_frame), "Bevel1", QRect(5, 120, 271, 2));
    m_contactsCaption = makeLabel(m_frame, "Label4", tr("Contact points are: "), QRect(16, 128, 250, 13), kCentred);
    m_webAddress = makeLabel(m_frame, "Label5", tr("WWW: www.example.org/tarpen"), QRect(16, 147, 250, 13), kCentred);
    m_mailAddress = makeLabel(m_frame, "Label6", tr("E-Mail: tarpen@example.org"), QRect(8, 164, 250, 13), kCentred);
    m_mailAddress->setWordWrap(true);
    m_testNameLabel = makeLabel(m_frame, "Label3", tr("Тест оперативной\nзрительной памяти\nна числа"),
                                QRect(101, 28, 99, 39), kCentred);
}

void AboutBox::showModeless()
{
    // Minimised, it comes back as it was when the user minimised it, in the
    // same place.
    if (isMinimized()) {
        showNormal();
        return;
    }
    if (isVisible())
        return;
    // Qt marks a window as moved once it has been placed; from then on it keeps
    // the place it had when hidden.
    if (!testAttribute(Qt::WA_Moved))
        centreOnScreen();
    show();
}

void AboutBox::okClicked()
{
    hide();
}

void AboutBox::keyPressEvent(QKeyEvent* event)
{
    // A dialog takes Esc as Cancel and closes; this box has no Cancel, so Esc does nothing.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void AboutBox::centreOnScreen()
{
    const QRect area = screen()->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}
