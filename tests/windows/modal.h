#pragma once

// Modal windows block the test in exec(); these helpers act on them from the event loop.

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs `act` on the next modal window other than the one open now, once it is shown.
inline void onNextModal(std::function<void(QWidget *)> act)
{
    QPointer<QWidget> current = QApplication::activeModalWidget();
    auto *timer = new QTimer(qApp);
    timer->setInterval(2);
    QObject::connect(timer, &QTimer::timeout, [timer, current, act] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == current || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start();
}

// Clicks the button with this object name on the next modal window, as a player would.
inline void clickOnNextModal(const QString &buttonName, QString *seenText = nullptr)
{
    onNextModal([buttonName, seenText](QWidget *modal) {
        if (seenText) {
            QStringList texts;
            for (const QWidget *w : modal->findChildren<QWidget *>())
                if (const auto text = w->property("text"); text.isValid() && w->isVisible())
                    texts << text.toString();
            *seenText = texts.join(u'|');
        }
        auto *button = modal->findChild<QAbstractButton *>(buttonName);
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            modal->close();
    });
}

// Closes, and counts, every modal window that opens while it lives: a guard that a command
// which must do nothing opens nothing, without the test hanging if it does.
class ModalWatch {
public:
    ModalWatch()
    {
        timer_.setInterval(2);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
                ++opened;
                modal->close();
            }
        });
        timer_.start();
    }
    int opened = 0;

private:
    QTimer timer_;
};
