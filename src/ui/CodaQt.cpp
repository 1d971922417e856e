#include "ui/CodaQt.h"

#include <QMetaObject>
#include <QThread>

namespace velarco {

void CodaQt::esegui(std::function<void()> lavoro) {
    QMetaObject::invokeMethod(&contesto_, std::move(lavoro), Qt::QueuedConnection);
}

void CodaQt::eseguiEAttendi(std::function<void()> lavoro) {
    if (QThread::currentThread() == contesto_.thread()) {
        lavoro();
        return;
    }
    Coda::eseguiEAttendi(std::move(lavoro));
}

}  // namespace velarco
