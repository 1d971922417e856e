/*
 * Draws a section as a card with a header and a list of elements, and fades the content when the
 * card folds. A click on the header only sends the state wanted; the card changes when `mostra`
 * receives a section with the new state. `mostra` compares that with `aperta_` to tell a fold from
 * a plain refresh, then either starts `dissolvi` or sets the visibility directly. While content
 * fades out, `inUscita_` keeps refreshes from hiding it early.
 */
#include "ui/WidgetSezione.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "ui/Caratteri.h"
#include "ui/ElencoElementi.h"
#include "ui/IconeSimboli.h"
#include "ui/PulsanteRiga.h"
#include "ui/TemaQt.h"

namespace velarco {

namespace {

constexpr qreal raggioSezione = 14;
constexpr int margineSezione = 14;

// How long folding and unfolding take.
constexpr int durataMs = 200;

// The fold mark: a chevron pointing right, turned down while the card is open.
class Freccia final : public QWidget {
  public:
    explicit Freccia(QWidget* genitore) : QWidget(genitore) {
        setFixedSize(12, 12);
        giro_.setDuration(durataMs);
        giro_.setEasingCurve(QEasingCurve::InOutQuad);
        connect(&giro_, &QVariantAnimation::valueChanged, this, [this](const QVariant& angolo) {
            angolo_ = angolo.toReal();
            update();
        });
    }
    void imposta(bool aperta, bool animata) {
        const qreal verso = aperta ? 90 : 0;
        // Stopping first leaves `angolo_` where the turn had got to. A new turn starts from there,
        // so folding again at 40 degrees goes from 40 back to 0 without a jump.
        giro_.stop();
        if (animata) {
            giro_.setStartValue(angolo_);
            giro_.setEndValue(verso);
            giro_.start();
        } else {
            angolo_ = verso;
            update();
        }
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter pittore(this);
        pittore.setRenderHint(QPainter::Antialiasing);
        // With the origin moved to the centre the chevron turns in place; its points below are
        // offsets from that centre.
        pittore.translate(width() / 2.0, height() / 2.0);
        pittore.rotate(angolo_);
        pittore.setPen(
            QPen(TemaQt::colore(Tema::muted), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF punte[] = {{-2, -4.5}, {2.5, 0}, {-2, 4.5}};
        pittore.drawPolyline(punte, 3);
    }

  private:
    QVariantAnimation giro_;
    qreal angolo_ = 90;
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
        // A fixed section has nothing to fold, and calling an empty `std::function` would throw.
        if (!sezione_.collassabile || !invia_) return;
        // Sends the opposite of the state shown: 0 to fold an open section, 1 to open a folded
        // one.
        invia_(Azione{Comando::sezione, sezione_.chiave, {sezione_.aperta ? 0 : 1}});
    });

    contenuto_ = new QWidget(this);
    auto* elenco = new QVBoxLayout(contenuto_);
    elenco->setContentsMargins(0, 0, 0, 0);
    elenco->setSpacing(10);
    // Uses the member, because the parameter was moved from in the initialiser list.
    elementi_ = std::make_unique<ElencoElementi>(*elenco, invia_);

    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(margineSezione, margineSezione, margineSezione, margineSezione);
    colonna->setSpacing(12);
    colonna->addWidget(testata_);
    colonna->addWidget(contenuto_);
}

// Defined here, where `ElencoElementi` is a complete type, as the `unique_ptr` needs to delete it.
WidgetSezione::~WidgetSezione() = default;

void WidgetSezione::mostra(const Sezione& sezione) {
    // Must be worked out before `sezione_` is overwritten. `aperta_` is empty until the first
    // section is shown, so that one never counts as the same and appears without animation.
    const bool stessa = aperta_.has_value() && sezione_.chiave == sezione.chiave;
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
    // An uncovered section is its content alone: no header, no card.
    testata_->setVisible(!sezione.scoperta);
    layout()->setContentsMargins(QMargins() + (sezione.scoperta ? 0 : margineSezione));
    // A section that cannot be folded counts as open whatever its `aperta` says.
    const bool aperta = !sezione.collassabile || sezione.aperta;
    // The user's fold or unfold of this card, as opposed to a card shown for the first time.
    const bool piegata = stessa && *aperta_ != aperta;
    aperta_ = aperta;
    static_cast<Freccia*>(freccia_)->imposta(aperta, piegata);
    // Folded content is still kept up to date, so unfolding shows it as it is.
    elementi_->mostra(sezione.contenuto);
    const bool visibile = aperta && !sezione.contenuto.empty();
    // A fade needs something to show or to hide: empty content, or content already hidden that is
    // to stay so, is skipped.
    if (piegata && !sezione.contenuto.empty() && (visibile || contenuto_->isVisibleTo(this))) {
        dissolvi(visibile);
    } else if (!inUscita_) {
        // Content hidden without a fade drops its effect too, which ends a fade-in still running.
        if (!visibile) contenuto_->setGraphicsEffect(nullptr);
        mostraContenuto(visibile);
    }
    update();
}

void WidgetSezione::dissolvi(bool entra) {
    inUscita_ = !entra;
    // Replacing the effect ends a fade still running, with its animation.
    auto* effetto = new QGraphicsOpacityEffect(contenuto_);
    // The widget owns its effect and deletes the previous one. The old animation is a child of
    // that effect and goes with it, so its `finished` handler cannot run and hide content that is
    // opening again.
    contenuto_->setGraphicsEffect(effetto);
    auto* dissolvenza = new QPropertyAnimation(effetto, "opacity", effetto);
    dissolvenza->setDuration(durataMs);
    dissolvenza->setEasingCurve(QEasingCurve::InOutQuad);
    dissolvenza->setStartValue(entra ? 0.0 : 1.0);
    dissolvenza->setEndValue(entra ? 1.0 : 0.0);
    connect(dissolvenza, &QAbstractAnimation::finished, contenuto_, [this, entra] {
        inUscita_ = false;
        contenuto_->setGraphicsEffect(nullptr);
        // The content is hidden only when the fade-out is over.
        if (!entra) mostraContenuto(false);
    });
    // Shown in both directions, since hidden content could not be seen fading out either.
    mostraContenuto(true);
    dissolvenza->start();
}

void WidgetSezione::mostraContenuto(bool visibile) {
    contenuto_->setVisible(visibile);
    // The gap of 12 is set only when header and content both show. `isVisibleTo` ignores whether
    // the card itself is on screen, so the answer holds in a window not yet shown.
    layout()->setSpacing(contenuto_->isVisibleTo(this) && !sezione_.scoperta ? 12 : 0);
}

void WidgetSezione::paintEvent(QPaintEvent*) {
    if (sezione_.scoperta) return;
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    QPainterPath forma;
    forma.addRoundedRect(QRectF(rect()), raggioSezione, raggioSezione);
    pittore.fillPath(forma, TemaQt::colore(Tema::card));
}

}  // namespace velarco
