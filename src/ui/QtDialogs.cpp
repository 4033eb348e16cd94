/*
 * Puts questions to the player in windows that hold the caller until they are answered, and hands
 * the answers back as plain values. Short questions are message boxes: a method picks text, icon
 * and buttons, and show() finishes and runs the box. Longer ones build a QDialog on the stack,
 * whose child widgets go with it, and read those widgets after exec() returns. Text comes in
 * through toDisplay or toDisplayMessage, and chosen paths leave through pathBytes. Backing out of
 * a question gives false, Cancel, Later, an empty optional or an empty list.
 */
#include "ui/QtDialogs.h"

#include "ui/DisplayText.h"
#include "ui/PathBytes.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace zelk::ui {
namespace {

// topLevelWidgets() lists hidden windows too, so the visibility test keeps a splash that is closed
// but not yet destroyed from counting. show() asks before its own box is visible, so the box
// cannot count itself.
bool aStayOnTopWindowIsShown() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* window) {
        return window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    });
}

// Alt and the first letter answers, where the platform's words for the buttons have no
// mnemonic of their own and no other button claimed that letter.
void giveMnemonics(QMessageBox& box) {
    // Letters already claimed are gathered from all buttons before any is handed out, so the order
    // of the buttons does not matter. With "Keep" and "&Cancel", taken starts as "c", then Keep
    // becomes "&Keep" and taken "ck".
    QString taken;
    for (const QAbstractButton* button : box.buttons()) {
        const qsizetype at = button->text().indexOf('&');
        if (at >= 0 && at + 1 < button->text().size()) {
            taken += button->text()[at + 1].toLower();
        }
    }
    for (QAbstractButton* button : box.buttons()) {
        const QString text = button->text();
        // A button whose first letter is taken goes without a mnemonic; its other letters are not
        // tried. Beside "&Cancel", a button "Copy" stays as it is.
        if (!text.contains('&') && !text.isEmpty() && !taken.contains(text[0].toLower())) {
            taken += text[0].toLower();
            button->setText('&' + text);
        }
    }
}

} // namespace

void QtDialogs::messageBox(const std::string& text, const std::string& caption, MessageIcon icon) {
    // Kinds other than Warning and Error get no icon.
    const QMessageBox::Icon shown = icon == MessageIcon::Warning ? QMessageBox::Warning
                                    : icon == MessageIcon::Error ? QMessageBox::Critical
                                                                 : QMessageBox::NoIcon;
    QMessageBox box(shown, toDisplay(caption), toDisplayMessage(text), QMessageBox::Ok);
    show(box);
}

bool QtDialogs::askRetry(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Warning, toDisplay(caption), toDisplayMessage(text),
                    QMessageBox::Retry | QMessageBox::Cancel);
    // Qt takes Cancel as the escape button by itself, so Escape or closing the box gives false.
    return show(box) == QMessageBox::Retry;
}

bool QtDialogs::askYesNo(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Question, toDisplay(caption), toDisplayMessage(text),
                    QMessageBox::Yes | QMessageBox::No);
    // As the one button with the no role, No also answers for Escape and for closing the box.
    return show(box) == QMessageBox::Yes;
}

UnsavedAnswer QtDialogs::askToSave(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Warning, toDisplay(caption), toDisplayMessage(text),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (show(box)) {
    case QMessageBox::Save:
        return UnsavedAnswer::Save;
    case QMessageBox::Discard:
        return UnsavedAnswer::Discard;
    // Cancel, Escape and closing the box land here; the other two answers need their own button.
    default:
        return UnsavedAnswer::Cancel;
    }
}

CutShortAnswer QtDialogs::askToComplete(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Warning, toDisplay(caption), toDisplayMessage(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Discard);
    box.setDefaultButton(QMessageBox::Yes);
    // With three buttons, one of them Discard, leaving the box is tied to No by name: Escape then
    // means Later.
    box.setEscapeButton(QMessageBox::No);
    switch (show(box)) {
    case QMessageBox::Yes:
        return CutShortAnswer::Complete;
    case QMessageBox::Discard:
        return CutShortAnswer::Discard;
    default:
        return CutShortAnswer::Later;
    }
}

ChangedSinceAnswer QtDialogs::askUndoOverChanges(const std::string& text,
                                                 const std::string& caption,
                                                 const std::string& anywayCaption) {
    QMessageBox box(QMessageBox::Warning, toDisplay(caption), toDisplayMessage(text));
    QPushButton* keep = box.addButton("Keep", QMessageBox::AcceptRole);
    QPushButton* anyway = box.addButton(toDisplay(anywayCaption), QMessageBox::DestructiveRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(keep);
    // The result of show() is of no use here: buttons added by caption and role have no
    // StandardButton value to compare. The pointers are compared instead, and stay valid as long
    // as the box that owns them.
    show(box);
    return box.clickedButton() == keep     ? ChangedSinceAnswer::Keep
           : box.clickedButton() == anyway ? ChangedSinceAnswer::UndoAnyway
                                           : ChangedSinceAnswer::Cancel;
}

// True only through the confirm button; Back, Escape and closing the window end in reject().
bool QtDialogs::review(const std::string& text, const std::string& caption,
                       const std::string& confirm) {
    QDialog dialog;
    dialog.setWindowTitle(toDisplay(caption));
    dialog.setWindowModality(Qt::ApplicationModal);
    auto* shown = new QPlainTextEdit(toDisplayMessage(text), &dialog);
    shown->setReadOnly(true);
    shown->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The name a screen reader announces hangs on the exact caption "Save"; any other caption is
    // announced as an undo.
    shown->setAccessibleName(confirm == "Save" ? "What the save does" : "What the undo does");
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(toDisplay("&" + confirm), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton("Back", QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(shown);
    layout->addWidget(buttons);
    dialog.resize(560, 420);
    return dialog.exec() == QDialog::Accepted;
}

// Gives the index of the chosen row in choice.rows, counted from 0, or nothing when the player
// closes the dialog.
std::optional<std::size_t> QtDialogs::chooseRow(const RowChoice& choice) {
    QDialog dialog;
    dialog.setWindowTitle(toDisplay(choice.caption));
    dialog.setWindowModality(Qt::ApplicationModal);
    auto* heading = new QLabel(toDisplayMessage(choice.heading), &dialog);
    heading->setWordWrap(true);
    auto* table = new QTreeWidget(&dialog);
    table->setRootIsDecorated(false);
    table->setAllColumnsShowFocus(true);
    table->setAccessibleName(toDisplay(choice.caption));
    QStringList columns;
    for (const std::string& column : choice.columns) {
        columns << toDisplay(column);
    }
    table->setHeaderLabels(columns);
    for (const std::vector<std::string>& row : choice.rows) {
        QStringList cells;
        for (const std::string& cell : row) {
            cells << toDisplay(cell);
        }
        table->addTopLevelItem(new QTreeWidgetItem(cells));
    }
    for (int column = 0; column < table->columnCount(); ++column) {
        table->resizeColumnToContents(column);
    }
    // With no rows topLevelItem(0) is null and nothing becomes current; the confirm button is then
    // disabled below.
    table->setCurrentItem(table->topLevelItem(0));
    heading->setBuddy(table);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* confirm =
        buttons->addButton(toDisplay("&" + choice.confirm), QDialogButtonBox::AcceptRole);
    confirm->setDefault(true);
    confirm->setEnabled(!choice.rows.empty());
    buttons->addButton(QDialogButtonBox::Close);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Activating a row, by double click or Enter on most platforms, confirms it without the
    // button.
    QObject::connect(table, &QTreeWidget::itemActivated, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(heading);
    layout->addWidget(table);
    layout->addWidget(buttons);
    dialog.resize(640, 320);
    if (dialog.exec() != QDialog::Accepted || !table->currentItem()) {
        return std::nullopt;
    }
    // Rows were added in the order of choice.rows and the table does not sort, so the positions
    // agree: the second row gives 1.
    return static_cast<std::size_t>(table->indexOfTopLevelItem(table->currentItem()));
}

// The counts come back in the order of question.fields, one for each. Cancel gives an empty
// optional, which differs from the empty vector that confirming a question without fields gives.
std::optional<std::vector<int>> QtDialogs::askCounts(const CountQuestion& question) {
    QDialog dialog;
    dialog.setWindowTitle(toDisplay(question.caption));
    dialog.setWindowModality(Qt::ApplicationModal);
    auto* text = new QLabel(toDisplayMessage(question.text), &dialog);
    text->setWordWrap(true);
    text->setMinimumWidth(400);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    auto* rows = new QFormLayout;
    std::vector<QSpinBox*> counts;
    for (const CountField& field : question.fields) {
        auto* count = new QSpinBox(&dialog);
        // The range goes before the value, because setValue() clamps to the range in force. A new
        // spin box ends at 99, so a value of 250 set first would become 99.
        count->setRange(field.lowest, field.highest);
        // Qt shows this text in place of the lowest value, whatever that is, so it stands for zero
        // only where field.lowest is 0.
        count->setSpecialValueText(toDisplay(field.zeroText));
        count->setValue(field.value);
        // addRow makes the label the spin box's buddy, so Alt and the label's first letter moves
        // the focus there.
        rows->addRow(toDisplay("&" + field.label), count);
        counts.push_back(count);
    }
    layout->addLayout(rows);
    layout->addWidget(buttons);
    // front() needs at least one field. Selecting the number lets the first typed digit replace
    // it.
    if (!counts.empty()) {
        counts.front()->setFocus();
        counts.front()->selectAll();
    }
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    std::vector<int> chosen;
    for (const QSpinBox* count : counts) {
        chosen.push_back(count->value());
    }
    return chosen;
}

// Cancelling gives an empty list. pathBytes, not fromDisplay, turns the names back, so that names
// that are not UTF-8 still open outside Windows.
std::vector<std::string> QtDialogs::chooseFiles(const std::string& caption,
                                                const std::string& filter) {
    std::vector<std::string> chosen;
    for (const QString& file :
         QFileDialog::getOpenFileNames(nullptr, toDisplay(caption), {}, toDisplay(filter))) {
        chosen.push_back(pathBytes(file));
    }
    return chosen;
}

std::optional<std::string> QtDialogs::chooseFolder(const std::string& caption) {
    const QString folder = QFileDialog::getExistingDirectory(nullptr, toDisplay(caption));
    // Qt reports a cancelled folder dialog as an empty string.
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    return pathBytes(folder);
}

// Buttons must be on the box before this is called, since mnemonics are given once, here. Returns
// what exec() returns: the StandardButton pressed, where the box has only those.
int QtDialogs::show(QMessageBox& box) {
    box.setWindowModality(Qt::ApplicationModal);
    giveMnemonics(box);
    // During start-up the splash stays on top of everything; a box below it would leave the
    // program looking frozen until OK is pressed blind.
    if (aStayOnTopWindowIsShown()) {
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    // Fires once exec() runs its event loop and the box is on screen; before that there is nothing
    // to raise. The box as context cancels the call if it goes first.
    QTimer::singleShot(0, &box, [&box] {
        box.raise();
        box.activateWindow();
    });
    return box.exec();
}

} // namespace zelk::ui
