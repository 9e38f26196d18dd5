// The analysis window with the clock and the date pinned.
#pragma once

#include "tolmowindow.h"

#include "fit/fitglobals.h"
#include "model/slots.h"
#include "platform/clock.h"
#include "ui/testmode.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

class fitwindow : public tolmowindow {
  protected:
    std::vector<uint32_t> ticks; // answered in turn; the last one for ever after
    size_t tickat = 0;

    void SetUp() override {
        setticksource(
            [this] { return ticks.empty() ? 0u : ticks[std::min(tickat++, ticks.size() - 1)]; });
        setdatesource([] { return std::string("2026/12/15 21:04:05"); });
        ui::testmode::setprinter("");
        tolmowindow::SetUp();
    }
    void TearDown() override {
        tolmowindow::TearDown();
        setticksource(nullptr);
        setdatesource(nullptr);
        ui::testmode::setprinter("");
    }

    void loadtemplate() { form->Button2.click(); }
    std::vector<std::string> memolines() const {
        std::vector<std::string> lines;
        for (int i = 0; i < form->Memo1.linecount(); i++)
            lines.push_back(form->Memo1.line(i));
        return lines;
    }
    // Every text of the layer and data-set grids.
    std::vector<std::string> gridtexts() const {
        std::vector<std::string> all = cells(form->StringGrid1);
        for (const std::string& t : cells(form->StringGrid2))
            all.push_back(t);
        return all;
    }
};
