/*
 * Checks that EnterKeyNavigator, installed on a dialog, makes Return and keypad Enter move focus
 * from field to field, step over disabled widgets, press a focused button and break lines in an
 * editable memo, while never pressing the default button from a field. It also checks that a
 * widget outside the dialog and Shift+Return are left to their normal handling. Both tests share
 * PreviewDialog, whose widgets are laid out in focus order.
 */
#include "widgets/EnterKeyNavigator.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A dialog with a default button: without the preview, Enter would press it.
struct PreviewDialog
{
    // The member initializers have already created the children with the dialog as parent, so the
    // dialog owns and deletes them; it must stay declared before them.
    PreviewDialog()
    {
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(memo),
                           static_cast<QWidget*>(disabled), static_cast<QWidget*>(last),
                           static_cast<QWidget*>(ok)})
            layout->addWidget(w);
        disabled->setEnabled(false);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++pressed; });
        // Installed before the dialog is shown, so the first key click is already handled by the
        // navigator.
        EnterKeyNavigator::install(&dialog);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // Focus is set only after waiting for activation, since focus given to an inactive window
        // need not reach the widget.
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&dialog);
        first->setFocus();
    }

    QDialog dialog;
    QLineEdit* first = new QLineEdit(&dialog);
    QPlainTextEdit* memo = new QPlainTextEdit(&dialog);
    QLineEdit* disabled = new QLineEdit(&dialog);
    QLineEdit* last = new QLineEdit(&dialog);
    QPushButton* ok = new QPushButton(QStringLiteral("Tamam"), &dialog);
    int pressed = 0;
};

TEST(EnterKeyNavigator, EnterMovesOnFromFieldsPressesButtonsAndBreaksMemoLines)
{
    PreviewDialog d;
    ASSERT_TRUE(d.first->hasFocus());

    // Clicks go to the focus widget, not a fixed one, so the test follows wherever the navigator
    // moved focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(d.memo->hasFocus());
    EXPECT_EQ(d.pressed, 0) << "Enter in a field must not press the default button";

    QTest::keyClicks(d.memo, QStringLiteral("not"));
    // Keypad Enter is checked with its modifier to show it is treated like Return in the memo.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(d.memo->toPlainText(), QStringLiteral("not\n")) << "a memo takes Enter as a line break";
    EXPECT_TRUE(d.memo->hasFocus());

    // Once read-only the memo no longer takes line breaks, so Enter moves on past it and past the
    // disabled edit.
    d.memo->setReadOnly(true);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(d.last->hasFocus()) << "a read-only memo is left; the disabled edit is stepped over";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(d.ok->hasFocus());
    EXPECT_EQ(d.pressed, 0);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(d.pressed, 1) << "Enter on a focused button presses it";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(d.pressed, 2);
}

TEST(EnterKeyNavigator, OtherWindowsAndModifiedEnterAreLeftAlone)
{
    PreviewDialog d;
    // The other edit is a separate top-level widget without the navigator, so Return reaches it
    // and emits returnPressed as usual.
    QLineEdit other;
    int returned = 0;
    QObject::connect(&other, &QLineEdit::returnPressed, [&] { ++returned; });
    QTest::keyClick(&other, Qt::Key_Return);
    EXPECT_EQ(returned, 1);

    // Shift+Enter in the memo is not the previewed key.
    d.memo->setFocus();
    QTest::keyClick(d.memo, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(d.memo->hasFocus());
}

} // namespace
