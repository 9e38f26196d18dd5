#include "ui/memo.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace ui {

Memo::Memo(Container& parent) : Control(new QPlainTextEdit(parent.area())) {
    box()->setLineWrapMode(QPlainTextEdit::NoWrap);
    box()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

QPlainTextEdit* Memo::box() const {
    return static_cast<QPlainTextEdit*>(widget());
}

void Memo::clear() {
    box()->clear();
    added_ = false;
}

void Memo::add(const std::string& text) {
    QString lines = QString::fromStdString(text);
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (lines.endsWith(QLatin1Char('\n'))) lines.chop(1);
    // An empty document already holds one empty line; the first added line takes its place.
    if (!added_ && box()->document()->isEmpty()) {
        box()->setPlainText(lines);
    } else {
        QTextCursor end(box()->document());
        end.movePosition(QTextCursor::End);
        end.insertText(QLatin1String("\n") + lines);
    }
    added_ = true;
    showend();
}

// The caret goes to the start of the last line, which brings the view back
// to the left edge; the view then goes down as far as it can, since the
// caret alone may leave the last line cut by the bottom edge.
void Memo::showend() {
    box()->setTextCursor(QTextCursor(box()->document()->lastBlock()));
    box()->ensureCursorVisible();
    QScrollBar* down = box()->verticalScrollBar();
    down->setValue(down->maximum());
}

void Memo::showstart() {
    box()->setTextCursor(QTextCursor(box()->document()->firstBlock()));
    box()->verticalScrollBar()->setValue(0);
}

int Memo::linecount() const {
    if (!box()->document()->isEmpty()) return box()->blockCount();
    return added_ ? 1 : 0;
}

std::string Memo::line(int i) const {
    if (i < 0 || i >= linecount()) return "";
    return box()->document()->findBlockByNumber(i).text().toStdString();
}

std::string Memo::text() const {
    return box()->toPlainText().toStdString();
}

void Memo::setreadonly(bool readonly) {
    box()->setReadOnly(readonly);
}

} // namespace ui
