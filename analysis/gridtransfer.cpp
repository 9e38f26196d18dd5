// The window procedures that move a slot's values between the records and
// the grids of the model page.
#include "analysis/cells.h"
#include "analysis/tform1.h"
#include "platform/textutil.h"

void TForm1::clearmodelgrids() {
    // Column 0 (labels) and row 0 (headers) are kept; rows 1 to MAX_LAY are blanked.
    for (int r = 1; r <= MAX_LAY; ++r)
        for (int c = 1; c < LAYER_COLS; ++c)
            StringGrid1.setcell(c, r, "");
    for (int r = 0; r < HEADER_ROWS; ++r)
        StringGrid3.setcell(1, r, "");
}

void TForm1::showmodel(int s) {
    const model& m = models[s];
    // Only rows 1 to nlay are written; rows beyond them keep whatever they held.
    for (int k = 0; k < m.nlay; ++k) {
        const auto cells = layercells(m.inlay[k], k);
        for (int c = 0; c < LAYER_COLS; ++c)
            StringGrid1.setcell(c, k + 1, cells[c]);
    }
    const auto values = headercells(m, datasets[s]);
    for (int r = 0; r < HEADER_ROWS; ++r)
        StringGrid3.setcell(1, r, values[r]);
    Edit5.settext(formatstr("%d", m.nlay));
    Edit6.settext(formatstr("%d", m.nglay));
    Edit7.settext(formatstr("%d", m.layall));
}

void TForm1::showdatarow(int s) {
    const auto cells = datacells(datasets[s], s);
    for (int c = 0; c < DATA_COLS; ++c)
        StringGrid2.setcell(c, s + 1, cells[c]);
}

void TForm1::readdatarow(int s) {
    // Slot s reads its own row, s + 1, of StringGrid2.
    readdatacells(datasets[s], [&](int col) { return StringGrid2.cell(col, s + 1); });
}

void TForm1::readlayrows(int s) {
    model& m = models[s];
    for (int k = 0; k < m.nlay; ++k)
        readlayercells(m.inlay[k], [&](int col) { return StringGrid1.cell(col, k + 1); });
}

void TForm1::readgrids(int s) {
    // Data row first: a cell that does not convert there leaves every layer row unread.
    readdatarow(s);
    readlayrows(s);
}

void TForm1::showlinks(int s) {
    // Tied cells are overwritten with the source entry's value from the record, replacing whatever
    // was typed in them.
    for (int i = 0; i < links[s].nlink; ++i) {
        const tiecell t = linkcell(models[s], links[s], i);
        StringGrid1.setcell(t.col, t.row, t.text);
    }
}
