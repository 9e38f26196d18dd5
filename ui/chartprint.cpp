#include "ui/chart.h"

#include "ui/chartcanvas.h"
#include "ui/testmode.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

namespace ui {

namespace {

// Width in pixels of the canvas a printed chart is laid out on; its height
// follows the page, and fonts keep the size they have on this width.
constexpr double printwidth = 800;

std::unique_ptr<QPrinter> defaultprinter() {
    if (testmode::active()) {
        if (testmode::printer().empty()) return nullptr;
        auto pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
        pdf->setOutputFormat(QPrinter::PdfFormat);
        pdf->setOutputFileName(QString::fromStdString(testmode::printer()));
        return pdf;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

} // namespace

void Chart::printlandscape() {
    std::unique_ptr<QPrinter> printer = defaultprinter();
    if (!printer) throw EPrinterError("There is no default printer installed");
    printlandscape(*printer);
}

void Chart::printlandscape(QPrinter& printer) {
    const QPageLayout::Orientation before = printer.pageLayout().orientation();
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer)) {
        printer.setPageOrientation(before);
        throw EPrintRefused("The printer refused the print job");
    }
    const QRectF page(QPointF(0, 0), QSizeF(painter.viewport().size()));
    canvas_->render(painter, page, QSizeF(printwidth, printwidth * page.height() / page.width()));
    painter.end();
    printer.setPageOrientation(before);
}

} // namespace ui
