// Whether a window's controls stand clear of each other under a given style.
// The controls of a container are the direct children of its area: the
// window itself and each sheet of its page controls. What a control holds
// inside (a page control's sheets, a radio group's buttons and caption, a
// grid's bars, a chart's axes) belongs to it and is not compared with its
// siblings; each sheet is looked at as a container of its own, shown in turn
// as the user shows it.
#pragma once

#include "ui/form.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// The styles a window must be laid out well under.
inline const char* const LAYOUT_STYLES[] = {"Fusion", "Windows"};

inline std::string describe(const QWidget& control) {
    const QRect g = control.geometry();
    std::string name = control.metaObject()->className();
    for (const char* property : {"text", "title"}) {
        const QString text = control.property(property).toString();
        if (!text.isEmpty()) name += " \"" + text.left(24).toStdString() + "\"";
    }
    return name + " (" + std::to_string(g.x()) + "," + std::to_string(g.y()) + " " +
           std::to_string(g.width()) + "x" + std::to_string(g.height()) + ")";
}

// The faults of one container: a visible control that reaches out of area,
// or two that overlap.
inline void layoutfaults(QWidget& area, const std::string& where,
                         std::vector<std::string>& faults) {
    std::vector<QWidget*> shown;
    for (QWidget* child : area.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && !child->isHidden()) shown.push_back(child);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (!area.rect().contains(shown[i]->geometry()))
            faults.push_back(where + ": " + describe(*shown[i]) + " leaves its " +
                             std::to_string(area.width()) + "x" + std::to_string(area.height()));
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                faults.push_back(where + ": " + describe(*shown[i]) + " overlaps " +
                                 describe(*shown[j]));
    }
}

// Every fault of the shown window: its own controls, then each sheet of each
// page control, the sheet put in front for that and the first put back.
inline std::vector<std::string> layoutfaults(QWidget& window) {
    window.show();
    QApplication::processEvents();
    std::vector<std::string> faults;
    layoutfaults(window, "window", faults);
    for (QTabWidget* pages : window.findChildren<QTabWidget*>()) {
        const int front = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            QApplication::processEvents();
            layoutfaults(*pages->widget(i), pages->tabText(i).toStdString(), faults);
        }
        pages->setCurrentIndex(front);
    }
    return faults;
}

// Builds a window under each of the layout styles, the application's own
// style put back afterwards, and expects it laid out without a fault.
inline void expectclearlayout(const std::function<std::unique_ptr<ui::Form>()>& make) {
    const QString own = QApplication::style()->name();
    for (const char* style : LAYOUT_STYLES) {
        SCOPED_TRACE(style);
        QApplication::setStyle(QStyleFactory::create(style));
        const std::unique_ptr<ui::Form> window = make();
        EXPECT_EQ(layoutfaults(*window->widget()), std::vector<std::string>{});
    }
    QApplication::setStyle(QStyleFactory::create(own));
}
