// "Remove…" on the car and scenery lists: an add-on set aside for the next save to move to the
// trash, from where Undo brings it back.
#include "text/Quoted.h"
#include "ui/TForm1.h"

namespace zelk::ui {

void TForm1::removeClick(CheckListBox* list) {
    const int entry = list->selectedEntry();
    if (entry < 0) {
        return;
    }
    const bool car = list == CLBox1;
    bool& toTrash = car ? catalogue_.car(entry + 1).toTrash : catalogue_.scenery(entry + 1).toTrash;
    const std::string& folder =
        car ? catalogue_.car(entry + 1).folder : catalogue_.scenery(entry + 1).folderName;
    if (toTrash) {
        // Kept after all, ticked as the folder holds it.
        toTrash = false;
        if (car) {
            catalogue_.car(entry + 1).enabled =
                catalogue_.car(entry + 1).location == CarPlace::Installed;
        } else {
            catalogue_.scenery(entry + 1).ticked = catalogue_.scenery(entry + 1).registered;
        }
    } else if (platform_.dialogs.askYesNo(
                   "Set " + quoted(folder) + " aside? The next save moves its folder to the trash" +
                       (car ? "" : " and unregisters the scenery") +
                       "; Undo brings it back. Nothing is deleted.",
                   "Remove")) {
        toTrash = true;
        (car ? catalogue_.car(entry + 1).enabled : catalogue_.scenery(entry + 1).ticked) = false;
    } else {
        return;
    }
    if (car) {
        RefreshCarList();
    } else {
        RGDisplay2Click();
    }
    // The line stays selected, for the next key, its details shown.
    for (int row = 0; row < list->count(); ++row) {
        if (list->lineEntry(row) == entry) {
            list->setCurrentRow(row);
        }
    }
    if (car) {
        CLBox1ClickCheck();
    } else {
        CLBox3ClickCheck();
    }
}

} // namespace zelk::ui
