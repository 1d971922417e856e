#include "ui/WidgetRigaCursore.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

namespace velarco {

namespace {

// The slider's own margin from the row's leading edge; the title may sit further in.
constexpr int margineCursore = 20;

}  // namespace

WidgetRigaCursore::WidgetRigaCursore(std::function<void(int)> mosso)
    : mosso_(std::move(mosso)),
      titolo_(new QLabel(this)),
      numero_(new QLabel(this)),
      cursore_(new QSlider(Qt::Horizontal, this)),
      rigaTitolo_(new QHBoxLayout) {
    setMinimumWidth(280);
    setFixedHeight(46);

    QFont fontNumero = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fontNumero.setPointSizeF(font().pointSizeF() * 0.9);
    numero_->setFont(fontNumero);
    numero_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    numero_->setForegroundRole(QPalette::PlaceholderText);

    rigaTitolo_->setContentsMargins(2, 0, 2, 0);
    rigaTitolo_->addWidget(titolo_);
    rigaTitolo_->addStretch();
    rigaTitolo_->addWidget(numero_);

    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(margineCursore, 4, 14, 4);
    colonna->setSpacing(2);
    colonna->addLayout(rigaTitolo_);
    colonna->addWidget(cursore_);
    spegniRiempimento();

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

int WidgetRigaCursore::inizioTitolo() const {
    return margineCursore + rigaTitolo_->contentsMargins().left();
}

void WidgetRigaCursore::allinea(int x, const QFont& font) {
    const QMargins margini = rigaTitolo_->contentsMargins();
    rigaTitolo_->setContentsMargins(std::max(x - margineCursore, 0), margini.top(), margini.right(),
                                    margini.bottom());
    // The slider ends as far from the trailing edge as the title begins from the leading one,
    // so the row sits in the menu with even sides.
    const QMargins colonna = layout()->contentsMargins();
    layout()->setContentsMargins(colonna.left(), colonna.top(), inizioTitolo(), colonna.bottom());
    titolo_->setFont(font);
}

// Styles fill a slider's groove up to the thumb in the highlight colour, which a desktop's
// palette keeps for disabled widgets too: a locked slider shows no fill, so it looks locked.
void WidgetRigaCursore::spegniRiempimento() {
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::Disabled, QPalette::Highlight,
                       tavolozza.color(QPalette::Disabled, QPalette::Button));
    cursore_->setPalette(tavolozza);
}

void WidgetRigaCursore::changeEvent(QEvent* evento) {
    if (evento->type() == QEvent::PaletteChange) spegniRiempimento();
    QWidget::changeEvent(evento);
}

}  // namespace velarco
