/*
 * Checks that a click on the colour well opens a QColorDialog with the alpha channel shown and the
 * picker's colour loaded. It checks that a colour set in that dialog reaches the picker at once
 * and is emitted through colorChanged. It also checks that setColor shows in the open dialog and
 * emits only when the colour changes, and that a second click reuses the same dialog.
 */
#include "kit/controls/ColorPicker.h"
#include "support/TestRegistry.h"

#include <QColorDialog>
#include <QSignalSpy>
#include <QTest>

class ColorPickerTest : public QObject {
    Q_OBJECT
private slots:
    void panelPicksLiveWithOpacity()
    {
        ColorPicker picker(QColor(255, 255, 255));
        picker.resize(picker.sizeHint());
        picker.show();
        QSignalSpy changes(&picker, &ColorPicker::colorChanged);

        QTest::mouseClick(&picker, Qt::LeftButton);
        QColorDialog *panel = picker.panel();
        QVERIFY(panel);
        QVERIFY(panel->testOption(QColorDialog::ShowAlphaChannel));
        QCOMPARE(panel->currentColor(), QColor(255, 255, 255));

        const QColor picked(10, 132, 255, 128);
        // The dialog is neither accepted nor closed, so the picker must follow the dialog's
        // current colour while it is still open.
        panel->setCurrentColor(picked);
        QCOMPARE(picker.color(), picked);
        QCOMPARE(changes.last().at(0).value<QColor>(), picked);

        // A colour loaded by the page shows in the open panel and is one
        // change; the same colour again is none.
        changes.clear();
        picker.setColor(QColor(48, 209, 88, 200));
        QCOMPARE(panel->currentColor(), QColor(48, 209, 88, 200));
        picker.setColor(QColor(48, 209, 88, 200));
        // The second setColor with an equal colour adds no signal.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(picker.color(), QColor(48, 209, 88, 200));

        QTest::mouseClick(&picker, Qt::LeftButton);
        // The same pointer shows that the existing panel is reused instead of a new one being
        // made.
        QCOMPARE(picker.panel(), panel);
    }
};

VANTREL_TEST(ColorPickerTest)
#include "ColorPickerTest.moc"
