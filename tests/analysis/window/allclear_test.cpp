// All Clear after the template or after a file: nothing of either stays
// for the commands that follow.
#include "loadhistories.h"

using allclear = loadhistories;

TEST_F(allclear, LeavesNothingOfTheTemplateOrAFile) {
    const tempfolder folder;
    // A copy whose header line 8 lacks x max: refused with the slot as it was.
    const std::string noxmax = templatecopy(folder, "template.par", 8, " 0.050000  ; x min");
    const std::vector<history> before = {
        {"the template's file loaded", 0, false, [this] { loadtemplatepar(); }},
        {"the template", 0, false, [this] { form->Button2.click(); }},
        {"the template plotted", 0, false, [this] { plottemplate(); }},
        {"the template, then a load refused at a header line", 0, false,
         [&] {
             form->Button2.click();
             load(noxmax);
             ASSERT_EQ("--->Error param line 8 needs 2 fields", form->Edit4.text());
         }},
    };
    expectalike(
        before, [this] { return tellsafter(form->Button5); },
        [](const history&, const tells& t) {
            for (int k : {SAVEDATA, SAVEFIT, SAVEDATAFIT, SAVEPROF})
                EXPECT_EQ("--->Error nothing to save in this data set  | asked nothing", t[k]);
        });
}
