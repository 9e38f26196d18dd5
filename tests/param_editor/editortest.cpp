/*
 * Runs the editor's load, sheet display, commit, group rebuild, name check and write on one file,
 * returning the first message that stops it or the writer's own result.
 */
#include "editortest.h"

#include <memory>

#include "param_editor/editorread.h"
#include "param_editor/editorslots.h"
#include "param_editor/layerlist.h"
#include "param_editor/writeout.h"

using namespace editor;

std::string writeback(const std::string& in, const std::string& out, void (*edit)(paramsheet&)) {
    char msg[MSG_LEN];
    if (readparam(EDITSLOT, in, msg) != PAR_OK) return msg;
    auto s = std::make_unique<paramsheet>();
    showheader(datasets[EDITSLOT], models[EDITSLOT], EDITSLOT, *s);
    showlayrows(models[EDITSLOT], *s);
    if (edit) edit(*s);
    model& m = models[EDITSLOT];
    commitgrids(*s, datasets[EDITSLOT], m);
    // A nonzero result from either check returns its msg before anything is written.
    if (resetlay(m, links[EDITSLOT], m.nlay, msg) != 0 || checknames(m, msg) != 0) return msg;
    return writeparamfile(datasets[EDITSLOT], m, out);
}
