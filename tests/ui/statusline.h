// A status line as the user meets it: grey, deaf to typing, and its whole
// text within reach: the keys go to its end, it selects whole, and its tool
// tip and its description to assistive tools hold it.
#pragma once

#include "ui/color.h"
#include "ui/edit.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>
#include <string>

// A folder name as users give them, long enough that a failure's path and
// reason outgrow any status line.
inline const std::string LONG_FOLDER = "2024-05_MoSi_multilayer_on_Si_wafer_sample_A_annealed";

// Whether text is wider than the status line shows at once, so that only its
// tool tip, its description or scrolling can show the rest.
inline bool outgrows(const ui::Edit& status, const std::string& text) {
    const QWidget& line = *status.widget();
    return line.fontMetrics().horizontalAdvance(QString::fromStdString(text)) > line.width();
}

inline void expectreadablewhole(ui::Edit& status) {
    auto* line = static_cast<QLineEdit*>(status.widget());
    const std::string text = status.text();
    EXPECT_EQ(status.color(), ui::grey);
    EXPECT_TRUE(status.readonly());
    EXPECT_EQ(line->toolTip().toStdString(), text);
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(line)->text(QAccessible::Description).toStdString(),
        text);
    QTest::keyClicks(line, "typed");
    EXPECT_EQ(status.text(), text);
    QTest::keyClick(line, Qt::Key_End);
    EXPECT_EQ(line->cursorPosition(), line->text().size()) << text;
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(line->selectedText().toStdString(), text);
}
