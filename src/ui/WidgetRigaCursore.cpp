#include "ui/WidgetRigaCursore.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

namespace velarco {

WidgetRigaCursore::WidgetRigaCursore(std::function<void(int)> mosso)
    : mosso_(std::move(mosso)),
      titolo_(new QLabel(this)),
      numero_(new QLabel(this)),
      cursore_(new QSlider(Qt::Horizontal, this)) {
    setMinimumWidth(280);
    setFixedHeight(46);

    QFont fontNumero = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fontNumero.setPointSizeF(font().pointSizeF() * 0.9);
    numero_->setFont(fontNumero);
    numero_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    numero_->setForegroundRole(QPalette::PlaceholderText);

    auto* rigaTitolo = new QHBoxLayout;
    rigaTitolo->setContentsMargins(2, 0, 2, 0);
    rigaTitolo->addWidget(titolo_);
    rigaTitolo->addStretch();
    rigaTitolo->addWidget(numero_);

    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(20, 4, 14, 4);
    colonna->setSpacing(2);
    colonna->addLayout(rigaTitolo);
    colonna->addWidget(cursore_);

    connect(cursore_, &QSlider::valueChanged, this, [this](int valore) {
        numero_->setText(QString::number(valore));
        mosso_(valore);
    });
}

void WidgetRigaCursore::mostra(const RigaCursore& riga, bool abilitata) {
    titolo_->setText(QString::fromStdString(riga.titolo));
    setEnabled(abilitata);
    if (cursore_->isSliderDown()) return;
    const QSignalBlocker zitto(cursore_);
    cursore_->setRange(riga.minimo, std::max(riga.minimo, riga.massimo));
    cursore_->setValue(riga.valore.value_or(riga.minimo));
    numero_->setText(QString::fromStdString(riga.numero()));
}

QString WidgetRigaCursore::testoNumero() const {
    return numero_->text();
}

}  // namespace velarco
