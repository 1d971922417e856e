#include "ui/SchedeAdattive.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTabBar>
#include <QVBoxLayout>

#include "ui/TemaQt.h"

namespace velarco {

namespace {

constexpr qreal raggioCornice = 8;
constexpr int margineCornice = 12;  // between the frame and its page

}  // namespace

SchedeAdattive::SchedeAdattive(QWidget* genitore)
    : QWidget(genitore), barra_(new QTabBar), contenuto_(new QVBoxLayout) {
    barra_->setDrawBase(false);
    barra_->setExpanding(false);
    auto* riga = new QHBoxLayout;
    riga->setContentsMargins(0, 0, 0, 0);
    riga->addStretch();
    riga->addWidget(barra_);
    riga->addStretch();

    contenuto_->setContentsMargins(margineCornice, margineCornice, margineCornice, margineCornice);
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    colonna->addLayout(riga);
    colonna->addLayout(contenuto_);
    connect(barra_, &QTabBar::currentChanged, this, [this](int indice) { mostraSolo(indice); });
}

void SchedeAdattive::aggiungi(QWidget* pagina, const QString& titolo) {
    pagine_.push_back(pagina);
    contenuto_->addWidget(pagina);
    barra_->addTab(titolo);
    mostraSolo(barra_->currentIndex());
}

QString SchedeAdattive::tabText(int indice) const {
    return barra_->tabText(indice);
}

void SchedeAdattive::setTabText(int indice, const QString& testo) {
    barra_->setTabText(indice, testo);
}

void SchedeAdattive::setTabIcon(int indice, const QIcon& icona) {
    barra_->setTabIcon(indice, icona);
}

QWidget* SchedeAdattive::widget(int indice) const {
    if (indice < 0 || indice >= count()) return nullptr;
    return pagine_[static_cast<std::size_t>(indice)];
}

QWidget* SchedeAdattive::currentWidget() const {
    return widget(currentIndex());
}

int SchedeAdattive::currentIndex() const {
    return barra_->currentIndex();
}

void SchedeAdattive::setCurrentIndex(int indice) {
    barra_->setCurrentIndex(indice);
    mostraSolo(barra_->currentIndex());
}

// A hidden page takes no room in the layout: the frame is as large as the page shown.
void SchedeAdattive::mostraSolo(int indice) {
    for (int i = 0; i < count(); ++i) widget(i)->setVisible(i == indice);
    // Measured now, not at the event loop's next pass: the window is sized right after.
    contenuto_->invalidate();
    updateGeometry();
    if (QLayout* disposizione = window()->layout()) disposizione->activate();
}

void SchedeAdattive::paintEvent(QPaintEvent*) {
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    // From the middle of the tabs down, so that they sit on the frame's top edge.
    QRectF riquadro = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    riquadro.setTop(barra_->geometry().center().y());
    QPainterPath forma;
    forma.addRoundedRect(riquadro, raggioCornice, raggioCornice);
    pittore.fillPath(forma, TemaQt::colore(Tema::chip, 0.35));
    pittore.setPen(QPen(TemaQt::colore(Tema::line), 1));
    pittore.drawPath(forma);
}

}  // namespace velarco
