// Common part of every control: its place on the container, visibility and the
// enabled state. A control owns its Qt widget; the widget is a child of the
// container's area, so it shows and hides with it.
#pragma once

#include <QPointer>
#include <QWidget>

namespace ui {

class Control {
  public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    // Position relative to the container, size in pixels.
    void setbounds(int left, int top, int width, int height);
    int left() const;
    int top() const;
    int width() const;
    int height() const;

    // A disabled control takes no input; its texts can still be set from code.
    virtual void setenabled(bool enabled);
    virtual bool enabled() const;

    void setvisible(bool visible);
    bool visible() const;

    // The underlying Qt widget, for screenshots and the layer's own tests.
    QWidget* widget() const { return widget_; }

  protected:
    // Takes ownership of widget, which must already be a child of the container's area.
    explicit Control(QWidget* widget);

  private:
    // Guarded: if the container's widget went first, Qt has already deleted it.
    QPointer<QWidget> widget_;
};

} // namespace ui
