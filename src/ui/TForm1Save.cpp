// The save command and Revert.
#include "catalogue/ListTexts.h"
#include "save/SaveCommand.h"
#include "ui/TForm1.h"

namespace zelk::ui {

bool TForm1::SBSaveClick() {
    CLBox1ClickCheck();
    CLBox3ClickCheck();
    return SaveAll(catalogue_, platform_.files, platform_.dialogs, clock_) == SaveResult::Completed;
}

void TForm1::Revert() {
    const FirstLineIndex lines(CLBox1->lineTexts());
    const int format = RGDisplay->itemIndex();
    for (CarEntry& car : catalogue_.cars) {
        // Cars sharing a list text share its first line; the later car decides its tick.
        if (const int row = lines.find(CarListText(car, format)); row >= 0) {
            car.enabled = car.location == CarPlace::Installed;
            CLBox1->setChecked(row, car.enabled);
        }
    }
    RefreshCarQty();
}

} // namespace zelk::ui
