#include "ui/Informazioni.h"

#include <QPushButton>

#include "base/L.h"
#include "ui/IconeSimboli.h"
#include "ui/TemaQt.h"

namespace velarco::Informazioni {

std::unique_ptr<QMessageBox> riquadro() {
    auto box = std::make_unique<QMessageBox>();
    box->setWindowTitle(QString::fromStdString(L("Informazioni su Velarco")));
    box->setIconPixmap(IconeSimboli::iconaApplicazione(64, box->devicePixelRatioF()));
    box->setTextFormat(Qt::RichText);
    box->setText(QString("<b>Velarco %1</b>").arg(VELARCO_VERSIONE));
    // In the control colour, which reads in both appearances; shown without its scheme, which
    // would not fit on one line.
    box->setInformativeText(
        QString("%1<br>%2<br><a style=\"color: %4\" href=\"%3\">%5</a>")
            .arg(
                QString::fromStdString(L("Controllo dei monitor ASUS via DDC/CI.")).toHtmlEscaped(),
                QString::fromStdString(L("Licenza MIT")).toHtmlEscaped(), paginaProgetto,
                TemaQt::colore(Tema::control).name(),
                QString(paginaProgetto).remove(QStringLiteral("https://"))));
    box->setEscapeButton(
        box->addButton(QString::fromStdString(L("Chiudi")), QMessageBox::RejectRole));
    // Not modal: the panel stays usable while it is open.
    box->setModal(false);
    return box;
}

}  // namespace velarco::Informazioni
