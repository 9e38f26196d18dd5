// The analysis window driven as a user drives it, with the clock pinned and,
// where the machine has one, a decimal-comma locale for the C library, as a
// German desktop gives the application.
#pragma once

#include "analysis/slotstate.h"
#include "analysis/tform1.h"
#include "fit/fitglobals.h"
#include "fourier/ftdata.h"
#include "model/records.h"
#include "platform/clock.h"
#include "ui/testmode.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class fitwindow : public ::testing::Test {
  protected:
    std::unique_ptr<TForm1> form;
    std::vector<uint32_t> ticks; // answered in turn; the last one for ever after
    size_t tickat = 0;
    std::string oldlocale;

    void SetUp() override {
        const char* old = std::setlocale(LC_ALL, nullptr);
        oldlocale = old ? old : "C";
        std::setlocale(LC_ALL, "de_DE.UTF-8");
        initglobals();
        resetftdata();
        resetfitglobals();
        ui::testmode::clearerrors();
        ui::testmode::clearanswers();
        ui::testmode::setprinter("");
        setticksource(
            [this] { return ticks.empty() ? 0u : ticks[std::min(tickat++, ticks.size() - 1)]; });
        setdatesource([] { return std::string("2026/12/15 21:04:05"); });
        form = std::make_unique<TForm1>();
    }
    void TearDown() override {
        form.reset();
        setticksource(nullptr);
        setdatesource(nullptr);
        ui::testmode::setprinter("");
        std::setlocale(LC_ALL, oldlocale.c_str());
    }

    void loadtemplate() { form->Button2.click(); }
    // "Load Param" with path typed into the open dialog.
    void loadparam(const std::string& path) {
        ui::testmode::answerdialog(path);
        form->Button1.click();
    }
    std::vector<std::string> memolines() const {
        std::vector<std::string> lines;
        for (int i = 0; i < form->Memo1.linecount(); i++)
            lines.push_back(form->Memo1.line(i));
        return lines;
    }
    // Every cell of StringGrid1's model rows and of StringGrid2.
    std::vector<std::string> gridtexts() const {
        std::vector<std::string> cells;
        for (int r = 1; r <= models[curdata].nlay; r++)
            for (int c = 0; c < 19; c++)
                cells.push_back(form->StringGrid1.cell(c, r));
        for (int r = 1; r <= MAX_FILE; r++)
            for (int c = 0; c < 13; c++)
                cells.push_back(form->StringGrid2.cell(c, r));
        return cells;
    }
};
