#include "ui/FinestraPannello.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/Tema.h"
#include "ui/TemaQt.h"

namespace velarco {

FinestraPannello::FinestraPannello() {
    setWindowTitle("Velarco");
    resize(700, 760);
    TemaQt::sfondoAdattivo(*this, Tema::nsAdattivo(0xEBEBE7, 0x222220));
    auto* nome = new QLabel("Velarco", this);
    nome->setAlignment(Qt::AlignCenter);
    QFont grande = nome->font();
    grande.setPointSizeF(grande.pointSizeF() * 2);
    nome->setFont(grande);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(nome);
}

void FinestraPannello::mostra() {
    show();
    raise();
    activateWindow();
}

}  // namespace velarco
