// The selection presets of the left panel.
#include "catalogue/Presets.h"
#include "ui/CutTextTips.h"
#include "ui/DisplayText.h"
#include "ui/TForm1.h"
#include "ui/TForm2.h"

namespace zelk::ui {

void TForm1::attachSetName(TForm2* setName) {
    setName_ = setName;
    setName_->onNamed = [this](const QString& name) {
        // Read when the name arrives, not when the dialog opened, because SetFav or AddFav1 may
        // have moved currentPreset meanwhile. Presets count from 1 and buttons from 0, so preset 3
        // is BChoose[2].
        const int p = catalogue_.currentPreset;
        setTextShowingCut(BChoose[static_cast<std::size_t>(p - 1)], name);
        catalogue_.preset(p).caption = fromDisplay(name);
        AddFav2();
    };
}

void TForm1::SetFav(int p) {
    catalogue_.currentPreset = p;
    applyPreset(catalogue_, p);
    RefreshCarList();
}

// Makes the preset current and asks for its name; storing waits for AddFav2, which runs once the
// dialog calls onNamed. After Cancel currentPreset has moved already, but the stored preset is as
// before.
void TForm1::AddFav1(int p) {
    CLBox1ClickCheck();
    catalogue_.currentPreset = p;
    if (setName_ != nullptr) {
        setName_->GetSender(BChoose[static_cast<std::size_t>(p - 1)]->text());
    }
}

void TForm1::AddFav2() {
    for (const std::string& folder : storePreset(catalogue_, catalogue_.currentPreset)) {
        platform_.dialogs.messageBox("The car folder \"" + folder +
                                         "\" has a line break in its name, which the settings "
                                         "file cannot hold. It is left out of the preset.",
                                     kApplicationTitle, MessageIcon::Warning);
    }
    showUnsavedMark();
}

} // namespace zelk::ui
