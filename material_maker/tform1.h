// The maker's window: up to eight elements with their mol ratios, the table
// set and the wavelength; the element rows, the compound row and the two
// material-file commands.
#pragma once

#include "material_maker/makersheet.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/filedialog.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "ui/label.h"
#include "ui/radiobutton.h"
#include "ui/writefailure.h"

class TForm1 : public ui::Form {
  public:
    // Builds the window and reads the atom table; a table field that is not a
    // number throws EConvertError, which ends the program at start.
    TForm1();

    ui::Grid StringGrid1{*this, ELEMENT_COLS, ELEMENT_ROWS + 1, 0, 1};
    ui::Grid StringGrid2{*this, COMPOUND_COLS, 2, 0, 1};
    ui::Label Label1{*this, "λ (Å)"};
    ui::Edit Edit1{*this};
    ui::Edit Edit2{*this};
    ui::Label Label4{*this, "λmin (Å)"};
    ui::Edit Edit4{*this};
    ui::Label Label2{*this, "to"};
    ui::Label Label3{*this, "λmax (Å)"};
    ui::Edit Edit3{*this};
    ui::RadioButton RB0{*this, "NIST", true};
    ui::RadioButton RB1{*this, "Henke"};
    ui::RadioButton RB2{*this, "Sasaki"};
    ui::Button Button1{*this, "Calc"};
    ui::Button Button5{*this, "Change mass"};
    ui::Button Button4{*this, "All Clear"};
    ui::Button Button2{*this, "Save Materi"};
    ui::Button Button3{*this, "Save CMateri"};
    ui::SaveDialog SaveDialog1{*this};
    ui::SaveDialog SaveDialog2{*this};
    // What Edit2 shows of a failed material file, for the next written one
    // to take back.
    ui::WriteFailure writefailure{Edit2};

    void Button1Click();
    void Button5Click();
    void Button4Click();
    void Button2Click();
    void Button3Click();
    void RB0Click();
    void RB1Click();
    void RB2Click();

  private:
    void placecontrols();
    void writeheaders();
    void showrange(tableset set);
    makersheet readsheet() const;
    void writesheet(const makersheet& s);
    void runsheet(bool typeddensity);
    void writemateri(ui::SaveDialog& dialog, const ui::Grid& grid);
};
