// Edits, memos, labels, buttons, check boxes and page controls as the windows use them.
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/pagecontrol.h"
#include "windowtest.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include <functional>

using Controls = WindowTest;

// Non-ASCII text, Greek and symbol characters included, comes back byte for byte as UTF-8, and an
// empty text stays empty.
TEST_F(Controls, EditKeepsUtf8TextAndItsStates) {
    ui::Edit edit(form, "1.54");
    EXPECT_EQ(edit.text(), "1.54");
    edit.settext("λ = 1.54 Å, ⊿θ");
    EXPECT_EQ(edit.text(), "λ = 1.54 Å, ⊿θ");
    edit.settext("");
    EXPECT_EQ(edit.text(), "");

    // The background and font colours are kept apart and read back as set.
    edit.setcolor(ui::grey);
    edit.setfontcolor(ui::red);
    EXPECT_EQ(edit.color(), ui::grey);
    EXPECT_EQ(edit.fontcolor(), ui::red);

    edit.setreadonly(true);
    edit.setenabled(false);
    EXPECT_TRUE(edit.readonly());
    EXPECT_FALSE(edit.enabled());
    // settext still works on an edit that is read-only and disabled; only typing is refused.
    edit.settext("--->OK");
    EXPECT_EQ(edit.text(), "--->OK");

    // Disabled means disabled: not read-only, and no status line.
    ui::Edit off(form, "1.54");
    // Disabling alone leaves read-only and status line off, so these states are independent.
    off.setenabled(false);
    EXPECT_FALSE(off.enabled());
    EXPECT_FALSE(off.widget()->isEnabled());
    EXPECT_FALSE(off.readonly());
    EXPECT_FALSE(off.statusline());
}

TEST_F(Controls, ReadOnlyEditRefusesTyping) {
    ui::Edit edit(form, "abc");
    edit.setreadonly(true);
    form.show();
    // keyClicks sends key events to the QLineEdit itself, as a user's typing would.
    QTest::keyClicks(static_cast<QLineEdit*>(edit.widget()), "xyz");
    EXPECT_EQ(edit.text(), "abc");
    edit.setreadonly(false);
    // end(false) puts the cursor after the text without selecting, so the typed "d" is appended.
    static_cast<QLineEdit*>(edit.widget())->end(false);
    QTest::keyClicks(static_cast<QLineEdit*>(edit.widget()), "d");
    EXPECT_EQ(edit.text(), "abcd");
}

// A status line, read-only or made a status line, takes no typing, yet the
// whole of a text longer than the line can be read: the keys reach its end,
// it can be selected, and the tool tip holds it. Writable again, it edits.
TEST_F(Controls, StatusLinesTakeNoTypingButShowTheirWholeText) {
    // The text must be wider than the 120-pixel edit; the ASSERT below measures this before the
    // rest relies on it.
    const std::string text = "--->Error, the FT file would replace the data file "
                             "/home/user/measurements/2018/multilayer_70A_period.FT";
    for (bool status : {false, true}) {
        SCOPED_TRACE(status ? "status line" : "read-only");
        ui::Edit edit(form);
        edit.setbounds(0, 0, 120, 22);
        edit.setcolor(ui::grey);
        if (status)
            edit.setstatusline(true);
        else
            edit.setreadonly(true);
        form.show();
        edit.settext(text);
        auto* line = static_cast<QLineEdit*>(edit.widget());
        // If the font makes the text fit, the ASSERT ends the test, since the checks below only
        // mean something for text that overflows.
        ASSERT_GT(line->fontMetrics().horizontalAdvance(line->text()), edit.width());

        EXPECT_TRUE(edit.readonly());
        EXPECT_TRUE(edit.enabled());
        EXPECT_EQ(edit.statusline(), status);
        // A status line takes focus only by click, so the Tab key passes over it, while a
        // read-only edit keeps strong focus.
        EXPECT_EQ(line->focusPolicy(), status ? Qt::ClickFocus : Qt::StrongFocus);
        EXPECT_EQ(edit.color(), ui::grey);
        // The tool tip holds the whole text, so it can be read where the line cuts it off.
        EXPECT_EQ(line->toolTip().toStdString(), text);
        QTest::keyClicks(line, "xyz");
        EXPECT_EQ(edit.text(), text);
        // End moves the cursor to the end of the text and Ctrl+A selects all of it; both still
        // work while typing is refused.
        QTest::keyClick(line, Qt::Key_End);
        EXPECT_EQ(line->cursorPosition(), line->text().size());
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(line->selectedText().toStdString(), text);
        // The tool tip follows each new text.
        edit.settext("--->OK");
        EXPECT_EQ(line->toolTip().toStdString(), "--->OK");

        // With both states off, the line is plain and editable again and its tool tip is emptied.
        edit.setstatusline(false);
        edit.setreadonly(false);
        EXPECT_FALSE(edit.readonly());
        EXPECT_EQ(line->toolTip(), QString());
        line->end(false);
        QTest::keyClicks(line, "!");
        EXPECT_EQ(edit.text(), "--->OK!");
    }
}

TEST_F(Controls, MemoAddSplitsLinesAsTheFileListsNeed) {
    struct Case {
        std::vector<std::string> adds;
        std::vector<std::string> lines;
    };
    // add splits on "\n" and "\r\n" alike. One trailing line end adds no empty line, but an empty
    // add or a blank line between two breaks does, so "a\r\n\r\nb\r\n" gives a, "", b.
    const std::vector<Case> cases = {
        {{}, {}},
        {{""}, {""}},
        {{"chi2: 1.5"}, {"chi2: 1.5"}},
        {{"Si.mf\r\nAu.mf\r\n"}, {"Si.mf", "Au.mf"}},
        {{"a\nb"}, {"a", "b"}},
        {{"a", "", "b"}, {"a", "", "b"}},
        {{"", "x"}, {"", "x"}},
        {{"a\r\n\r\nb\r\n"}, {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        ui::Memo memo(form);
        for (const std::string& a : c.adds)
            memo.add(a);
        ASSERT_EQ(memo.linecount(), static_cast<int>(c.lines.size())) << memo.text();
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(memo.line(static_cast<int>(i)), c.lines[i]);
        // Indexes outside 0..linecount-1 read as an empty string rather than failing.
        EXPECT_EQ(memo.line(-1), "");
        EXPECT_EQ(memo.line(memo.linecount()), "");
    }
}

// The memo follows what is added: after a report longer than the memo, the
// last line is in sight, whether the memo was shown while the lines came or
// only afterwards (a report written while its sheet is hidden).
TEST_F(Controls, MemoScrollsToItsLastLine) {
    // Each order gets a fresh form, so the window is first shown either before or after the 28
    // lines arrive.
    for (bool shownfirst : {true, false}) {
        SCOPED_TRACE(shownfirst ? "shown while adding" : "shown after adding");
        ui::Form window;
        ui::Memo memo(window);
        memo.setbounds(0, 0, 200, 120);
        if (shownfirst) window.show();
        // Two runs of 14 lines each, one per fit, are more than the 120-pixel memo can show.
        for (int fit = 0; fit < 2; ++fit)
            for (int i = 0; i < 14; ++i)
                memo.add("P[" + std::to_string(i) + "] = 1.000000 +/- 0.100000\n");
        window.show();
        auto* box = static_cast<QPlainTextEdit*>(memo.widget());
        const QScrollBar* bar = box->verticalScrollBar();
        EXPECT_GT(bar->maximum(), 0);
        // The bar at its maximum and the last block's cursor rectangle inside the viewport
        // together show that the last line is in sight; the horizontal bar stays at the left.
        EXPECT_EQ(bar->value(), bar->maximum());
        const QRect last = box->cursorRect(QTextCursor(box->document()->lastBlock()));
        EXPECT_TRUE(box->viewport()->rect().contains(last)) << last.y();
        EXPECT_EQ(box->horizontalScrollBar()->value(), 0);
    }
}

TEST_F(Controls, MemoClearEmptiesIt) {
    ui::Memo memo(form);
    memo.add("one\ntwo");
    EXPECT_EQ(memo.text(), "one\ntwo");
    memo.clear();
    EXPECT_EQ(memo.linecount(), 0);
    EXPECT_EQ(memo.text(), "");
    memo.add("three");
    EXPECT_EQ(memo.linecount(), 1);
    EXPECT_EQ(memo.line(0), "three");
}

TEST_F(Controls, LabelAndButtonCaptionsStayPlainText) {
    ui::Label label(form, "GA popul <100");
    EXPECT_EQ(label.caption(), "GA popul <100");
    // caption reads back text that looks like markup exactly as it was written.
    label.setcaption("<b>d_max (A)</b>");
    EXPECT_EQ(label.caption(), "<b>d_max (A)</b>");
    ui::Button button(form, "Load Param");
    EXPECT_EQ(button.caption(), "Load Param");
}

TEST_F(Controls, GeometryAndVisibility) {
    ui::Button button(form, "Fit");
    // setbounds takes the left, top, width and height in that order.
    button.setbounds(10, 20, 75, 25);
    EXPECT_EQ(button.left(), 10);
    EXPECT_EQ(button.top(), 20);
    EXPECT_EQ(button.width(), 75);
    EXPECT_EQ(button.height(), 25);
    EXPECT_TRUE(button.visible());
    button.setvisible(false);
    EXPECT_FALSE(button.visible());
}

TEST_F(Controls, DisabledButtonIgnoresClicks) {
    ui::Button button(form, "Fit");
    int runs = 0;
    button.onclick([&] { ++runs; });
    button.setenabled(false);
    // click() on a disabled button runs no handler; once the button is enabled again, the same
    // call runs it once.
    button.click();
    EXPECT_EQ(runs, 0);
    button.setenabled(true);
    button.click();
    EXPECT_EQ(runs, 1);
}

TEST_F(Controls, CheckBoxHandlerRunsOnEveryChangeOnly) {
    ui::CheckBox box(form, "R/Rf'");
    EXPECT_EQ(box.caption(), "R/Rf'");
    EXPECT_FALSE(box.checked());
    std::vector<bool> seen;
    box.onclick([&] { seen.push_back(box.checked()); });
    box.click();
    box.click();
    box.setchecked(true);
    box.setchecked(true);
    box.setchecked(false);
    // click toggles the box and runs the handler; setchecked runs it only when the state really
    // changes, so the second setchecked(true) adds nothing to seen.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
}

TEST_F(Controls, CheckBoxUserClickRunsTheHandlerOnce) {
    ui::CheckBox box(form, "R/Rf'");
    int runs = 0;
    box.onclick([&] { ++runs; });
    // A click made on the Qt button directly both checks the box and runs the handler exactly
    // once.
    static_cast<QAbstractButton*>(box.widget())->click();
    EXPECT_TRUE(box.checked());
    EXPECT_EQ(runs, 1);
}

// Every way a user changes the state runs the handler once per change: the
// mouse, the keys, an assistive tool's toggle (which clicks nothing), and a
// change made to the box from outside the program's own code.
TEST_F(Controls, CheckBoxHandlerRunsOnceForEveryChangeWhateverTheInput) {
    // Each entry changes the Qt button as the named input would; two changes must show the handler
    // true and then false.
    const struct {
        const char* name;
        std::function<void(QAbstractButton&)> change;
    } ways[] = {
        {"mouse", [](QAbstractButton& b) { QTest::mouseClick(&b, Qt::LeftButton); }},
        {"space key", [](QAbstractButton& b) { QTest::keyClick(&b, Qt::Key_Space); }},
        {"accessibility toggle",
         [](QAbstractButton& b) {
             // The button's accessibility interface must exist and offer actions; otherwise the
             // ASSERT returns from this lambda.
             QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&b);
             ASSERT_NE(access, nullptr);
             ASSERT_NE(access->actionInterface(), nullptr);
             access->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
         }},
        {"toggle", [](QAbstractButton& b) { b.toggle(); }},
        {"setChecked", [](QAbstractButton& b) { b.setChecked(!b.isChecked()); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        ui::CheckBox box(form, "R/Rf'");
        box.setbounds(0, 0, 80, 22);
        form.show();
        std::vector<bool> seen;
        box.onclick([&] { seen.push_back(box.checked()); });
        auto& button = *static_cast<QAbstractButton*>(box.widget());
        way.change(button);
        EXPECT_TRUE(box.checked());
        way.change(button);
        EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    }
}

TEST_F(Controls, PageControlHoldsSheetsWithTheirControls) {
    ui::PageControl pages(form);
    // The sheets are made with pages as their parent and counted in the order they were made; a
    // control made on a sheet lands in that sheet's area widget.
    ui::TabSheet model(pages, "Model Fit"), fourier(pages, "Fourier");
    ui::Button button(fourier, "FT");
    EXPECT_EQ(pages.pagecount(), 2);
    EXPECT_EQ(pages.activepage(), 0);
    EXPECT_EQ(model.caption(), "Model Fit");
    EXPECT_EQ(fourier.caption(), "Fourier");
    EXPECT_EQ(button.widget()->parentWidget(), fourier.area());
    pages.setactivepage(1);
    EXPECT_EQ(static_cast<QTabWidget*>(pages.widget())->currentWidget(), fourier.area());
    int runs = 0;
    button.onclick([&] { ++runs; });
    // Switching back to page 0 hides the Fourier sheet, yet click() on its button still runs the
    // handler.
    pages.setactivepage(0);
    button.click();
    EXPECT_EQ(runs, 1);
}

TEST_F(Controls, FormCaptionAndSize) {
    form.setcaption("Tolmo v.4     2018");
    form.setbounds(-1, -1, 1205, 754);
    EXPECT_EQ(form.caption(), "Tolmo v.4     2018");
    // The width and height given to setbounds reach the Qt widget, and the bold font is set on it.
    EXPECT_EQ(form.widget()->width(), 1205);
    EXPECT_EQ(form.widget()->height(), 754);
    form.setboldfont(true);
    EXPECT_TRUE(form.widget()->font().bold());
}
