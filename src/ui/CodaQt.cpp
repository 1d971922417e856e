#include "ui/CodaQt.h"

#include <QMetaObject>

namespace velarco {

void CodaQt::esegui(std::function<void()> lavoro) {
    QMetaObject::invokeMethod(&contesto_, std::move(lavoro), Qt::QueuedConnection);
}

}  // namespace velarco
