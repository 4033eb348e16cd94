#include "ui/DroppedInput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

namespace zelk::ui {
namespace {

bool isPlayersInput(const QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// The window an event goes to, whether it is aimed at a widget or at the native window.
const QObject* windowOf(QObject* target) {
    if (auto* widget = qobject_cast<QWidget*>(target)) {
        return widget->window();
    }
    if (auto* window = qobject_cast<QWindow*>(target)) {
        return window;
    }
    return nullptr;
}

} // namespace

DroppedInput::DroppedInput(QWidget& window) : window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
}

DroppedInput::~DroppedInput() {
    // What the player did meanwhile reaches the filter now, and goes no further.
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(this);
}

bool DroppedInput::eventFilter(QObject* watched, QEvent* event) {
    if (!isPlayersInput(*event)) {
        return false;
    }
    const QObject* window = windowOf(watched);
    QWidget* ours = window_.window();
    return window != nullptr && (window == ours || window == ours->windowHandle());
}

} // namespace zelk::ui
