// The program's entry: creates the application object and the window TForm,
// shows it and runs the message loop until the window is closed. An exception
// that escapes the window's creation or the loop is shown in the error box.
// Returns 0, as the programs do whatever happens.
#pragma once

#include "ui/errorbox.h"

#include <QApplication>
#include <exception>
#include <memory>

namespace ui {

// The part after the application object exists.
template <class TForm> int runform() {
    try {
        auto form = std::make_unique<TForm>();
        form->show();
        QApplication::exec();
    } catch (const std::exception& e) {
        showerror(e.what());
    }
    return 0;
}

template <class TForm> int run(int argc, char** argv) {
    QApplication application(argc, argv);
    return runform<TForm>();
}

} // namespace ui
