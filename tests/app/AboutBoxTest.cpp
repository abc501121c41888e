// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QToolTip>
#include <QWindow>

#include "app/AboutBox.h"
#include "app/BevelPanel.h"
#include "app/ShadowLabel.h"

namespace {
// Searches at any depth, so parts inside Panel2 are found as well. The result is null when no
// widget has the name.
QWidget* findComponent(AboutBox& box, const QString& name)
{
    return box.findChild<QWidget*>(name);
}

// Gives the visible text whichever class draws it. Widgets of other classes give an empty string,
// which is also what the components table expects for Panel2 and Bevel1.
QString captionOf(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* label = qobject_cast<ShadowLabel*>(widget))
        return label->caption();
    if (auto* button = qobject_cast<QPushButton*>(widget))
        return button->text();
    return {};
}

// Only the horizontal part is compared, so the vertical alignment does not matter to the table.
// Widgets without an alignment give 0.
int alignmentOf(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return int(label->alignment() & Qt::AlignHorizontal_Mask);
    if (auto* label = qobject_cast<ShadowLabel*>(widget))
        return int(label->alignment() & Qt::AlignHorizontal_Mask);
    return 0;
}

bool wrapsWords(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->wordWrap();
    if (auto* label = qobject_cast<ShadowLabel*>(widget))
        return label->wordWrap();
    return false;
}

// The window system activates a window asynchronously, so the helper waits until it has happened
// before the test relies on it.
void showAndActivate(QWidget& window)
{
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}
} // namespace

// Qt Test runs each private slot as a test, except those ending in _data, which supply the rows
// for the slot of the same name. Each test builds its own box, so no position or visibility
// carries over from one to the next.
class AboutBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void hiddenAfterConstruction();
    void firstShowingCentresOnScreenWithoutBlocking();
    void showingAgainNeitherMovesNorRaises();
    void reappearsWhereItWasHidden();
    void minimisedBoxIsRestored();
    void keys_data();
    void keys();
    void closeBoxHidesWithoutDestroying();
    void windowSettings();
    void components_data();
    void components();
    void componentsInDeclarationOrder();
    void everyTextFitsItsLabel();
    void appIconShowsTrueColourPicture();
    void bevels_data();
    void bevels();
    void shadowIsOnePixelRightAndDownInHighlightColour();
    void licenceInTheFramesToolTip();
};

void AboutBoxTest::hiddenAfterConstruction()
{
    // The owner is visible, so the box has to stay hidden by itself until showModeless is called.
    QWidget owner;
    owner.show();
    AboutBox box(&owner);
    QVERIFY(!box.isVisible());
}

void AboutBoxTest::firstShowingCentresOnScreenWithoutBlocking()
{
    // An owner away from the screen's centre: the box centres on the screen, not on it.
    QWidget owner;
    owner.setGeometry(10, 10, 200, 150);
    showAndActivate(owner);
    AboutBox box(&owner);

    box.showModeless();

    QVERIFY(box.isVisible());
    QVERIFY(!box.isModal());
    // isModal speaks only for the box; this also rules out any other modal window in the
    // application.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    const QRect screen = box.screen()->geometry();
    // The box is 298 × 225. On a screen of 1920 × 1080 at the origin the corner is ((1920 - 298) /
    // 2, (1080 - 225) / 2) = (811, 427). The whole screen counts, including any area taken by a
    // task bar.
    const QPoint centred(screen.x() + (screen.width() - 298) / 2, screen.y() + (screen.height() - 225) / 2);
    QCOMPARE(box.frameGeometry().topLeft(), centred);
}

void AboutBoxTest::showingAgainNeitherMovesNorRaises()
{
    AboutBox box;
    box.showModeless();
    // A place away from the centre, so that centring again would be noticed.
    box.move(40, 50);
    QWidget other;
    // Another window takes the activation; if the second showing activated the box, the last
    // comparison would fail.
    showAndActivate(other);

    box.showModeless();
    // Lets pending events, such as an activation or a move, take effect before the state is
    // checked.
    QCoreApplication::processEvents();

    QVERIFY(box.isVisible());
    QCOMPARE(box.pos(), QPoint(40, 50));
    QCOMPARE(QApplication::activeWindow(), &other);
}

void AboutBoxTest::reappearsWhereItWasHidden()
{
    AboutBox box;
    box.showModeless();
    box.move(40, 50);
    // Hides the box the way a user does, through its button, rather than by calling hide().
    QTest::mouseClick(findComponent(box, "OKButton"), Qt::LeftButton);
    QVERIFY(!box.isVisible());

    box.showModeless();

    QVERIFY(box.isVisible());
    QCOMPARE(box.pos(), QPoint(40, 50));
}

void AboutBoxTest::minimisedBoxIsRestored()
{
    AboutBox box;
    box.showModeless();
    // The box must really be on screen before it is moved and minimised.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.move(40, 50);
    box.showMinimized();
    // The minimised state may arrive later from the window system, so it is polled; the same holds
    // for the restoring below.
    QTRY_VERIFY(box.isMinimized());

    box.showModeless();

    QTRY_VERIFY(!box.isMinimized());
    QVERIFY(box.isVisible());
    QCOMPARE(box.pos(), QPoint(40, 50));
    QCOMPARE(box.size(), QSize(298, 225));
}

// Each row holds a key, its modifiers and whether the box should still be visible afterwards. Keys
// and modifiers travel as int and are cast back in keys().
void AboutBoxTest::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("staysVisible");
    QTest::newRow("Return presses OK") << int(Qt::Key_Return) << int(Qt::NoModifier) << false;
    // Qt marks keys of the numeric keypad with KeypadModifier, so the row sends the same
    // combination as a real press.
    QTest::newRow("keypad Enter presses OK") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false;
    QTest::newRow("Esc does nothing") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true;
}

void AboutBoxTest::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, staysVisible);
    AboutBox box;
    box.showModeless();
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    // The key goes to the focused widget, as real typing would, and reaches the box only if that
    // widget does not handle it.
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target != nullptr);

    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(box.isVisible(), staysVisible);
}

void AboutBoxTest::closeBoxHidesWithoutDestroying()
{
    // The QPointer becomes null when the box is destroyed, which is how the test can tell hiding
    // from deleting.
    QPointer<AboutBox> box = new AboutBox;
    box->showModeless();

    // Closes the native window, so the box goes through its close event as it does for the close
    // button in the title bar.
    box->windowHandle()->close();
    // Carries out any deletion that closing has only scheduled with deleteLater. Without this a
    // box about to be deleted would still look alive below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(box);
    QVERIFY(!box->isVisible());
    box->showModeless();
    QVERIFY(box->isVisible());
    // The box has no parent to delete it.
    delete box.data();
}

void AboutBoxTest::windowSettings()
{
    AboutBox box;
    QCOMPARE(box.windowTitle(), QStringLiteral("About"));
    QCOMPARE(box.size(), QSize(298, 225));
    // Equal minimum and maximum sizes keep the user from resizing the box.
    QCOMPARE(box.minimumSize(), box.size());
    QCOMPARE(box.maximumSize(), box.size());
    const Qt::WindowFlags flags = box.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    // Only a title and a close box (with the system menu Qt gives it).
    QCOMPARE(flags & ~Qt::WindowType_Mask,
             Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QCOMPARE(box.windowType(), Qt::Dialog);
    QCOMPARE(box.font().pixelSize(), 11);
    QVERIFY(qobject_cast<QPushButton*>(findComponent(box, "OKButton"))->isDefault());
}

// The row's name is the object name of the component to look up. An empty parent stands for the
// box itself, place is relative to the parent, and an alignment of 0 marks a component that has
// none.
void AboutBoxTest::components_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("wordWrap");
    const int left = Qt::AlignLeft;
    const int centred = Qt::AlignHCenter;
    QTest::newRow("OKButton") << "" << QRect(111, 196, 75, 25) << "OK" << 0 << false << false;
    QTest::newRow("Panel2") << "" << QRect(8, 8, 281, 185) << "" << 0 << false << false;
    QTest::newRow("WebLabel") << "Panel2" << QRect(56, 10, 185, 15) << "Ludrak-Orka7" << centred << true << true;
    // The icon has no caption, and its alignment is read like that of a text label.
    QTest::newRow("AppIcon") << "Panel2" << QRect(12, 8, 32, 32) << "" << left << false << false;
    QTest::newRow("Label1") << "Panel2" << QRect(13, 76, 62, 13) << " Version 2.01" << left << false << false;
    QTest::newRow("Label2") << "Panel2" << QRect(13, 95, 152, 13) << "Tarpen developers" << left << false << false;
    QTest::newRow("Bevel1") << "Panel2" << QRect(5, 120, 271, 2) << "" << 0 << false << false;
    QTest::newRow("Label4") << "Panel2" << QRect(16, 128, 250, 13) << "Contact points are: " << centred << false
                            << false;
    QTest::newRow("Label5") << "Panel2" << QRect(16, 147, 250, 13) << "WWW: www.example.org/tarpen" << centred << false
                            << false;
    QTest::newRow("Label6") << "Panel2" << QRect(8, 164, 250, 13) << "E-Mail: tarpen@example.org" << centred << false
                            << true;
    // The caption holds its own line breaks, so it has three lines even though wordWrap is false.
    QTest::newRow("Label3") << "Panel2" << QRect(101, 28, 99, 39)
                            << QStringLiteral("Тест оперативной\nзрительной памяти\nна числа") << centred << false
                            << false;
}

void AboutBoxTest::components()
{
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    QFETCH(int, alignment);
    QFETCH(bool, bold);
    QFETCH(bool, wordWrap);
    AboutBox box;
    // The tag of the current row is the object name, so renaming a row changes which widget is
    // tested.
    QWidget* widget = findComponent(box, QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget != nullptr);

    QCOMPARE(widget->parentWidget(), parent.isEmpty() ? &box : findComponent(box, parent));
    // A stand-in face wider than "MS Sans Serif" may widen a label to its text;
    // nothing else about the place changes.
    const QRect actual = widget->geometry();
    // With the expected width the whole rectangle must match; otherwise only a wider QLabel is
    // accepted, and its other edges are checked one by one.
    if (actual.width() == place.width()) {
        QCOMPARE(actual, place);
    } else {
        QVERIFY2(qobject_cast<QLabel*>(widget) && actual.width() > place.width(), "only labels widen");
        // A widened label must be exactly as wide as its text, with no spare room.
        QCOMPARE(actual.width(), widget->fontMetrics().size(0, caption).width());
        QCOMPARE(actual.top(), place.top());
        QCOMPARE(actual.height(), place.height());
        // A centred label grows to both sides, so its centre must stay. One pixel is allowed
        // because an odd difference in width cannot be split evenly. Other labels grow to the
        // right and keep their left edge.
        if (alignment == Qt::AlignHCenter)
            QVERIFY(qAbs(actual.center().x() - place.center().x()) <= 1);
        else
            QCOMPARE(actual.left(), place.left());
    }
    QCOMPARE(captionOf(widget), caption);
    QCOMPARE(alignmentOf(widget), alignment);
    QCOMPARE(widget->font().bold(), bold);
    QCOMPARE(widget->font().pixelSize(), 11);
    QCOMPARE(wrapsWords(widget), wordWrap);
}

// Qt lists children in the order they were added, so this fixes the order of creation. Label3
// comes last, after Label6. Raising or lowering a part would also change the list.
void AboutBoxTest::componentsInDeclarationOrder()
{
    AboutBox box;
    const auto names = [](QWidget* parent) {
        QStringList result;
        // Direct children only; otherwise the parts inside Panel2 would appear in the list of the
        // box too.
        for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            result << child->objectName();
        }
        return result;
    };
    QCOMPARE(names(&box), QStringList({"OKButton", "Panel2"}));
    QCOMPARE(names(findComponent(box, "Panel2")), QStringList({"WebLabel", "AppIcon", "Label1", "Label2", "Bevel1",
                                                               "Label4", "Label5", "Label6", "Label3"}));
}

void AboutBoxTest::everyTextFitsItsLabel()
{
    AboutBox box;
    for (QWidget* widget : box.findChildren<QWidget*>()) {
        const QString caption = captionOf(widget);
        // Widgets without a caption have nothing to measure, and buttons are not labels.
        if (caption.isEmpty() || qobject_cast<QPushButton*>(widget))
            continue;
        // The flags are 0, so line breaks count: Label3 is measured as three lines, its width
        // being that of the longest.
        const QSize needed = widget->fontMetrics().size(0, caption);
        QVERIFY2(needed.width() <= widget->width() && needed.height() <= widget->height(),
                 qPrintable(QStringLiteral("%1 needs %2 × %3, has %4 × %5")
                                .arg(widget->objectName())
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(widget->width())
                                .arg(widget->height())));
    }
}

void AboutBoxTest::appIconShowsTrueColourPicture()
{
    AboutBox box;
    const QPixmap picture = qobject_cast<QLabel*>(findComponent(box, "AppIcon"))->pixmap();
    QCOMPARE(picture.size(), QSize(32, 32));
    // A depth of 24 bits or more excludes an image with a colour table, and the next check one
    // that holds only greys.
    QVERIFY(picture.toImage().depth() >= 24);
    QVERIFY(!picture.toImage().isGrayscale());
}

// The pixels are relative to the component's own corner, so the right and bottom edges lie at size
// minus one: 280 and 184 for Panel2. The expected colour is a palette role, kept as int.
void AboutBoxTest::bevels_data()
{
    QTest::addColumn<QString>("component");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("role");
    const int shadow = QPalette::Dark;
    const int highlight = QPalette::Light;
    // Panel2 is 281 × 185: a lowered ring on its edge, a raised ring inside it.
    QTest::newRow("outer top") << "Panel2" << QPoint(140, 0) << shadow;
    QTest::newRow("outer left") << "Panel2" << QPoint(0, 92) << shadow;
    QTest::newRow("outer right") << "Panel2" << QPoint(280, 92) << highlight;
    QTest::newRow("outer bottom") << "Panel2" << QPoint(140, 184) << highlight;
    // At the two corners where a dark and a light side meet, the light one wins. These rows fix
    // the order in which the sides are drawn.
    QTest::newRow("outer top-right corner") << "Panel2" << QPoint(280, 0) << highlight;
    QTest::newRow("outer bottom-left corner") << "Panel2" << QPoint(0, 184) << highlight;
    QTest::newRow("inner top") << "Panel2" << QPoint(140, 1) << highlight;
    QTest::newRow("inner left") << "Panel2" << QPoint(1, 92) << highlight;
    QTest::newRow("inner right") << "Panel2" << QPoint(279, 92) << shadow;
    QTest::newRow("inner bottom") << "Panel2" << QPoint(140, 183) << shadow;
    // Bevel1 is 271 × 2: one lowered ring, a dark line over a light one.
    QTest::newRow("line top") << "Bevel1" << QPoint(135, 0) << shadow;
    QTest::newRow("line bottom") << "Bevel1" << QPoint(135, 1) << highlight;
    // The light right side covers the last pixel of the dark upper line.
    QTest::newRow("line right end") << "Bevel1" << QPoint(270, 0) << highlight;
}

void AboutBoxTest::bevels()
{
    QFETCH(QString, component);
    QFETCH(QPoint, pixel);
    QFETCH(int, role);
    AboutBox box;
    QWidget* widget = findComponent(box, component);

    // grab() paints the widget into a pixmap, so the box need not be shown.
    const QImage image = widget->grab().toImage();

    // Compared with the box's own palette rather than fixed colours, so the test holds under any
    // colour scheme.
    QCOMPARE(image.pixelColor(pixel).rgb(), box.palette().color(QPalette::ColorRole(role)).rgb());
}

void AboutBoxTest::shadowIsOnePixelRightAndDownInHighlightColour()
{
    // Sharp glyphs in colours of their own tell text, shadow and background apart exactly.
    ShadowLabel label(QStringLiteral("Ludrak-Orka7"));
    label.setGeometry(0, 0, 185, 15);
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont font = label.font();
    font.setPixelSize(11);
    font.setBold(true);
    // Smoothed edges would mix the colours, and the exact comparisons below would fail.
    font.setStyleStrategy(QFont::NoAntialias);
    label.setFont(font);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, Qt::gray);
    // Text, shadow and background each get a colour that neither of the others has, so a pixel's
    // colour tells which of them it belongs to.
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Light, Qt::red);
    label.setPalette(palette);
    // Fills the background with the gray Window colour, so that pixels without text or shadow are
    // known too.
    label.setAutoFillBackground(true);

    const QImage image = label.grab().toImage();

    // Sorts the pixels into text and shadow; any colour besides these and the gray background
    // fails the test at once.
    QSet<QPoint> text;
    QSet<QPoint> shadow;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb colour = image.pixel(x, y);
            if (colour == QColor(Qt::black).rgb())
                text.insert({x, y});
            else if (colour == QColor(Qt::red).rgb())
                shadow.insert({x, y});
            else
                QCOMPARE(colour, QColor(Qt::gray).rgb());
        }
    }
    // Without these two checks an empty picture would pass the loops below.
    QVERIFY(!text.isEmpty());
    QVERIFY(!shadow.isEmpty());
    const QPoint offset(1, 1);
    // A shadow pixel at (11, 6) needs a text pixel at (10, 5).
    for (const QPoint& p : shadow)
        QVERIFY2(text.contains(p - offset), "shadow pixel without text above-left");
    // The reverse: right and below each text pixel there must be shadow, or text lying over the
    // shadow. A text pixel on the last column or row has its shadow outside the image and is left
    // out.
    for (const QPoint& p : text) {
        const QPoint below = p + offset;
        if (image.rect().contains(below))
            QVERIFY2(text.contains(below) || shadow.contains(below), "text without shadow");
    }
}

void AboutBoxTest::licenceInTheFramesToolTip()
{
    AboutBox box;
    QWidget* frame = findComponent(box, "Panel2");
    QVERIFY(frame->toolTip().contains(QLatin1String("GNU General Public License")));
    QVERIFY(frame->toolTip().contains(QLatin1String("GPL-3.0-or-later")));
    // No part has a tool tip of its own, so the frame's shows over each of them.
    for (QWidget* part : frame->findChildren<QWidget*>())
        QCOMPARE(part->toolTip(), QString());

    // The label has to be on screen for its position to be turned into a global one and for the
    // tip to appear.
    box.showModeless();
    QWidget* label = findComponent(box, "Label1");
    QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), label->mapToGlobal(QPoint(5, 5)));
    // The label has no tool tip of its own, so Qt passes the event on to its parent, and the frame
    // answers it.
    QApplication::sendEvent(label, &event);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), frame->toolTip());
    // The tip belongs to the whole application, so it is hidden here instead of being left for
    // later tests.
    QToolTip::hideText();
}

// Supplies a main() that creates the QApplication. The moc file is included below because the
// Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
