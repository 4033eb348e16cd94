#pragma once

#include "catalogue/Catalogue.h"

#include <string>

namespace zelk {

// What the settings file sets, one value at a time and in file order, so that a window can
// run each control's handler as a click would.
class SettingsTarget {
public:
    virtual ~SettingsTarget() = default;
    virtual void setWindowWidth(int width) = 0;
    virtual void setWindowHeight(int height) = 0;
    virtual void setMaximised(bool maximised) = 0;
    virtual void setDisplayFormat(int item) = 0;
    virtual void setDisplayFormat2(int item) = 0;
    virtual void setMakeBackups(bool ticked) = 0;
    virtual void setSortList(bool ticked) = 0;
    virtual void setSortList2(bool ticked) = 0;
    // 0: all.
    virtual void setBackupsToKeep(int count) = 0;
    // How many saves the undo history keeps, from 1.
    virtual void setUndoSaves(int count) = 0;
    // The caption of preset p's button (its name as the settings file gives it).
    virtual void setPresetCaption(int p, const std::string& caption) = 0;
};

// Keeps the values in the catalogue, with sizes raised to the window's minimum.
class CatalogueSettingsTarget : public SettingsTarget {
public:
    explicit CatalogueSettingsTarget(Catalogue& catalogue)
        : options_(catalogue.options), catalogue_(catalogue) {}

    void setWindowWidth(int width) override;
    void setWindowHeight(int height) override;
    void setMaximised(bool maximised) override { options_.fullScreen = maximised; }
    void setDisplayFormat(int item) override { options_.displayFormat = item; }
    void setDisplayFormat2(int item) override { options_.displayFormat2 = item; }
    void setMakeBackups(bool ticked) override { options_.makeBackups = ticked; }
    void setSortList(bool ticked) override { options_.sortList = ticked; }
    void setSortList2(bool ticked) override { options_.sortList2 = ticked; }
    void setBackupsToKeep(int count) override { options_.backupsToKeep = count; }
    void setUndoSaves(int count) override { options_.undoSaves = count; }
    void setPresetCaption(int p, const std::string& caption) override {
        catalogue_.preset(p).caption = caption;
    }

private:
    Options& options_;
    Catalogue& catalogue_;
};

} // namespace zelk
