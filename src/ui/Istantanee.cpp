/*
 * Writes named snapshots to a folder as PNG and text files. registra only stores a callback;
 * scrivi later runs the callbacks in the order they were registered and saves what each returns. A
 * file that fails is reported and the rest are still written.
 */
#include "ui/Istantanee.h"

#include <QBuffer>
#include <QDir>
#include <QPixmap>
#include <QSaveFile>
#include <QWidget>
#include <cstdio>

namespace velarco {

namespace {

bool scriviFile(const QString& percorso, const QByteArray& dati) {
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed write
    // leaves an earlier snapshot whole.
    QSaveFile file(percorso);
    if (file.open(QIODevice::WriteOnly) && file.write(dati) == dati.size() && file.commit()) {
        return true;
    }
    std::fprintf(stderr, "velarco: cannot write %s: %s\n", qPrintable(percorso),
                 qPrintable(file.errorString()));
    return false;
}

QByteArray png(const QPixmap& immagine) {
    QByteArray dati;
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    immagine.save(&buffer, "PNG");
    return dati;
}

}  // namespace

void Istantanee::registra(QString nome, std::function<Scatto()> prepara) {
    voci_.push_back({std::move(nome), std::move(prepara)});
}

bool Istantanee::scrivi(const QString& cartella) const {
    if (!QDir().mkpath(cartella)) {
        std::fprintf(stderr, "velarco: cannot create %s\n", qPrintable(cartella));
        return false;
    }
    const QDir dir(cartella);
    bool riuscito = true;
    for (const Voce& voce : voci_) {
        const Scatto scatto = voce.prepara();
        if (scatto.widget != nullptr || !scatto.immagine.isNull()) {
            // The &= evaluates its right side even after a failure, where && would skip the
            // remaining files. A widget wins over immagine when both are set.
            riuscito &= scriviFile(dir.filePath(voce.nome + ".png"),
                                   png(scatto.widget ? scatto.widget->grab() : scatto.immagine));
        }
        if (!scatto.descrizione.empty()) {
            riuscito &= scriviFile(dir.filePath(voce.nome + ".txt"),
                                   QByteArray::fromStdString(scatto.descrizione));
        }
    }
    return riuscito;
}

}  // namespace velarco
