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

// The application object of every program and of the window tests. Creating
// it adopts the desktop's locale for the C library; the numeric category is
// put back to "C" at once, so that every number written or shown keeps '.'
// as its decimal point, while texts stay in the desktop's UTF-8.
class Application : public QApplication {
  public:
    Application(int& argc, char** argv);
};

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
    Application application(argc, argv);
    return runform<TForm>();
}

} // namespace ui
