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
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using Controls = WindowTest;

TEST_F(Controls, EditKeepsUtf8TextAndItsStates) {
    ui::Edit edit(form, "1.54");
    EXPECT_EQ(edit.text(), "1.54");
    edit.settext("λ = 1.54 Å, ⊿θ");
    EXPECT_EQ(edit.text(), "λ = 1.54 Å, ⊿θ");
    edit.settext("");
    EXPECT_EQ(edit.text(), "");

    edit.setcolor(ui::grey);
    edit.setfontcolor(ui::red);
    EXPECT_EQ(edit.color(), ui::grey);
    EXPECT_EQ(edit.fontcolor(), ui::red);

    edit.setreadonly(true);
    edit.setenabled(false);
    EXPECT_TRUE(edit.readonly());
    EXPECT_FALSE(edit.enabled());
    edit.settext("--->OK");
    EXPECT_EQ(edit.text(), "--->OK");
}

TEST_F(Controls, ReadOnlyEditRefusesTyping) {
    ui::Edit edit(form, "abc");
    edit.setreadonly(true);
    form.show();
    QTest::keyClicks(static_cast<QLineEdit*>(edit.widget()), "xyz");
    EXPECT_EQ(edit.text(), "abc");
    edit.setreadonly(false);
    static_cast<QLineEdit*>(edit.widget())->end(false);
    QTest::keyClicks(static_cast<QLineEdit*>(edit.widget()), "d");
    EXPECT_EQ(edit.text(), "abcd");
}

TEST_F(Controls, MemoAddSplitsLinesAsTheFileListsNeed) {
    struct Case {
        std::vector<std::string> adds;
        std::vector<std::string> lines;
    };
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
        EXPECT_EQ(memo.line(-1), "");
        EXPECT_EQ(memo.line(memo.linecount()), "");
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
    label.setcaption("<b>d_max (A)</b>");
    EXPECT_EQ(label.caption(), "<b>d_max (A)</b>");
    ui::Button button(form, "Load Param");
    EXPECT_EQ(button.caption(), "Load Param");
}

TEST_F(Controls, GeometryAndVisibility) {
    ui::Button button(form, "Fit");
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
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
}

TEST_F(Controls, CheckBoxUserClickRunsTheHandlerOnce) {
    ui::CheckBox box(form, "R/Rf'");
    int runs = 0;
    box.onclick([&] { ++runs; });
    static_cast<QAbstractButton*>(box.widget())->click();
    EXPECT_TRUE(box.checked());
    EXPECT_EQ(runs, 1);
}

TEST_F(Controls, PageControlHoldsSheetsWithTheirControls) {
    ui::PageControl pages(form);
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
    pages.setactivepage(0);
    button.click();
    EXPECT_EQ(runs, 1);
}

TEST_F(Controls, FormCaptionAndSize) {
    form.setcaption("Tolmo v.4     2018");
    form.setbounds(-1, -1, 1205, 754);
    EXPECT_EQ(form.caption(), "Tolmo v.4     2018");
    EXPECT_EQ(form.widget()->width(), 1205);
    EXPECT_EQ(form.widget()->height(), 754);
    form.setboldfont(true);
    EXPECT_TRUE(form.widget()->font().bold());
}
