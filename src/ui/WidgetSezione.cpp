#include "ui/WidgetSezione.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "ui/Caratteri.h"
#include "ui/ElencoElementi.h"
#include "ui/IconeSimboli.h"
#include "ui/PulsanteRiga.h"
#include "ui/TemaQt.h"

namespace velarco {

namespace {

constexpr qreal raggio = 14;
constexpr int margine = 14;

// The fold mark: a chevron pointing right, turned down while the card is open.
class Freccia final : public QWidget {
  public:
    explicit Freccia(QWidget* genitore) : QWidget(genitore) { setFixedSize(12, 12); }
    void imposta(bool aperta) {
        aperta_ = aperta;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter pittore(this);
        pittore.setRenderHint(QPainter::Antialiasing);
        pittore.translate(width() / 2.0, height() / 2.0);
        if (aperta_) pittore.rotate(90);
        pittore.setPen(
            QPen(TemaQt::colore(Tema::muted), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF punte[] = {{-2, -4.5}, {2.5, 0}, {-2, 4.5}};
        pittore.drawPolyline(punte, 3);
    }

  private:
    bool aperta_ = true;
};

}  // namespace

WidgetSezione::WidgetSezione(Elemento::Invia invia, QWidget* genitore)
    : QWidget(genitore), invia_(std::move(invia)) {
    auto* testata = new PulsanteRiga(this);
    testata_ = testata;
    testata->disposizione().setContentsMargins(0, 0, 0, 0);
    testata->disposizione().setSpacing(8);
    testata->sfondo(Tema::card, 0);
    icona_ = new QLabel(testata);
    titolo_ = new QLabel(testata);
    titolo_->setFont(Caratteri::titolo());
    nota_ = new QLabel(testata);
    nota_->setFont(Caratteri::didascalia());
    nota_->setWordWrap(true);
    freccia_ = new Freccia(testata);
    auto* testi = new QVBoxLayout;
    testi->setSpacing(1);
    testi->addWidget(titolo_);
    testi->addWidget(nota_);
    testata->disposizione().addWidget(icona_, 0, Qt::AlignVCenter);
    testata->disposizione().addLayout(testi, 1);
    testata->disposizione().addSpacing(10);
    testata->disposizione().addWidget(freccia_, 0, Qt::AlignVCenter);
    connect(testata_, &QAbstractButton::clicked, this, [this] {
        if (!sezione_.collassabile || !invia_) return;
        invia_(Azione{"sezione", sezione_.chiave, {sezione_.aperta ? 0 : 1}});
    });

    contenuto_ = new QWidget(this);
    auto* elenco = new QVBoxLayout(contenuto_);
    elenco->setContentsMargins(0, 0, 0, 0);
    elenco->setSpacing(10);
    elementi_ = std::make_unique<ElencoElementi>(*elenco, invia_);

    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(margine, margine, margine, margine);
    colonna->setSpacing(12);
    colonna->addWidget(testata_);
    colonna->addWidget(contenuto_);
}

WidgetSezione::~WidgetSezione() = default;

void WidgetSezione::mostra(const Sezione& sezione) {
    sezione_ = sezione;
    titolo_->setText(QString::fromStdString(sezione.titolo));
    nota_->setText(QString::fromStdString(sezione.nota.value_or("")));
    nota_->setVisible(sezione.nota.has_value());
    TemaQt::coloraTesto(*titolo_, Tema::text);
    TemaQt::coloraTesto(*nota_, Tema::muted);
    icona_->setPixmap(IconeSimboli::immagine(sezione.icona, TemaQt::colore(Tema::control), 20,
                                             devicePixelRatioF()));
    icona_->setFixedWidth(20);
    // Only a foldable header is a button (a disabled one would grey its icon).
    testata_->setAttribute(Qt::WA_TransparentForMouseEvents, !sezione.collassabile);
    testata_->setCursor(sezione.collassabile ? Qt::PointingHandCursor : Qt::ArrowCursor);
    freccia_->setVisible(sezione.collassabile);
    const bool aperta = !sezione.collassabile || sezione.aperta;
    static_cast<Freccia*>(freccia_)->imposta(aperta);
    // Folded content is still kept up to date, so unfolding shows it as it is.
    elementi_->mostra(sezione.contenuto);
    contenuto_->setVisible(aperta && !sezione.contenuto.empty());
    layout()->setSpacing(contenuto_->isVisibleTo(this) ? 12 : 0);
    update();
}

void WidgetSezione::paintEvent(QPaintEvent*) {
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    QPainterPath forma;
    forma.addRoundedRect(QRectF(rect()), raggio, raggio);
    pittore.fillPath(forma, TemaQt::colore(Tema::card));
}

}  // namespace velarco
