#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

namespace zelk::ui {

// A frame of radio buttons of which exactly one is selected, addressed by item index.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent);

    int itemIndex() const { return buttons_.checkedId(); }
    // Selects an item without emitting clicked().
    void setItemIndex(int index);
    int itemCount() const { return static_cast<int>(buttons_.buttons().size()); }

signals:
    // The user clicked an item.
    void clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QButtonGroup buttons_;
};

} // namespace zelk::ui
