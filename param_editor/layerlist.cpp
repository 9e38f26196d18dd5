// The type check and the row operations of the editor's layer list.
#include "param_editor/layerlist.h"

#include <string>

#include "model/stack.h"
#include "model/status.h"
#include "param_editor/editorread.h"
#include "platform/textutil.h"

namespace editor {

namespace {

const layer nullay{};

// Sets the status text only when refusing, so callers can chain two checks with || and keep the
// first refusal's text.
bool refusedrow(int row, const char* name, char* msg) {
    if (row >= 1) return false;
    setmsg(msg, formatstr("--->Error: %s %d below 1", name, row));
    return true;
}

// Refuses once nlay has reached MAX_LAY; the text names the count the operation would have
// produced, nlay + 1.
bool full(const model& m, char* msg) {
    if (m.nlay < MAX_LAY) return false;
    setmsg(msg, formatstr("--->Error %d layers, MAX_LAY is %d", m.nlay + 1, MAX_LAY));
    return true;
}

// Opens row b (1 .. nlay + 1) by moving rows b .. nlay one down.
void openrow(model& m, int b) {
    // Copies from the bottom up so that each entry is moved before it is overwritten; row b keeps
    // its entry and the one below becomes its copy. Example: nlay 3, b 2 gives inlay[3]=inlay[2],
    // inlay[2]=inlay[1]. With b = nlay + 1 nothing moves, and only nlay grows.
    for (int r = m.nlay; r >= b; --r)
        m.inlay[r] = m.inlay[r - 1];
    m.nlay += 1;
}

} // namespace

int resetlay(model& m, linktab& lt, int count, char* msg) {
    setmsg(msg, "---> OK!");
    m.nglay = 0;
    m.layall = 0;
    std::string prev;
    int head = 0;
    for (int i = 0; i < count; ++i) {
        layer& e = m.inlay[i];
        // An empty token gives '\0', which fails the S/G check like any other first character.
        const char first = e.typ.empty() ? '\0' : e.typ[0];
        if (first != 'S' && first != 'G') {
            setmsg(msg, "--->Error: layer type S or G");
            return 1;
        }
        // The group step compares the tokens as the readers store them;
        // the entry keeps its token as typed.
        const std::string typed = e.typ;
        e.typ = uppercase(typed);
        setgroupkind(m, i, prev, head);
        // prev keeps the upper-cased token, so "g1" followed by "G1" is compared as equal.
        prev = e.typ;
        e.typ = typed;
    }
    return setlayall(m, lt, msg);
}

int inslay(model& m, int a, char* msg) {
    if (refusedrow(a, "Layer No.", msg)) return 1;
    if (a > m.nlay + 1) return 0;
    if (full(m, msg)) return 1;
    openrow(m, a);
    return 0;
}

int dellay(model& m, int a, char* msg) {
    if (refusedrow(a, "Layer No.", msg)) return 1;
    if (a > m.nlay) return 0;
    // Example: nlay 3, a 1 gives inlay[0]=inlay[1], inlay[1]=inlay[2], then inlay[2] is emptied.
    for (int r = a; r < m.nlay; ++r)
        m.inlay[r - 1] = m.inlay[r];
    m.inlay[m.nlay - 1] = nullay;
    m.nlay -= 1;
    return 0;
}

int copylay(model& m, int a, int b, char* msg) {
    if (refusedrow(a, "Layer No.", msg) || refusedrow(b, "Destination", msg)) return 1;
    if (b > m.nlay + 1) return 0;
    if (a > m.nlay) {
        setmsg(msg, formatstr("--->Error: Layer No. %d above NLAY %d", a, m.nlay));
        return 1;
    }
    if (full(m, msg)) return 1;
    // The source is copied before openrow, which may shift it down when a >= b. Example: a 3, b 1
    // moves entry 2 to 3, while tmplay still holds the original.
    const layer tmplay = m.inlay[a - 1];
    openrow(m, b);
    m.inlay[b - 1] = tmplay;
    return 0;
}

} // namespace editor
