#include "kit/pages/PromptDialog.h"
#include "platform/look/Palette.h"
#include "platform/x11/X11Connection.h"
#include "support/SheetPlacement.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace {

// The names of an ATOM list property of `window`, as the server holds it.
QStringList atomNames(const QWidget &window, const char *property)
{
    X11Connection *x11 = X11Connection::shared();
    xcb_connection_t *connection = x11->connection();
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection,
        xcb_get_property(connection, 0, quint32(window.winId()), x11->atom(property), XCB_ATOM_ATOM, 0, 64), nullptr);
    QStringList names;
    if (reply && reply->format == 32) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i) {
            xcb_get_atom_name_reply_t *name
                = xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atoms[i]), nullptr);
            if (name)
                names << QString::fromLatin1(xcb_get_atom_name_name(name), xcb_get_atom_name_name_length(name));
            std::free(name);
        }
    }
    std::free(reply);
    return names;
}

// The decorations `window` asks of the window manager in _MOTIF_WM_HINTS; all
// of them when it does not say.
uint32_t motifDecorations(const QWidget &window)
{
    X11Connection *x11 = X11Connection::shared();
    xcb_get_property_reply_t *reply = xcb_get_property_reply(x11->connection(),
        xcb_get_property(x11->connection(), 0, quint32(window.winId()), x11->atom("_MOTIF_WM_HINTS"), XCB_ATOM_ANY, 0, 5),
        nullptr);
    uint32_t decorations = 1;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 12) {
        const auto *hints = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        if (hints[0] & 2)
            decorations = hints[2];
    }
    std::free(reply);
    return decorations;
}

} // namespace

// The program's small dialogs (the newsletter's address, a community dock's
// ID) on a real X server with a window manager: dialog windows without a
// frame, so neither minimised nor maximised, in the panes' colours.
class DialogLookX11Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(SheetPlacement::waitForWindowManager()); }

    void dialogWindowInThePanesColours_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark, over the onboarding") << true;
    }
    void dialogWindowInThePanesColours()
    {
        QFETCH(bool, dark);
        QWidget presenter;
        presenter.setGeometry(200, 100, 900, 650);
        presenter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&presenter));

        auto *dialog = new PromptDialog(QStringLiteral("Install Community Dock"),
            QStringLiteral("Enter the ID of the community dock you wish to install."), QStringLiteral("Install"),
            &presenter, dark);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));

        QVERIFY(atomNames(*dialog, "_NET_WM_WINDOW_TYPE").contains(QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG")));
        // Modal over its window, and no frame from the window manager, so no
        // buttons to minimise or maximise it.
        QVERIFY(atomNames(*dialog, "_NET_WM_STATE").contains(QStringLiteral("_NET_WM_STATE_MODAL")));
        QCOMPARE(motifDecorations(*dialog), 0u);

        // The title the frame no longer shows, above the question.
        const auto labels = dialog->findChildren<QLabel *>();
        const auto title = std::find_if(labels.begin(), labels.end(),
            [](const QLabel *label) { return label->text() == QStringLiteral("Install Community Dock"); });
        QVERIFY(title != labels.end() && (*title)->isVisible());
        QVERIFY((*title)->y() < labels.first()->y() || *title == labels.first());

        const QColor background = Palette::color(QStringLiteral("NewBackground"), dark);
        QCOMPARE(dialog->palette().color(QPalette::Window), background);
        QCOMPARE(dialog->grab().toImage().pixelColor(2, 2), background);
        // Its edge stands out from the window behind, which no shadow does without a compositor.
        QCOMPARE(dialog->grab().toImage().pixelColor(0, dialog->height() / 2), PromptDialog::edgeColour(dark));
        QCOMPARE(dialog->palette().color(QPalette::Text), Palette::color(QStringLiteral("PrimaryText"), dark));
        dialog->close();
    }
};

VANTREL_TEST(DialogLookX11Test)
#include "DialogLookX11Test.moc"
