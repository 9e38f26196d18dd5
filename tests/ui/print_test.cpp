// Landscape printing of one chart, checked on the PDF the printer writes: one
// landscape page holding the curve and the titles' glyphs.
#include "ui/chart.h"
#include "ui/form.h"
#include "ui/testmode.h"
#include "windowtest.h"

#include <QByteArray>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

namespace {

// The streams of a PDF file, inflated where they are compressed.
std::vector<QByteArray> pdfstreams(const QByteArray& pdf) {
    std::vector<QByteArray> streams;
    qsizetype at = 0;
    while ((at = pdf.indexOf("stream\n", at)) >= 0) {
        const qsizetype start = at + 7;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0) break;
        const QByteArray raw = pdf.mid(start, end - start);
        // qUncompress wants the zlib data behind a 4-byte size hint; it grows past it.
        QByteArray hinted("\x00\x01\x00\x00", 4);
        const QByteArray inflated = qUncompress(hinted + raw);
        streams.push_back(inflated.isEmpty() ? raw : inflated);
        at = end;
    }
    return streams;
}

// Every character the page's fonts can map back to text: the glyphs drawn.
std::set<char32_t> drawncharacters(const std::vector<QByteArray>& streams) {
    std::set<char32_t> chars;
    const QRegularExpression code("<([0-9A-F]{4})>");
    for (const QByteArray& s : streams) {
        if (!s.contains("beginbfrange") && !s.contains("beginbfchar")) continue;
        auto it = code.globalMatch(QString::fromLatin1(s));
        while (it.hasNext())
            chars.insert(it.next().captured(1).toUInt(nullptr, 16));
    }
    return chars;
}

QByteArray readfile(const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Printing : WindowTest {
    void SetUp() override {
        WindowTest::SetUp();
        chart.setbounds(0, 0, 817, 425);
        fillchart(chart);
    }
    void TearDown() override { ui::testmode::setprinter(""); }

    // One file per test, since the tests may run at the same time.
    std::string pdfpath = testing::TempDir() + "ui-" +
                          testing::UnitTest::GetInstance()->current_test_info()->name() + ".pdf";
    ui::Chart chart{form, "Reflected Intensity"};
};

void expectlandscapechart(const QByteArray& pdf) {
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page\n"), 1);
    const QRegularExpression box("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]");
    const QRegularExpressionMatch m = box.match(QString::fromLatin1(pdf));
    ASSERT_TRUE(m.hasMatch());
    EXPECT_GT(m.captured(1).toDouble(), m.captured(2).toDouble());

    const std::vector<QByteArray> streams = pdfstreams(pdf);
    const std::set<char32_t> drawn = drawncharacters(streams);
    // "f" and "l" may be drawn as one ligature glyph.
    for (char32_t c : std::u32string(U"ReectedIntsiyx(θ/2q)Log10I"))
        EXPECT_TRUE(drawn.count(c)) << "character U+" << std::hex << unsigned(c) << " not drawn";
    bool curve = false;
    for (const QByteArray& s : streams)
        curve = curve || s.contains("1 0 0.50196");
    EXPECT_TRUE(curve) << "no stroke in the curve's colour";
}

} // namespace

TEST_F(Printing, DefaultPrinterGetsOneLandscapePageWithTheChart) {
    ui::testmode::setprinter(pdfpath);
    chart.printlandscape();
    EXPECT_TRUE(ui::testmode::errors().empty());
    expectlandscapechart(readfile(pdfpath));
}

TEST_F(Printing, PrinterOrientationIsRestoredAfterThePage) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdfpath));
    printer.setPageOrientation(QPageLayout::Portrait);
    chart.printlandscape(printer);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    expectlandscapechart(readfile(pdfpath));
}

TEST_F(Printing, NoPrinterEndsTheCommandWithThePrintingError) {
    EXPECT_EQ(abandonedby(form, [&] { chart.printlandscape(); }),
              "There is no default printer installed");
    EXPECT_EQ(chart.series(0).count(), 2000);
}

TEST_F(Printing, RefusedJobIsReportedAndTheOrientationKept) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(testing::TempDir() + "no/such/dir/x.pdf"));
    printer.setPageOrientation(QPageLayout::Portrait);
    EXPECT_THROW(chart.printlandscape(printer), ui::EPrintRefused);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}
