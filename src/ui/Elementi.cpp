/*
 * Turns block descriptions into live widgets: crea picks a class from the block's type, and that
 * class builds its child widgets once in its constructor. Its applica then copies a description
 * into those children and can run again with a new one, so it sets both sides of each visible or
 * hidden choice. Input travels the other way: a click calls invia, and the controls show the state
 * found in the description rather than keep one of their own. A Riga holds further elements
 * through an ElencoElementi, which trovaDentro searches by key.
 */
#include "ui/Elementi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "ui/Caratteri.h"
#include "ui/ElencoElementi.h"
#include "ui/IconeSimboli.h"
#include "ui/PulsanteRiga.h"
#include "ui/TemaQt.h"
#include "ui/WidgetAnteprimaZone.h"
#include "ui/WidgetCursore.h"
#include "ui/WidgetScelte.h"
#include "ui/WidgetTestoFormattato.h"

namespace velarco::Elementi {

namespace {

QString qs(const std::string& testo) {
    return QString::fromStdString(testo);
}

// Installs the layout on the widget with no margins of its own, so that nested elements do not add
// the style's default margins at each level.
QVBoxLayout* colonna(QWidget* widget, int spaziatura = 0) {
    auto* disposizione = new QVBoxLayout(widget);
    disposizione->setContentsMargins(0, 0, 0, 0);
    disposizione->setSpacing(spaziatura);
    return disposizione;
}

// Between the elements of a Riga.
constexpr int spaziaturaRiga = 8;

QHBoxLayout* riga(QWidget* widget, int spaziatura) {
    auto* disposizione = new QHBoxLayout(widget);
    disposizione->setContentsMargins(0, 0, 0, 0);
    disposizione->setSpacing(spaziatura);
    return disposizione;
}

// An empty symbol hides the label, so the layout gives it no room, and the old pixmap may stay
// since it is not seen. The side is in logical units; the pixel ratio is passed along so the image
// is sharp on dense screens.
void mettiIcona(QLabel& etichetta, const std::string& simbolo, Tema::Colore colore, int lato) {
    etichetta.setVisible(!simbolo.empty());
    if (simbolo.empty()) return;
    etichetta.setPixmap(IconeSimboli::immagine(simbolo, TemaQt::colore(colore), lato,
                                               etichetta.devicePixelRatioF()));
    // A fixed width keeps the texts beside the icons aligned from row to row, whatever shape the
    // symbol has.
    etichetta.setFixedWidth(lato);
}

// The colour a text of that style is drawn in.
Tema::Colore coloreDi(Blocco::Stile stile) {
    switch (stile) {
        case Blocco::Stile::normale:
            return Tema::text;
        case Blocco::Stile::attenuato:
            return Tema::muted;
        case Blocco::Stile::avviso:
            return Tema::orange;
        case Blocco::Stile::distruttivo:
            return Tema::red;
        case Blocco::Stile::titolo:
            return Tema::text;
    }
    return Tema::text;
}

// The notices' symbols keep the colour they stand for; any other takes its text's.
Tema::Colore coloreIcona(const std::string& simbolo, Blocco::Stile stile) {
    if (simbolo == "checkmark.seal") return Tema::green;
    if (simbolo == "lock.shield" || simbolo == "sun.max.trianglebadge.exclamationmark" ||
        simbolo == "exclamationmark.triangle.fill") {
        return Tema::orange;
    }
    return coloreDi(stile);
}

// A wrapping text that asks for one line's width: in a row it takes what it needs and wraps
// only when the row is short of room, in a column it fills the width.
class TestoACapo final : public QLabel {
  public:
    explicit TestoACapo(QWidget* genitore) : QLabel(genitore) {
        setWordWrap(true);
        // Without this a label guesses the format, and a text that looks like markup would be
        // rendered as such.
        setTextFormat(Qt::PlainText);
    }
    // The Escape key's symbol comes from a fallback face that draws it a speck beside the
    // other key symbols: a text holding it is drawn with that symbol enlarged.
    void mettiTesto(const QString& testo) {
        // Kept apart from the label's own text, which may be the markup built below; sizeHint and
        // changeEvent need the original.
        testo_ = testo;
        if (!testo.contains(simboloEscape)) {
            setTextFormat(Qt::PlainText);
            setText(testo);
            return;
        }
        setTextFormat(Qt::RichText);
        // QFontInfo gives the size in points of the font really used, even where the requested one
        // was set in pixels. A 10 point face gives a symbol of 16 points.
        const QString ingrandito = QStringLiteral("<span style=\"font-size:%1pt\">%2</span>")
                                       .arg(QFontInfo(font()).pointSizeF() * ingrandimento)
                                       .arg(simboloEscape);
        // Escaping comes before the replacement, or the span's own brackets would be escaped too
        // and shown as text. With pre-wrap, line breaks and runs of spaces survive as they do in
        // plain text.
        setText(QStringLiteral("<span style=\"white-space:pre-wrap\">%1</span>")
                    .arg(testo.toHtmlEscaped().replace(simboloEscape, ingrandito)));
    }
    QSize sizeHint() const override {
        QFont grande = font();
        grande.setPointSizeF(QFontInfo(font()).pointSizeF() * ingrandimento);
        // The plain width counts each symbol at its normal size, so the difference is added once
        // per occurrence: with two symbols, 16 wide enlarged and 10 wide plain, it is 2 * 6 = 12.
        // Without it the hint would be short and the text would wrap in a row that has room.
        const int inPiu = static_cast<int>(testo_.count(simboloEscape)) *
                          (QFontMetrics(grande).horizontalAdvance(simboloEscape) -
                           fontMetrics().horizontalAdvance(simboloEscape));
        const int larghezza = fontMetrics().horizontalAdvance(testo_) + inPiu + 2 * margin() + 1;
        // The height is asked for this same width, so it is that of the unwrapped text.
        return {larghezza, heightForWidth(larghezza)};
    }

  protected:
    void changeEvent(QEvent* evento) override {
        QLabel::changeEvent(evento);
        // The enlarged symbol's size follows the face.
        if (evento->type() == QEvent::FontChange && textFormat() == Qt::RichText) {
            mettiTesto(testo_);
        }
    }

  private:
    static constexpr QChar simboloEscape = QChar(0x238B);
    static constexpr double ingrandimento = 1.6;
    QString testo_;
};

// A caption in bold, muted capitals.
class Etichetta final : public Elemento {
  public:
    explicit Etichetta(Invia azioni) : Elemento(std::move(azioni)), testo_(new TestoACapo(this)) {
        colonna(this)->addWidget(testo_);
        testo_->setFont(Caratteri::didascalia(true));
    }

  protected:
    void applica(const Blocco& blocco) override {
        // Capitals are made after the conversion to QString, which handles accented letters;
        // working byte by byte on the UTF-8 string would miss them.
        testo_->mettiTesto(qs(blocco.testo).toUpper());
        TemaQt::coloraTesto(*testo_, Tema::muted);
    }

  private:
    TestoACapo* testo_;
};

// A muted name at the left and its value at the far right, with a stretch between them that takes
// the spare width.
class RigaInfo final : public Elemento {
  public:
    explicit RigaInfo(Invia azioni)
        : Elemento(std::move(azioni)), nome_(new QLabel(this)), valore_(new QLabel(this)) {
        QHBoxLayout* disposizione = riga(this, 8);
        disposizione->addWidget(nome_);
        disposizione->addStretch();
        disposizione->addWidget(valore_);
        nome_->setFont(Caratteri::richiamo());
        // Lets the user select the value with the mouse and copy it.
        valore_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        valore_->setTextFormat(Qt::PlainText);
    }

  protected:
    void applica(const Blocco& blocco) override {
        nome_->setText(qs(blocco.testo));
        valore_->setText(qs(blocco.valore));
        // Figures line up in a monospaced face; names read better in the text's own.
        valore_->setFont(blocco.cifre ? Caratteri::cifre() : Caratteri::richiamo());
        TemaQt::coloraTesto(*nome_, Tema::muted);
        TemaQt::coloraTesto(*valore_, Tema::text);
    }

  private:
    QLabel* nome_;
    QLabel* valore_;
};

// A wrapping text with an optional icon at its left, aligned with the top so that it stays beside
// the first line. In applica the font has to be set before the icon, whose side is measured from
// it.
class Testo final : public Elemento {
  public:
    explicit Testo(Invia azioni)
        : Elemento(std::move(azioni)), icona_(new QLabel(this)), testo_(new TestoACapo(this)) {
        QHBoxLayout* disposizione = riga(this, 6);
        disposizione->addWidget(icona_, 0, Qt::AlignTop);
        disposizione->addWidget(testo_, 1);
    }

  protected:
    void applica(const Blocco& blocco) override {
        testo_->mettiTesto(qs(blocco.testo));
        // An icon alone (a gain row's dot) takes no room for a text, nor more than its own.
        testo_->setVisible(!blocco.testo.empty());
        // Fixed when the text is empty or a width is given; otherwise the element may grow and
        // shrink with the row. The policy is set either way because a later description can move
        // from one case to the other.
        const bool fisso = blocco.testo.empty() || blocco.larghezzaFissa > 0;
        setSizePolicy(fisso ? QSizePolicy::Fixed : QSizePolicy::Preferred, QSizePolicy::Preferred);
        if (blocco.larghezzaFissa > 0) setFixedWidth(blocco.larghezzaFissa);
        // Figures are aligned to the right so that numbers of different lengths end at the same
        // edge.
        testo_->setAlignment(blocco.cifre ? Qt::AlignRight | Qt::AlignVCenter
                                          : Qt::AlignLeft | Qt::AlignVCenter);
        testo_->setFont(fontDi(blocco));
        // A line that belongs to a locked control looks locked too.
        const Tema::Colore colore = blocco.abilitato || blocco.stile != Blocco::Stile::normale
                                        ? blocco.colore.value_or(coloreDi(blocco.stile))
                                        : Tema::muted;
        TemaQt::coloraTesto(*testo_, colore);
        // The block's colour wins over the symbol's. The side is the height of a text line, so the
        // icon scales with the font.
        mettiIcona(*icona_, blocco.icona,
                   blocco.colore.value_or(coloreIcona(blocco.icona, blocco.stile)),
                   QFontMetrics(testo_->font()).height());
    }

  private:
    // The order of the tests matters: a title stays in the title font even when it holds figures,
    // and figures stay monospaced even in a note.
    static QFont fontDi(const Blocco& blocco) {
        if (blocco.stile == Blocco::Stile::titolo) return Caratteri::titolo();
        if (blocco.cifre) return Caratteri::cifre();
        return blocco.stile == Blocco::Stile::normale ? Caratteri::richiamo()
                                                      : Caratteri::didascalia();
    }

    QLabel* icona_;
    TestoACapo* testo_;
};

// An on/off switch drawn as a track with a knob, tinted in the control colour when on.
class Levetta final : public QAbstractButton {
  public:
    explicit Levetta(QWidget* genitore) : QAbstractButton(genitore) {
        // A click must not flip anything here: acceso_ changes only through imposta, so the knob
        // moves when a description says so.
        setCheckable(false);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(36, 20);
    }
    void imposta(bool acceso) {
        acceso_ = acceso;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter pittore(this);
        pittore.setRenderHint(QPainter::Antialiasing);
        if (!isEnabled()) pittore.setOpacity(0.45);
        // Leaves 34 by 18 inside the 36 by 20 widget; half of that height as the radius gives
        // round ends.
        const QRectF binario = QRectF(rect()).adjusted(1, 1, -1, -1);
        const qreal r = binario.height() / 2;
        QPainterPath forma;
        forma.addRoundedRect(binario, r, r);
        pittore.fillPath(forma, TemaQt::colore(acceso_ ? Tema::control : Tema::chip));
        const qreal lato = binario.height() - 4;
        // The knob is 18 - 4 = 14 wide and keeps 2 from the track's edges: its left side is at 35
        // - 2 - 14 = 19 when on and at 1 + 2 = 3 when off.
        const QRectF pomello(acceso_ ? binario.right() - 2 - lato : binario.left() + 2,
                             binario.top() + 2, lato, lato);
        pittore.setPen(Qt::NoPen);
        pittore.setBrush(Qt::white);
        pittore.drawEllipse(pomello);
    }

  private:
    bool acceso_ = false;
};

// An on/off choice shown either as a title with a switch or as a check box. Both forms are built
// at once and applica shows the one that blocco.casella asks for, so a description may change form
// without a new element.
class Interruttore final : public Elemento {
  public:
    explicit Interruttore(Invia azioni) : Elemento(std::move(azioni)) {
        QHBoxLayout* disposizione = riga(this, 8);
        titolo_ = new QLabel(this);
        titolo_->setFont(Caratteri::richiamo());
        titolo_->setWordWrap(true);
        levetta_ = new Levetta(this);
        casella_ = new QCheckBox(this);
        casella_->setFont(Caratteri::richiamo());
        disposizione->addWidget(casella_, 1);
        disposizione->addWidget(titolo_, 1);
        disposizione->addWidget(levetta_);
        // The state shown is the description's: a press only asks for the other one.
        connect(levetta_, &QAbstractButton::clicked, this, [this] { invia(!blocco().attivo); });
        // Unlike the switch, a check box flips itself before it emits clicked, so it is first put
        // back to the described state. With attivo true, a click unticks the box, this ticks it
        // again, and false is sent.
        connect(casella_, &QAbstractButton::clicked, this, [this] {
            // Putting the state back would otherwise emit toggled, as if the user had changed it.
            const QSignalBlocker zitto(casella_);
            casella_->setChecked(blocco().attivo);
            invia(!blocco().attivo);
        });
    }

  protected:
    void applica(const Blocco& blocco) override {
        casella_->setVisible(blocco.casella);
        titolo_->setVisible(!blocco.casella);
        levetta_->setVisible(!blocco.casella);
        casella_->setText(qs(blocco.testo));
        titolo_->setText(qs(blocco.testo));
        // Only the colour is set from abilitato here: both forms get the same one, so the hidden
        // form is ready if it is shown later.
        TemaQt::coloraTesto(*titolo_, blocco.abilitato ? Tema::text : Tema::muted);
        TemaQt::coloraTesto(*casella_, blocco.abilitato ? Tema::text : Tema::muted);
        const QSignalBlocker zitto(casella_);
        casella_->setChecked(blocco.attivo);
        levetta_->imposta(blocco.attivo);
    }

  private:
    QLabel* titolo_;
    Levetta* levetta_;
    QCheckBox* casella_;
};

// A drop-down list with an optional title. Its rows follow the order of blocco.opzioni, and the
// handler depends on that to turn a row number back into a value.
class Selettore final : public Elemento {
  public:
    explicit Selettore(Invia azioni) : Elemento(std::move(azioni)) {
        QHBoxLayout* disposizione = riga(this, 8);
        titolo_ = new QLabel(this);
        titolo_->setFont(Caratteri::richiamo());
        scelta_ = new QComboBox(this);
        scelta_->setFont(Caratteri::richiamo());
        disposizione->addWidget(titolo_);
        disposizione->addWidget(scelta_);
        // activated comes only from the user's choice, not from setCurrentIndex, so applica cannot
        // send a value by filling the list.
        connect(scelta_, &QComboBox::activated, this, [this](int indice) {
            const auto& opzioni = blocco().opzioni;
            // Guards the access to the options, which are read from the current description and
            // not from a copy taken when the list was filled.
            if (indice >= 0 && static_cast<std::size_t>(indice) < opzioni.size()) {
                invia(opzioni[static_cast<std::size_t>(indice)].valore);
            }
        });
    }

  protected:
    void applica(const Blocco& blocco) override {
        titolo_->setVisible(!blocco.testo.empty());
        titolo_->setText(qs(blocco.testo));
        TemaQt::coloraTesto(*titolo_, blocco.abilitato ? Tema::text : Tema::muted);
        if (blocco.larghezzaFissa > 0) scelta_->setFixedWidth(blocco.larghezzaFissa);
        const QSignalBlocker zitto(scelta_);
        // The rows are compared by text and value first and rebuilt only on a difference, so a
        // refresh with the same options does not clear a list that may be open. A translation
        // changes the texts and so does rebuild it.
        bool uguali = scelta_->count() == static_cast<int>(blocco.opzioni.size());
        for (int i = 0; uguali && i < scelta_->count(); ++i) {
            const Blocco::Opzione& opzione = blocco.opzioni[static_cast<std::size_t>(i)];
            uguali = scelta_->itemText(i) == qs(opzione.testo) &&
                     scelta_->itemData(i).toLongLong() == opzione.valore;
        }
        if (!uguali) {
            scelta_->clear();
            for (const Blocco::Opzione& opzione : blocco.opzioni) {
                scelta_->addItem(qs(opzione.testo), QVariant::fromValue(opzione.valore));
            }
        }
        // Stays at -1 when no option is marked, which leaves the box with no current row; if
        // several are marked, the last one wins.
        int scelto = -1;
        for (std::size_t i = 0; i < blocco.opzioni.size(); ++i) {
            if (blocco.opzioni[i].selezionata) scelto = static_cast<int>(i);
        }
        scelta_->setCurrentIndex(scelto);
    }

  private:
    QLabel* titolo_;
    QComboBox* scelta_;
};

// A small button: its label (and icon) on a chip.
// A button that is only its symbol (a row's remove button) is a target the pointer can find.
constexpr int latoSoloSimbolo = 20;
// 20 + 4 = 24 leaves 2 free on each side of the symbol. CasellaTasti uses the same number to
// reserve the place of such a button, so the two stay in step.
constexpr int latoPulsanteSoloSimbolo = latoSoloSimbolo + 4;

class PulsantePiccolo final : public QAbstractButton {
  public:
    explicit PulsantePiccolo(QWidget* genitore) : QAbstractButton(genitore) {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setFont(Caratteri::richiamo());
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    void imposta(const QString& testo, const std::string& simbolo, Tema::Colore colore,
                 bool principale) {
        setText(testo);
        simbolo_ = simbolo;
        colore_ = colore;
        principale_ = principale;
        // The size policy is fixed, so the layout relies on sizeHint alone and must be told to ask
        // again; the symbol changes the size as well as the text.
        updateGeometry();
        update();
    }
    QSize sizeHint() const override {
        const QFontMetrics metriche(font());
        if (solaIcona()) return {latoPulsanteSoloSimbolo, latoPulsanteSoloSimbolo};
        // The icon is as wide as a text line is high, plus a gap of 4. With a line height of 16
        // and a label 50 wide the button is 50 + 20 + 20 = 90 by 16 + 8 = 24.
        const int icona = simbolo_.empty() ? 0 : metriche.height() + 4;
        return {metriche.horizontalAdvance(text()) + icona + 20, metriche.height() + 8};
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter pittore(this);
        pittore.setRenderHint(QPainter::Antialiasing);
        if (!isEnabled()) pittore.setOpacity(0.45);
        const int lato = solaIcona() ? latoSoloSimbolo : fontMetrics().height();
        if (solaIcona()) {
            // A button that is only its symbol is drawn plain, the symbol darker under the pointer.
            if (underMouse()) pittore.setOpacity(isDown() ? 0.55 : 0.75);
            pittore.drawPixmap((width() - lato) / 2, (height() - lato) / 2,
                               IconeSimboli::immagine(simbolo_, TemaQt::colore(colore_), lato,
                                                      devicePixelRatioF()));
            return;
        }
        QPainterPath forma;
        forma.addRoundedRect(QRectF(rect()), 6, 6);
        // The main button is filled in its colour, its label white on it.
        pittore.fillPath(forma, TemaQt::colore(principale_ ? colore_ : Tema::chip));
        pittore.fillPath(forma, TemaQt::velo(*this));
        const QColor inChiaro = principale_ ? QColor(Qt::white) : TemaQt::colore(colore_);
        // The same 10 on each side that sizeHint counts as 20.
        QRect area = rect().adjusted(10, 0, -10, 0);
        if (!simbolo_.empty()) {
            const QPixmap icona =
                IconeSimboli::immagine(simbolo_, inChiaro, lato, devicePixelRatioF());
            pittore.drawPixmap(area.left(), (height() - lato) / 2, icona);
            // The label is centred in what is left beside the icon, not in the whole button, so
            // the two cannot overlap.
            area.setLeft(area.left() + lato + 4);
        }
        pittore.setPen(inChiaro);
        // Centred in a button given more width than its label needs.
        pittore.drawText(area, Qt::AlignVCenter | Qt::AlignHCenter, text());
    }

  private:
    // Shared by sizeHint and paintEvent, which must agree on the form: one gives the square, the
    // other draws only the symbol in it.
    bool solaIcona() const { return text().isEmpty() && !simbolo_.empty(); }

    std::string simbolo_;
    Tema::Colore colore_ = Tema::text;
    bool principale_ = false;
};

// A button in one of two forms, chosen from the first description and then kept: a wide row with
// icon, title, detail and a chip, or a small button at the left. Only the chosen form's widgets
// are created, so the pointers of the other stay null.
class Pulsante final : public Elemento {
  public:
    explicit Pulsante(const Blocco& forma, Invia azioni) : Elemento(std::move(azioni)) {
        QVBoxLayout* disposizione = colonna(this);
        if (forma.ampio) {
            ampio_ = new PulsanteRiga(this);
            icona_ = new QLabel(ampio_);
            titolo_ = new QLabel(ampio_);
            titolo_->setFont(Caratteri::richiamo());
            titolo_->setWordWrap(true);
            dettaglio_ = new QLabel(ampio_);
            dettaglio_->setFont(Caratteri::didascalia());
            dettaglio_->setWordWrap(true);
            etichetta_ = new PulsantePiccolo(ampio_);
            auto* testi = new QVBoxLayout;
            testi->setSpacing(2);
            testi->addWidget(titolo_);
            testi->addWidget(dettaglio_);
            ampio_->disposizione().addWidget(icona_, 0, Qt::AlignVCenter);
            ampio_->disposizione().addLayout(testi, 1);
            ampio_->disposizione().addWidget(etichetta_, 0, Qt::AlignVCenter);
            disposizione->addWidget(ampio_);
            connect(ampio_, &QAbstractButton::clicked, this, [this] { invia(); });
        } else {
            piccolo_ = new PulsantePiccolo(this);
            disposizione->addWidget(piccolo_, 0, Qt::AlignLeft);
            connect(piccolo_, &QAbstractButton::clicked, this, [this] { invia(); });
        }
    }

  protected:
    void applica(const Blocco& blocco) override {
        // A colour given by the block comes first, then the one its style calls for, then the text
        // colour.
        const Tema::Colore colore =
            blocco.colore.value_or(blocco.stile == Blocco::Stile::distruttivo ? Tema::red
                                   : blocco.stile == Blocco::Stile::attenuato ? Tema::muted
                                                                              : Tema::text);
        // A null ampio_ marks the small form; the widgets used further down exist only in the wide
        // one.
        if (ampio_ == nullptr) {
            piccolo_->imposta(qs(blocco.testo), blocco.icona, colore, blocco.principale);
            if (blocco.larghezzaFissa > 0) piccolo_->setFixedWidth(blocco.larghezzaFissa);
            return;
        }
        titolo_->setText(qs(blocco.testo));
        dettaglio_->setText(qs(blocco.dettaglio));
        dettaglio_->setVisible(!blocco.dettaglio.empty());
        TemaQt::coloraTesto(*titolo_, colore);
        TemaQt::coloraTesto(*dettaglio_, Tema::muted);
        mettiIcona(*icona_, blocco.icona, Tema::control, 22);
        // The block's value becomes the label of the chip at the row's end, and an empty value
        // hides the chip.
        etichetta_->imposta(qs(blocco.valore), {}, Tema::text, false);
        etichetta_->setVisible(!blocco.valore.empty());
        ampio_->sfondo(Tema::chip, 0.5);
    }

  private:
    PulsanteRiga* ampio_ = nullptr;
    PulsantePiccolo* piccolo_ = nullptr;
    QLabel* icona_ = nullptr;
    QLabel* titolo_ = nullptr;
    QLabel* dettaglio_ = nullptr;
    PulsantePiccolo* etichetta_ = nullptr;
};

// A keyboard shortcut's box: its combination in a fixed-pitch font on a chip; while it records,
// the prompt in the control colour on a tint of it, outlined.
class CasellaTasti final : public Elemento {
  public:
    explicit CasellaTasti(Invia azioni) : Elemento(std::move(azioni)), casella_(new Casella(this)) {
        colonna(this)->addWidget(casella_);
        connect(casella_, &QAbstractButton::clicked, this, [this] { invia(); });
    }

  protected:
    void applica(const Blocco& blocco) override {
        // Reserves 24 + 8 = 32 at the right, the width of a symbol-only button plus the row's gap,
        // so that a box without that button lines up with the boxes that have one.
        layout()->setContentsMargins(
            0, 0, blocco.postoSimbolo ? latoPulsanteSoloSimbolo + spaziaturaRiga : 0, 0);
        // Recording takes precedence: an active block is shown in the control colour even if its
        // style is attenuato.
        casella_->imposta(qs(blocco.testo), blocco.attivo,
                          blocco.attivo                               ? Tema::control
                          : blocco.stile == Blocco::Stile::attenuato ? Tema::muted
                                                                     : Tema::text);
    }

  private:
    class Casella final : public QAbstractButton {
      public:
        explicit Casella(QWidget* genitore) : QAbstractButton(genitore) {
            setCursor(Qt::PointingHandCursor);
            setAttribute(Qt::WA_Hover);
            setFont(Caratteri::cifre());
            setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            // Keys pressed while it records are the combination, not a click on it.
            setFocusPolicy(Qt::NoFocus);
        }
        void imposta(const QString& testo, bool registra, Tema::Colore colore) {
            setText(testo);
            registra_ = registra;
            colore_ = colore;
            // The width follows the text beyond the minimum, so the layout must measure the box
            // again.
            updateGeometry();
            update();
        }
        QSize sizeHint() const override {
            const QFontMetrics metriche(font());
            // The minimum keeps the boxes of short combinations equally wide: a text of 100 needs
            // 116 and gets 130, one of 150 gets 166.
            return {std::max(larghezzaMinima, metriche.horizontalAdvance(text()) + 16),
                    metriche.height() + 8};
        }

      protected:
        void paintEvent(QPaintEvent*) override {
            QPainter pittore(this);
            pittore.setRenderHint(QPainter::Antialiasing);
            // The inset is half the outline's 1.5 thickness, so the stroke falls entirely inside
            // the widget and is not cut at its edge.
            const QRectF bordo = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
            QPainterPath forma;
            forma.addRoundedRect(bordo, 7, 7);
            pittore.fillPath(forma, registra_ ? TemaQt::colore(Tema::control, 0.14)
                                              : TemaQt::colore(Tema::chip));
            pittore.fillPath(forma, TemaQt::velo(*this));
            if (registra_) {
                pittore.setPen(QPen(TemaQt::colore(Tema::control, 0.8), 1.5));
                pittore.drawPath(forma);
            }
            pittore.setPen(TemaQt::colore(colore_));
            pittore.drawText(rect().adjusted(8, 0, -8, 0), Qt::AlignCenter, text());
        }

      private:
        static constexpr int larghezzaMinima = 130;
        bool registra_ = false;
        Tema::Colore colore_ = Tema::text;
    };

    Casella* casella_;
};

// A display of the main-display list: its mark, its name and resolution; the main one stands
// out in the control colour.
class VoceSchermo final : public Elemento {
  public:
    explicit VoceSchermo(Invia azioni) : Elemento(std::move(azioni)) {
        riga_ = new PulsanteRiga(this);
        colonna(this)->addWidget(riga_);
        icona_ = new QLabel(riga_);
        nome_ = new QLabel(riga_);
        dettaglio_ = new QLabel(riga_);
        dettaglio_->setFont(Caratteri::didascalia());
        dettaglio_->setWordWrap(true);
        auto* testi = new QVBoxLayout;
        testi->setSpacing(1);
        testi->addWidget(nome_);
        testi->addWidget(dettaglio_);
        riga_->disposizione().addWidget(icona_, 0, Qt::AlignVCenter);
        riga_->disposizione().addLayout(testi, 1);
        connect(riga_, &QAbstractButton::clicked, this, [this] { invia(); });
    }

  protected:
    void applica(const Blocco& blocco) override {
        const bool principale = blocco.attivo;
        nome_->setText(qs(blocco.testo));
        // The main display's name is bold as well, so the font is set at each applica and goes
        // back to normal when another display becomes the main one.
        nome_->setFont(Caratteri::richiamo(principale));
        dettaglio_->setText(qs(blocco.dettaglio));
        dettaglio_->setVisible(!blocco.dettaglio.empty());
        TemaQt::coloraTesto(*nome_, Tema::text);
        TemaQt::coloraTesto(*dettaglio_, Tema::muted);
        // The block's own icon is used when it has one; otherwise a filled or an empty circle
        // makes the list read like radio buttons.
        const std::string simbolo = !blocco.icona.empty() ? blocco.icona
                                    : principale          ? "largecircle.fill.circle"
                                                          : "circle";
        mettiIcona(*icona_, simbolo, principale ? Tema::control : Tema::muted, 18);
        riga_->sfondo(principale ? Tema::control : Tema::chip, principale ? 0.1 : 0.5);
    }

  private:
    PulsanteRiga* riga_;
    QLabel* icona_;
    QLabel* nome_;
    QLabel* dettaglio_;
};

// A small spinner: twelve strokes, the brightest one turning while it is shown. With a
// position (`cur` of `max`) it is a bar filled that far instead.
// A row that opens something: its symbol in the control colour, a title and a second line,
// a chevron at the far end, on a faint chip.
class RigaLink final : public Elemento {
  public:
    explicit RigaLink(Invia azioni) : Elemento(std::move(azioni)) {
        riga_ = new PulsanteRiga(this);
        colonna(this)->addWidget(riga_);
        icona_ = new QLabel(riga_);
        titolo_ = new QLabel(riga_);
        titolo_->setFont(Caratteri::richiamo());
        titolo_->setWordWrap(true);
        sotto_ = new QLabel(riga_);
        sotto_->setFont(Caratteri::didascalia());
        sotto_->setWordWrap(true);
        freccia_ = new QLabel(riga_);
        auto* testi = new QVBoxLayout;
        testi->setSpacing(1);
        testi->addWidget(titolo_);
        testi->addWidget(sotto_);
        riga_->disposizione().setSpacing(10);
        riga_->disposizione().addWidget(icona_, 0, Qt::AlignVCenter);
        riga_->disposizione().addLayout(testi, 1);
        riga_->disposizione().addWidget(freccia_, 0, Qt::AlignVCenter);
        connect(riga_, &QAbstractButton::clicked, this, [this] { invia(); });
    }

  protected:
    void applica(const Blocco& blocco) override {
        titolo_->setText(qs(blocco.testo));
        sotto_->setText(qs(blocco.dettaglio));
        sotto_->setVisible(!blocco.dettaglio.empty());
        TemaQt::coloraTesto(*titolo_, Tema::text);
        TemaQt::coloraTesto(*sotto_, Tema::muted);
        mettiIcona(*icona_, blocco.icona, Tema::control, 20);
        // The chevron does not change, but it is drawn here and not in the constructor so that it
        // takes the theme's colour and the pixel ratio of the moment.
        mettiIcona(*freccia_, "chevron.right", Tema::muted, 12);
        riga_->sfondo(Tema::chip, 0.35);
    }

  private:
    PulsanteRiga* riga_;
    QLabel* icona_;
    QLabel* titolo_;
    QLabel* sotto_;
    QLabel* freccia_;
};

// A small spinner: twelve strokes, the brightest one turning while it is shown.
class Attesa final : public Elemento {
  public:
    explicit Attesa(Invia azioni) : Elemento(std::move(azioni)) {
        setFixedSize(16, 16);
        giro_.setInterval(80);
        connect(&giro_, &QTimer::timeout, this, [this] {
            // Twelve steps of 80 ms make a full turn in 960 ms; the remainder brings the count
            // back to 0 after 11.
            passo_ = (passo_ + 1) % tratti;
            update();
        });
    }

  protected:
    void applica(const Blocco& blocco) override {
        frazione_.reset();
        // A maximum below 1 counts as 1, which avoids a division by zero, and the clamp keeps the
        // fill within the bar. 3 of 12 gives 0.25, so 25 of the bar's 100; 15 of 12 gives a full
        // bar.
        if (blocco.cur) frazione_ = std::clamp(*blocco.cur / double(std::max(blocco.max, 1)), 0.0, 1.0);
        setFixedSize(frazione_ ? larghezzaBarra : 16, 16);
        update();
    }
    // The timer runs only while the widget is shown, so a hidden spinner does not wake the event
    // loop.
    void showEvent(QShowEvent*) override { giro_.start(); }
    void hideEvent(QHideEvent*) override { giro_.stop(); }
    void paintEvent(QPaintEvent*) override {
        QPainter pittore(this);
        pittore.setRenderHint(QPainter::Antialiasing);
        if (frazione_) {
            // Centred in the height: at 16 the bar, 6 high, runs from 5 to 11.
            const QRectF binario(0, height() / 2.0 - 3, width(), 6);
            pittore.setPen(Qt::NoPen);
            pittore.setBrush(TemaQt::colore(Tema::line));
            pittore.drawRoundedRect(binario, 3, 3);
            pittore.setBrush(TemaQt::colore(Tema::control));
            pittore.drawRoundedRect(QRectF(binario.topLeft(), QSizeF(binario.width() * *frazione_, 6)), 3, 3);
            return;
        }
        pittore.translate(width() / 2.0, height() / 2.0);
        for (int i = 0; i < tratti; ++i) {
            // How many steps ago the bright position passed this stroke. With passo_ at 2, stroke
            // 2 has age 0 and full strength, stroke 1 has age 1, and stroke 3 has (2 - 3 + 12) %
            // 12 = 11, the faintest. Adding tratti keeps the left side from going negative, where
            // % would give a negative result.
            const int eta = (passo_ - i + tratti) % tratti;
            pittore.setPen(QPen(TemaQt::colore(Tema::muted, 1.0 - eta / double(tratti)), 1.6,
                                Qt::SolidLine, Qt::RoundCap));
            pittore.drawLine(QPointF(0, -3.5), QPointF(0, -7));
            // Rotations add up on the painter, so each stroke is drawn by the same line, 30
            // degrees further round the centre set by translate.
            pittore.rotate(360.0 / tratti);
        }
    }

  private:
    static constexpr int larghezzaBarra = 100;
    static constexpr int tratti = 12;
    QTimer giro_;
    int passo_ = 0;
    // Empty for the spinner; otherwise the filled part of the bar, from 0 to 1.
    std::optional<double> frazione_;
};

// A line one unit high across the width it is given.
class Divisore final : public Elemento {
  public:
    explicit Divisore(Invia azioni) : Elemento(std::move(azioni)) { setFixedHeight(1); }

  protected:
    // Nothing is read from the block; the repaint picks up the theme's current line colour.
    void applica(const Blocco&) override { update(); }
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), TemaQt::colore(Tema::line));
    }
};

// A horizontal row of other elements, which may be rows themselves. The children are kept by
// figli_, which receives the row's layout and the same callback as the row, so a child's action
// does not pass through the row.
class Riga final : public Elemento {
  public:
    // The base gets a copy of the callback because it is needed once more: moving it there would
    // leave the children with an emptied one.
    explicit Riga(Invia azioni)
        : Elemento(azioni), figli_(*riga(this, spaziaturaRiga), std::move(azioni)) {}

    const ElencoElementi& figli() const { return figli_; }

  protected:
    void applica(const Blocco& blocco) override {
        const int margine = blocco.fondo ? 8 : 0;
        // With a background the margins are 8 at the sides and 8 / 2 + 2 = 6 above and below;
        // without one they are 0 and 2.
        layout()->setContentsMargins(margine, margine / 2 + 2, margine, margine / 2 + 2);
        figli_.mostra(blocco.figli);
        // The background depends on the description, and paintEvent reads it from there, so a
        // change of fondo needs a repaint even if the children stay the same.
        update();
    }
    void paintEvent(QPaintEvent*) override {
        if (!blocco().fondo) return;
        QPainter pittore(this);
        pittore.setRenderHint(QPainter::Antialiasing);
        QPainterPath forma;
        forma.addRoundedRect(QRectF(rect()), 8, 8);
        pittore.fillPath(forma, TemaQt::colore(Tema::chip));
    }

  private:
    ElencoElementi figli_;
};

// An application's icon from its bundle, 26 points square; where the file shows none, the
// name's initial on a tile.
class IconaApp final : public Elemento {
  public:
    explicit IconaApp(Invia azioni) : Elemento(std::move(azioni)) { setFixedSize(lato, lato); }

  protected:
    void applica(const Blocco& blocco) override {
        // Cleared first, so that a block whose file is missing falls back to the initial and does
        // not keep the icon of the application shown before.
        immagine_ = QPixmap();
        const QFileInfo file(qs(blocco.valore));
        if (!blocco.valore.empty() && file.exists()) {
            // The icon is loaded here once per description and kept, so that repainting does not
            // go back to the file. A null pixmap, when no icon is found, also leads to the
            // initial.
            immagine_ =
                QFileIconProvider().icon(file).pixmap(QSize(lato, lato), devicePixelRatioF());
        }
        update();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter pittore(this);
        pittore.setRenderHint(QPainter::Antialiasing);
        if (!immagine_.isNull()) {
            pittore.drawPixmap(rect(), immagine_);
            return;
        }
        QPainterPath forma;
        forma.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
        pittore.fillPath(forma, TemaQt::colore(Tema::control));
        pittore.setPen(Qt::white);
        pittore.setFont(Caratteri::richiamo(true));
        // An empty name gives an empty initial, and the tile is drawn without a letter.
        pittore.drawText(rect(), Qt::AlignCenter, qs(blocco().testo).left(1).toUpper());
    }

  private:
    static constexpr int lato = 26;
    QPixmap immagine_;
};

}  // namespace

// Creates the element for a block's type; the caller must place it in a layout or otherwise take
// ownership, as no parent is passed. Only Pulsante receives the block here, because its form is
// settled at construction.
Elemento* crea(const Blocco& blocco, Elemento::Invia invia) {
    switch (blocco.tipo) {
        case Blocco::Tipo::cursore:
            return new WidgetCursore(std::move(invia));
        case Blocco::Tipo::scelte:
            return new WidgetScelte(std::move(invia));
        case Blocco::Tipo::etichetta:
            return new Etichetta(std::move(invia));
        case Blocco::Tipo::rigaInfo:
            return new RigaInfo(std::move(invia));
        case Blocco::Tipo::testo:
            return new Testo(std::move(invia));
        case Blocco::Tipo::interruttore:
            return new Interruttore(std::move(invia));
        case Blocco::Tipo::selettore:
            return new Selettore(std::move(invia));
        case Blocco::Tipo::pulsante:
            return new Pulsante(blocco, std::move(invia));
        case Blocco::Tipo::voceSchermo:
            return new VoceSchermo(std::move(invia));
        case Blocco::Tipo::attesa:
            return new Attesa(std::move(invia));
        case Blocco::Tipo::divisore:
            return new Divisore(std::move(invia));
        case Blocco::Tipo::riga:
            return new Riga(std::move(invia));
        case Blocco::Tipo::anteprimaZone:
            return new WidgetAnteprimaZone(std::move(invia));
        case Blocco::Tipo::iconaApp:
            return new IconaApp(std::move(invia));
        case Blocco::Tipo::casellaTasti:
            return new CasellaTasti(std::move(invia));
        case Blocco::Tipo::testoFormattato:
            return new WidgetTestoFormattato(std::move(invia));
        case Blocco::Tipo::rigaLink:
            return new RigaLink(std::move(invia));
    }
    // Reached only by a value outside the enumerators, since each case returns; it is then shown
    // as a plain text.
    return new Testo(std::move(invia));
}

// Looks for a key among the children of a row and gives null for an element of another class. It
// has to live here because Riga is local to this file, so code elsewhere cannot cast to it.
Elemento* trovaDentro(const Elemento& elemento, const std::string& chiave) {
    const auto* riga = dynamic_cast<const Riga*>(&elemento);
    return riga != nullptr ? riga->figli().trova(chiave) : nullptr;
}

}  // namespace velarco::Elementi
