// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game's windows open without blocking, and a test may still block in a window's exec():
// these helpers act on modal windows from the event loop, once the window is the active one.
// A modal window is visible before it is active, and its focus is only in place once it is:
// acting at the first sign of it fails now and then on a loaded machine.

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

// Hears the application's modal windows being shown and becoming active.
class ModalWindowEvents : public QObject {
public:
    std::function<void(QWidget *)> shown;
    std::function<void(QWidget *)> activated; // called once the activation is complete

    ModalWindowEvents() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType() || (event->type() != QEvent::Show && event->type() != QEvent::WindowActivate))
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (!window->isWindow() || !window->isModal())
            return false;
        if (event->type() == QEvent::Show && shown) {
            shown(window);
        } else if (event->type() == QEvent::WindowActivate && activated) {
            // Focus moves into the window after this event: act once it has.
            QMetaObject::invokeMethod(this, [this, w = QPointer<QWidget>(window)] {
                if (w && w->isVisible() && w->isActiveWindow() && activated)
                    activated(w);
            }, Qt::QueuedConnection);
        }
        return false;
    }
};

// Runs `act` on the next modal window other than the one open now, once it is active.
inline void onNextModal(std::function<void(QWidget *)> act)
{
    auto *events = new ModalWindowEvents;
    events->setParent(qApp);
    QPointer<QWidget> current = QApplication::activeModalWidget();
    auto fired = std::make_shared<bool>(false);
    events->activated = [events, current, fired, act = std::move(act)](QWidget *window) {
        if (*fired || window == current || window != QApplication::activeModalWidget())
            return;
        *fired = true;
        events->deleteLater();
        act(window);
    };
}

// Clicks the button with this object name on the next modal window, as a player would.
inline void clickOnNextModal(const QString &buttonName, QString *seenText = nullptr,
                             std::function<void()> clicked = {})
{
    onNextModal([buttonName, seenText, clicked = std::move(clicked)](QWidget *modal) {
        if (seenText) {
            QStringList texts;
            for (const QWidget *w : modal->findChildren<QWidget *>())
                if (const auto text = w->property("text"); text.isValid() && w->isVisible())
                    texts << text.toString();
            // What the player can unfold under a message: where and why.
            if (const auto details = modal->property("detailedText"); details.isValid() && !details.toString().isEmpty())
                texts << details.toString();
            *seenText = texts.join(u'|');
        }
        auto *button = modal->findChild<QAbstractButton *>(buttonName);
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            modal->close();
        if (clicked)
            clicked();
    });
}

// Does `open`, what the player does that opens a modal window, then `act` on that window once
// it is active; true once `act` has run, false if no window came within the time.
inline bool withNextModal(const std::function<void()> &open, std::function<void(QWidget *)> act,
                          int timeoutMs = 10'000)
{
    auto done = std::make_shared<bool>(false);
    onNextModal([done, act = std::move(act)](QWidget *window) {
        act(window);
        *done = true;
    });
    open();
    return QTest::qWaitFor([done] { return *done; }, timeoutMs);
}

// Does `open`, then clicks the button with this object name on the modal window it opened, as a
// player would; true once clicked.
inline bool clickOnModal(const std::function<void()> &open, const QString &buttonName, QString *seenText = nullptr)
{
    auto done = std::make_shared<bool>(false);
    clickOnNextModal(buttonName, seenText, [done] { *done = true; });
    open();
    return QTest::qWaitFor([done] { return *done; }, 10'000);
}

// The modal window the player has in front of them, once it is there and active; null if none
// came within the time.
inline QWidget *activeModal(int timeoutMs = 10'000)
{
    const bool there = QTest::qWaitFor([] {
        const QWidget *modal = QApplication::activeModalWidget();
        return modal && modal->isVisible() && modal->isActiveWindow();
    }, timeoutMs);
    return there ? QApplication::activeModalWidget() : nullptr;
}

// Counts every modal window shown while it lives, at once, and closes each once it is active:
// a guard that a command which must do nothing opens nothing, and a way through run ends that
// are not the test's concern.
class ModalWatch {
public:
    ModalWatch()
    {
        events_.shown = [this](QWidget *window) {
            ++opened;
            shown_ << window;
        };
        events_.activated = [](QWidget *window) { window->close(); };
    }
    ~ModalWatch()
    {
        // None outlives the watch, active yet or not.
        for (const QPointer<QWidget> &window : std::as_const(shown_))
            if (window && window->isVisible())
                window->close();
    }
    int opened = 0;

private:
    ModalWindowEvents events_;
    QList<QPointer<QWidget>> shown_;
};
