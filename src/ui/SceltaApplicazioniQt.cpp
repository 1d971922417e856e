/*
 * A modal dialog that lists applications under a search field and lets the user pick one or
 * several. The constructor stores on every row its path, a folded search key and whether its icon
 * is the generic one, so the later steps read the rows and need no application list. Typing runs
 * the filter, which hides rows, deselects them and picks the page to show. The confirm button is
 * enabled only while something is selected, and its state is the one test that confirming makes.
 * After the dialog closes, the chosen paths are read from the selected rows.
 */
#include "ui/SceltaApplicazioniQt.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "base/L.h"
#include "ui/Caratteri.h"
#include "ui/TemaQt.h"

namespace velarco {

namespace {

constexpr int ruoloPercorso = Qt::UserRole;
constexpr int ruoloChiave = Qt::UserRole + 1;  // name and identity as the filter compares them
constexpr int ruoloIconaGenerica = Qt::UserRole + 2;

constexpr int latoIcona = 32;

QString daTesto(const std::string& testo) {
    return QString::fromStdString(testo);
}

// The text without accents and case: "Écran" and "ecran" compare equal, and so do Cyrillic
// letters with and without their diacritics.
QString piegato(const QString& testo) {
    // Decomposing splits a letter from its marks, "É" into "E" and a combining acute, so that the
    // loop can drop the mark alone. Without this step the accented letter would be a single
    // character and pass through whole.
    const QString scomposto = testo.normalized(QString::NormalizationForm_KD);
    QString senzaSegni;
    senzaSegni.reserve(scomposto.size());
    for (const QChar carattere : scomposto) {
        if (carattere.category() != QChar::Mark_NonSpacing) senzaSegni.append(carattere);
    }
    return senzaSegni.toCaseFolded();
}

// Only the header is read: a long list opens at once, and a file that is missing or is not an
// image gets the generic icon instead of an empty space.
bool iconaLeggibile(const std::string& file) {
    return !file.empty() && QImageReader(daTesto(file)).canRead();
}

// The icon as drawn, on the selected row too, where Qt would otherwise tint it.
QIcon iconaDa(const std::string& file) {
    QIcon icona(daTesto(file));
    icona.addFile(daTesto(file), {}, QIcon::Selected);
    return icona;
}

QIcon iconaGenerica(const QStyle& stile) {
    // The second argument is the fallback, used when the icon theme has no such name.
    return QIcon::fromTheme("application-x-executable", stile.standardIcon(QStyle::SP_FileIcon));
}

}  // namespace

// The stacked layout and the two buttons are created without a parent; adding them to the column
// and to the button box below brings them under the dialog, which then deletes them.
SceltaApplicazioniQt::SceltaApplicazioniQt(const SceltaApplicazioni& scelta,
                                           std::vector<AppInstallata> applicazioni,
                                           QWidget* genitore)
    : QDialog(genitore),
      messaggio_(scelta.messaggio),
      ricerca_(new QLineEdit(this)),
      elenco_(new QListWidget(this)),
      nessuna_(new QLabel(daTesto(L("Nessuna applicazione trovata")), this)),
      pagine_(new QStackedLayout),
      confermaPulsante_(new QPushButton(daTesto(scelta.pulsante.empty() ? "OK" : scelta.pulsante))),
      annulla_(new QPushButton(daTesto(L("Annulla")))) {
    setWindowTitle(QGuiApplication::applicationDisplayName());
    setModal(true);
    TemaQt::sfondoAdattivo(*this, Tema::panel);

    auto* testo = new QLabel(daTesto(scelta.messaggio), this);
    testo->setWordWrap(true);
    testo->setFont(Caratteri::richiamo());
    TemaQt::coloraTesto(*testo, Tema::text);

    ricerca_->setPlaceholderText(daTesto(L("Cerca")));
    ricerca_->setClearButtonEnabled(true);
    ricerca_->setFont(Caratteri::richiamo());
    ricerca_->installEventFilter(this);

    // Extended selection replaces the choice on a plain click and adds to it with Ctrl or Shift.
    // The description reads this mode back to tell the two cases apart.
    elenco_->setSelectionMode(scelta.multipla ? QAbstractItemView::ExtendedSelection
                                              : QAbstractItemView::SingleSelection);
    elenco_->setIconSize({latoIcona, latoIcona});
    // Lets the view measure one row and reuse its size for the others, which matters with a long
    // list.
    elenco_->setUniformItemSizes(true);
    elenco_->setSpacing(2);
    elenco_->setFont(Caratteri::richiamo());
    elenco_->setFrameShape(QFrame::NoFrame);
    // This is a copy: the colours set on it reach the list only through setPalette below.
    QPalette tavolozza = elenco_->palette();
    tavolozza.setColor(QPalette::Base, TemaQt::colore(Tema::card));
    tavolozza.setColor(QPalette::Text, TemaQt::colore(Tema::text));
    // A tint that keeps the name as readable as on the other rows, light or dark.
    tavolozza.setColor(QPalette::Highlight, TemaQt::colore(Tema::control, 0.35));
    tavolozza.setColor(QPalette::HighlightedText, TemaQt::colore(Tema::text));
    elenco_->setPalette(tavolozza);
    const QIcon generica = iconaGenerica(*style());
    for (const AppInstallata& app : applicazioni) {
        const bool propria = iconaLeggibile(app.icona);
        auto* voce = new QListWidgetItem(propria ? iconaDa(app.icona) : generica, daTesto(app.nome),
                                         elenco_);
        voce->setData(ruoloPercorso, daTesto(app.percorso));
        // The newline keeps a search from matching across the seam: with name "Foto" and identity
        // "org.foto", "foto" matches but "fotoorg" does not.
        voce->setData(ruoloChiave, piegato(daTesto(app.nome + "\n" + app.id)));
        voce->setData(ruoloIconaGenerica, !propria);
        // Also the place the description reads the identity from.
        voce->setToolTip(daTesto(app.id));
    }

    nessuna_->setAlignment(Qt::AlignCenter);
    nessuna_->setWordWrap(true);
    nessuna_->setFont(Caratteri::richiamo());
    // A label paints no background of its own by default; with this it fills itself with the
    // Window colour set below, the same card colour as the list.
    nessuna_->setAutoFillBackground(true);
    QPalette sfondoVuoto = nessuna_->palette();
    sfondoVuoto.setColor(QPalette::Window, TemaQt::colore(Tema::card));
    nessuna_->setPalette(sfondoVuoto);
    TemaQt::coloraTesto(*nessuna_, Tema::muted);
    pagine_->addWidget(elenco_);
    pagine_->addWidget(nessuna_);

    auto* pulsanti = new QDialogButtonBox(this);
    pulsanti->addButton(confermaPulsante_, QDialogButtonBox::AcceptRole);
    pulsanti->addButton(annulla_, QDialogButtonBox::RejectRole);
    confermaPulsante_->setDefault(true);
    connect(confermaPulsante_, &QPushButton::clicked, this, &SceltaApplicazioniQt::conferma);
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);

    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(16, 16, 16, 16);
    colonna->setSpacing(10);
    colonna->addWidget(testo);
    colonna->addWidget(ricerca_);
    colonna->addLayout(pagine_, 1);
    colonna->addWidget(pulsanti);

    connect(ricerca_, &QLineEdit::textChanged, this, &SceltaApplicazioniQt::filtra);
    connect(elenco_, &QListWidget::itemSelectionChanged, this,
            &SceltaApplicazioniQt::aggiornaPulsante);
    connect(elenco_, &QListWidget::itemDoubleClicked, this, &SceltaApplicazioniQt::conferma);
    // An empty field sends no textChanged, so the first pass is run by hand. It shows all rows and
    // selects the first; with no applications it shows the message and disables the button.
    filtra({});
    ricerca_->setFocus();
    resize(460, 520);
}

std::optional<std::vector<std::string>> SceltaApplicazioniQt::scelte() const {
    // Covers a cancelled dialog and one not yet closed, and keeps both distinct from an empty
    // list.
    if (result() != QDialog::Accepted) return std::nullopt;
    std::vector<std::string> percorsi;
    // Walking the rows gives the paths in list order, whatever the order of the clicks.
    for (int riga = 0; riga < elenco_->count(); ++riga) {
        const QListWidgetItem* voce = elenco_->item(riga);
        if (voce->isSelected())
            percorsi.push_back(voce->data(ruoloPercorso).toString().toStdString());
    }
    return percorsi;
}

// Built from the widgets' present state, so it follows the filter. A selected row reads "* Foto
// (org.foto)", with " icona generica" after it when it has no readable icon of its own.
std::string SceltaApplicazioniQt::descrizione() const {
    std::string testo =
        std::string("scelta applicazioni (") +
        (elenco_->selectionMode() == QAbstractItemView::ExtendedSelection ? "più d'una" : "una") +
        ")\n" + messaggio_ + "\ncerca: \"" + ricerca_->text().toStdString() + "\"\n";
    if (pagine_->currentWidget() == nessuna_) testo += nessuna_->text().toStdString() + "\n";
    for (int riga = 0; riga < elenco_->count(); ++riga) {
        const QListWidgetItem* voce = elenco_->item(riga);
        if (voce->isHidden()) continue;
        testo += (voce->isSelected() ? "* " : "  ") + voce->text().toStdString() + " (" +
                 voce->toolTip().toStdString() + ")";
        if (voce->data(ruoloIconaGenerica).toBool()) testo += " icona generica";
        testo += "\n";
    }
    testo += "[" + confermaPulsante_->text().toStdString() + "] default";
    if (!confermaPulsante_->isEnabled()) testo += " disabilitato";
    testo += "\n[" + annulla_->text().toStdString() + "] Escape\n";
    return testo;
}

// The field keeps the focus: the keys that move through the list go to the list.
bool SceltaApplicazioniQt::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == ricerca_ && evento->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(evento)->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                // The event is passed on with its modifiers, so Shift+Down extends the selection
                // where several rows may be chosen. Returning true then keeps the field from
                // handling the key too.
                QCoreApplication::sendEvent(elenco_, evento);
                return true;
            default:
                break;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

// Enter confirms what is selected wherever the focus is but on Cancel, which takes it itself;
// Escape is the dialog's own.
void SceltaApplicazioniQt::keyPressEvent(QKeyEvent* evento) {
    // Return is the main key, Enter the keypad's. The event ends here even when nothing is
    // selected, and the dialog then stays open.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        conferma();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// Rows the filter hides are no longer chosen; the current row stays on a row shown, so Enter
// picks the first match as soon as something is typed.
void SceltaApplicazioniQt::filtra(const QString& testo) {
    // Outer spaces are ignored and the text is folded like the keys: " Écran " searches for
    // "ecran". An empty search is contained in every key, so it shows all rows.
    const QString cercato = piegato(testo.trimmed());
    QListWidgetItem* primaMostrata = nullptr;
    for (int riga = 0; riga < elenco_->count(); ++riga) {
        QListWidgetItem* voce = elenco_->item(riga);
        const bool mostrata = voce->data(ruoloChiave).toString().contains(cercato);
        voce->setHidden(!mostrata);
        // Hiding a row does not deselect it, and the chosen paths are collected without looking at
        // visibility.
        if (!mostrata) voce->setSelected(false);
        if (mostrata && primaMostrata == nullptr) primaMostrata = voce;
    }
    const QListWidgetItem* corrente = elenco_->currentItem();
    // With rows Calc, Files and Foto and Calc current, typing "f" hides Calc, and Files becomes
    // current and selected. If Foto was selected too, Files becomes current only and the selection
    // stays Foto.
    if (primaMostrata != nullptr && (corrente == nullptr || corrente->isHidden())) {
        // What is still chosen among the rows shown stays chosen.
        elenco_->setCurrentItem(primaMostrata, elenco_->selectedItems().isEmpty()
                                                   ? QItemSelectionModel::ClearAndSelect
                                                   : QItemSelectionModel::NoUpdate);
    }
    // The cast gives the two branches, a list and a label, a common pointer type.
    pagine_->setCurrentWidget(primaMostrata != nullptr ? static_cast<QWidget*>(elenco_) : nessuna_);
    // Called directly because the selection signal comes only on a change: an empty list sends
    // none, and the button would keep its initial enabled state.
    aggiornaPulsante();
}

void SceltaApplicazioniQt::conferma() {
    // Enter and a double click arrive here without passing through the button, so its state has to
    // be tested.
    if (!confermaPulsante_->isEnabled()) return;
    accept();
}

void SceltaApplicazioniQt::aggiornaPulsante() {
    // Hidden rows do not count here, since the filter has already deselected them.
    confermaPulsante_->setEnabled(!elenco_->selectedItems().isEmpty());
}

}  // namespace velarco
