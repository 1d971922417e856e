#include "ui/CodaQt.h"

#include <QMetaObject>
#include <QThread>
#include <QTimer>
#include <chrono>

namespace velarco {

void CodaQt::esegui(std::function<void()> lavoro) {
    QMetaObject::invokeMethod(&contesto_, std::move(lavoro), Qt::QueuedConnection);
}

void CodaQt::dopo(Durata ritardo, std::function<void()> lavoro) {
    if (!timerDelLoop_) {
        Coda::dopo(ritardo, std::move(lavoro));
        return;
    }
    // Rounded up: the work never runs before its delay has passed.
    const auto millisecondi = std::chrono::ceil<std::chrono::milliseconds>(ritardo);
    auto avvia = [this, millisecondi, lavoro = std::move(lavoro)]() mutable {
        QTimer::singleShot(millisecondi, Qt::PreciseTimer, &contesto_, std::move(lavoro));
    };
    // A timer belongs to the thread that starts it, and only the loop's thread runs one.
    if (QThread::currentThread() == contesto_.thread()) {
        avvia();
    } else {
        esegui(std::move(avvia));
    }
}

void CodaQt::eseguiEAttendi(std::function<void()> lavoro) {
    if (QThread::currentThread() == contesto_.thread()) {
        lavoro();
        return;
    }
    Coda::eseguiEAttendi(std::move(lavoro));
}

}  // namespace velarco
