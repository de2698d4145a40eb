/*
 * Tests a sheet dialog shown over a presenter widget: its key handling, its escape hook, its
 * deletion on close, and how its height follows its content. Each case builds a presenter and a
 * SheetFrame tied to it, fills the sheet's body layout, then opens or shows the sheet before
 * checking.
 */
#include "kit/pages/SheetFrame.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

class SheetFrameTest : public QObject {
    Q_OBJECT
private slots:
    // Return in a field does nothing; Ctrl+Return clicks the bottom button; Escape dismisses.
    void keys()
    {
        QWidget presenter;
        presenter.resize(900, 650);
        presenter.show();
        // A nonzero height fixes the sheet at 550 × 460, and the check after open confirms it
        // keeps that size.
        SheetFrame sheet(QSize(550, 460), &presenter);
        auto *field = new QLineEdit(&sheet);
        sheet.body()->addWidget(sheet.createHeader(QStringLiteral("Send Feedback")));
        sheet.body()->addWidget(field);
        QAbstractButton *button = sheet.createBottomButton(QStringLiteral("Send & Go"));
        sheet.body()->addWidget(button);
        QSignalSpy clicks(button, &QAbstractButton::clicked);
        QSignalSpy finished(&sheet, &QDialog::finished);
        sheet.open();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        QCOMPARE(sheet.size(), QSize(550, 460));
        QVERIFY(sheet.isModal());

        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(clicks.size(), 0);
        QVERIFY(sheet.isVisible());

        // With Control held, Return in the field clicks the bottom button once.
        QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(clicks.size(), 1);

        // Escape finishes the dialog and hides it, so finished counts once.
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(finished.size(), 1);
        QVERIFY(!sheet.isVisible());
    }

    void escapeHandlerTakesTheKey()
    {
        QWidget presenter;
        presenter.show();
        SheetFrame sheet(QSize(400, 400), &presenter);
        int escapes = 0;
        // The handler takes Escape in place of dismissing, so the sheet stays visible.
        sheet.setEscapeHandler([&] { ++escapes; });
        sheet.open();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        QTest::keyClick(&sheet, Qt::Key_Escape);
        QCOMPARE(escapes, 1);
        QVERIFY(sheet.isVisible());
    }

    // A sheet closed with WA_DeleteOnClose goes through a deferred delete.
    void deletedOnClose()
    {
        QWidget presenter;
        QPointer<SheetFrame> sheet = new SheetFrame(QSize(400, 300), &presenter);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->open();
        sheet->dismiss();
        // QTRY_VERIFY runs the event loop until the deferred delete happens and the QPointer turns
        // null.
        QTRY_VERIFY(!sheet);
    }

    void heightFollowsContentWhenOpen()
    {
        QWidget presenter;
        // A height of 0 lets the height follow the content, while the width stays at 650.
        SheetFrame sheet(QSize(650, 0), &presenter);
        auto *content = new QWidget(&sheet);
        content->setFixedHeight(300);
        sheet.body()->addWidget(content);
        sheet.show();
        QCOMPARE(sheet.width(), 650);
        // The expected height adds 2 × 24 to the content, so content 300 high gives 348.
        QTRY_COMPARE(sheet.height(), 300 + 2 * 24);
    }
};

VANTREL_TEST(SheetFrameTest)
#include "SheetFrameTest.moc"
