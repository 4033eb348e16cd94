#include "ui/LongTaskDisplay.h"

#include "ui/DisplayText.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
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

LongTaskDisplay::LongTaskDisplay(QProgressBar& bar, Elapsed elapsed)
    : bar_(bar), elapsed_(std::move(elapsed)) {
    timer_.start();
    if (!elapsed_) {
        elapsed_ = [this] { return timer_.elapsed(); };
    }
    QCoreApplication::instance()->installEventFilter(this);
}

LongTaskDisplay::~LongTaskDisplay() {
    if (shown_) {
        bar_.hide();
        QApplication::restoreOverrideCursor();
    }
    // What the player did while the task ran reaches the filter now, and goes no further.
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(this);
}

bool LongTaskDisplay::eventFilter(QObject* watched, QEvent* event) {
    if (!isPlayersInput(*event)) {
        return false;
    }
    const QObject* window = windowOf(watched);
    QWidget* ours = bar_.window();
    return window != nullptr && (window == ours || window == ours->windowHandle());
}

void LongTaskDisplay::step(int done, int total, const std::string& what) {
    const qint64 now = elapsed_();
    if (!shown_ && now < kShownAfterMs) {
        return;
    }
    if (!shown_) {
        shown_ = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        bar_.show();
    }
    bar_.setRange(0, total);
    bar_.setValue(done);
    bar_.setToolTip(toDisplay(what));
    // Paint now rather than run the event loop, which would let a timer or a queued event act
    // halfway through the task. The whole window, now and then: a dialog closed just before the
    // task began, or a window moved across it, leaves its picture behind otherwise.
    if (now - paintedAt_ >= kRepaintEveryMs) {
        paintedAt_ = now;
        bar_.window()->repaint();
    } else {
        bar_.repaint();
    }
}

} // namespace zelk::ui
