// The base class of a program's window (TForm1 derives from it). The derived
// class declares its controls as members, constructed with *this (or a sheet)
// as their container, and connects each click to its handler in its
// constructor: Button1.onclick([this] { Button1Click(); }).
#pragma once

#include "ui/container.h"

#include <memory>
#include <string>

class QWidget;

namespace ui {

class Form : public Container {
  public:
    Form();
    ~Form() override;

    QWidget* area() const override;
    // The top-level window itself (for screenshots and tests).
    QWidget* widget() const;

    void setcaption(const std::string& caption);
    std::string caption() const;

    // Outer size of the window; left or top below 0 leave the place to the
    // window manager.
    void setbounds(int left, int top, int width, int height);

    // Bold window font, for every control of the window.
    void setboldfont(bool bold);

    void show();
    void close();

    // Paints the whole window at once, without handling any other message:
    // a command that is about to block (a fit) calls it after writing its
    // start text, so that the text is visible while it runs.
    void repaint();

  private:
    std::unique_ptr<QWidget> window_;
};

} // namespace ui
