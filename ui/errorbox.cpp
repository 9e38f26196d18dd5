/*
 * Test mode records the message instead; otherwise a modal critical box, titled with the
 * application's name, opens over the active window.
 */
#include "ui/errorbox.h"

#include "ui/testmode.h"
#include "ui/testmodestate.h"

#include <QApplication>
#include <QMessageBox>

namespace ui {

void showerror(const std::string& message) {
    if (testmode::active()) {
        testmode::recorderror(message);
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(),
                          QString::fromStdString(message));
}

} // namespace ui
