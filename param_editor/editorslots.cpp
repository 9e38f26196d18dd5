// The editor's tables and their start-up and shut-down.
#include "param_editor/editorslots.h"

namespace editor {

data datasets[EDITOR_SLOTS];
model models[EDITOR_SLOTS];
linktab links[EDITOR_SLOTS];
int curdata = 0;

std::string curfname, parpath, datafile, pardir, mflist, mfdir;

std::string tok[MAX_TOK];

namespace {

// The tables are too large for temporaries on the stack.
const data emptydata{};
const model emptymodel{};
const linktab emptylinks{};

void emptyslots() {
    for (int k = EDITOR_SLOTS - 1; k >= 0; --k) {
        models[k] = emptymodel;
        datasets[k] = emptydata;
        links[k] = emptylinks;
    }
}

void cleartexts() {
    for (std::string* t : {&mfdir, &mflist, &pardir, &datafile, &parpath, &curfname})
        t->clear();
    for (auto& t : tok)
        t.clear();
}

} // namespace

void initglobals() {
    cleartexts();
    emptyslots();
    curdata = 0;
}

void freeglobals() {
    emptyslots();
    cleartexts();
}

} // namespace editor
