// The editor's window: the three file commands with their paths, the status
// line, the header, data-set and count grids, the material-file list, the
// layer grid and the layer commands.
#pragma once

#include <memory>

#include "param_editor/paramsheet.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/filedialog.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "ui/label.h"
#include "ui/memo.h"

class TForm1 : public ui::Form {
  public:
    TForm1();

    ui::Button Button1{*this, "Template"};
    ui::Button Button2{*this, "Load param"};
    ui::Button Button3{*this, "Write Param"};
    ui::Label Label5{*this, "Param in"};
    ui::Edit Edit1{*this};
    ui::Label Label6{*this, "Data file"};
    ui::Edit Edit2{*this};
    ui::Label Label7{*this, "Param out"};
    ui::Edit Edit3{*this};
    ui::Edit Edit4{*this};
    ui::Grid StringGrid3{*this, 2, editor::HEADER_ROWS, 1, 0};
    ui::Label Label1{*this, "Data param"};
    ui::Grid StringGrid2{*this, editor::DATA_COLS, 2, 1, 1};
    ui::Label Label8{*this, "Materi files"};
    ui::Memo Memo1{*this};
    ui::Button Button8{*this, "Check"};
    ui::Grid StringGrid4{*this, 2, editor::COUNT_ROWS, 1, 0};
    ui::Label Label2{*this, "Model layer"};
    ui::Grid StringGrid1{*this, editor::LAYER_COLS, editor::LAYER_ROWS, 1, 1};
    ui::Label Label3{*this, "Layer No."};
    ui::Edit Edit5{*this};
    ui::Button Button5{*this, "Add Layer"};
    ui::Button Button6{*this, "Del Layer"};
    ui::Label Label4{*this, "Destination"};
    ui::Edit Edit6{*this};
    ui::Button Button7{*this, "Copy Layer"};
    ui::Button Button4{*this, "All Clear"};
    ui::OpenDialog OpenDialog1{*this};
    ui::OpenDialog OpenDialog2{*this};
    ui::SaveDialog SaveDialog1{*this};

    // "Template": the template parameter file beside the program.
    void Button1Click();
    // "Load param": a parameter file chosen in OpenDialog1.
    void Button2Click();
    // "Write Param": commit, type check, SaveDialog1, write.
    void Button3Click();
    // "All Clear": the counts of the model and every value cell.
    void Button4Click();
    // "Add Layer", "Del Layer", "Copy Layer": the row of Edit5 (and Edit6).
    void Button5Click();
    void Button6Click();
    void Button7Click();
    // "Check": the material files of the folder of the file read last.
    void Button8Click();

  private:
    void placecontrols();
    void sizegrids();
    void writeheaders();
    std::unique_ptr<editor::paramsheet> readsheet() const;
    void writesheet(const editor::paramsheet& s);
    void writecounts(const editor::paramsheet& s);
    void showread();
    void listmaterials();
    void aftermove(int code, const char* msg, bool emptybelow);
};
