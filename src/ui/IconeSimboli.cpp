/*
 * Turns symbol names into tinted pixmaps and icons. immagine and icona look the name up in one
 * table and prefer the theme's icon when the current theme has it; otherwise disegna recolours an
 * SVG from the resources and renders it. The pixmaps immagine draws are shared through Qt's
 * application-wide pixmap cache. iconaApplicazione goes straight to disegna, past both the table
 * and the cache.
 */
#include "ui/IconeSimboli.h"

#include <QFile>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <array>
#include <utility>

namespace velarco::IconeSimboli {

namespace {

// Every symbol the menu and the panel name, with the icon theme's name of the same meaning.
// Each has a drawing of ours in the resources under its own name; an empty theme name
// always uses ours.
constexpr std::array<std::pair<std::string_view, const char*>, 45> simboli{{
    {"arrow.counterclockwise", "edit-undo"},
    {"arrow.down.circle", "software-update-available"},
    {"arrow.down.circle.fill", "software-update-available"},
    {"arrow.up.forward.app", "go-jump"},
    {"book", "help-contents"},
    {"cable.connector", "network-wired"},
    {"chart.line.uptrend.xyaxis", "office-chart-line"},
    {"checkmark.seal", "emblem-default"},
    {"checkmark.seal.fill", "emblem-default"},
    {"chevron.left", "go-previous"},
    {"chevron.right", "go-next"},
    {"circle", "radio-unchecked"},
    // A dot whose colour means something: ours whatever the theme.
    {"circle.fill", ""},
    {"display", "video-display"},
    {"display.2", "video-display"},
    {"drop", "preferences-color"},
    {"equal.circle", ""},
    {"exclamationmark.triangle", "dialog-warning"},
    {"exclamationmark.triangle.fill", "dialog-warning"},
    {"gearshape", "preferences-system"},
    {"globe", "preferences-desktop-locale"},
    {"house", "go-home"},
    {"info.circle", "help-about"},
    {"keyboard", "input-keyboard"},
    {"largecircle.fill.circle", "radio-checked"},
    {"list.bullet.clipboard", "document-properties"},
    {"list.bullet.rectangle", "view-list-text"},
    {"lock.shield", "security-high"},
    {"minus.circle", "list-remove"},
    {"paintpalette", "preferences-desktop-theme"},
    {"plus", "list-add"},
    {"rectangle.3.group", "view-grid"},
    {"rectangle.on.rectangle", "edit-copy"},
    {"rectangle.split.2x1", "view-split-left-right"},
    {"rotate.right", "object-rotate-right"},
    {"safari", "web-browser"},
    {"slider.horizontal.3", "preferences-other"},
    {"sparkles", "emblem-favorite"},
    {"speaker.wave.2", "audio-volume-high"},
    {"square.stack.3d.up", "view-list-details"},
    {"star", "starred"},
    {"sun.max", "weather-clear"},
    {"sun.max.trianglebadge.exclamationmark", "weather-severe-alert"},
    {"thermometer.medium", "sensors-temperature-symbolic"},
    {"xmark.circle.fill", "edit-clear"},
}};

// Two different misses: nullptr means the name is not in the table, an empty string means it is
// there without a theme icon. haDisegno needs that difference; nomeTema turns both into an empty
// string.
const char* cerca(std::string_view simbolo) {
    for (const auto& [nome, tema] : simboli) {
        if (nome == simbolo) return tema;
    }
    return nullptr;
}

// Gives a null pixmap when the resource cannot be opened or is not valid SVG, so callers can test
// isNull.
QPixmap disegna(const QString& risorsa, const QColor& colore, int lato, qreal scala) {
    QFile file(risorsa);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Our drawings stroke in "currentColor", which the renderer leaves black.
    QByteArray svg = file.readAll();
    // HexRgb leaves the alpha out, and the painter's opacity below puts it back: half-transparent
    // red becomes "#ff0000" here and an opacity of about 0.5 there.
    svg.replace("currentColor", colore.name(QColor::HexRgb).toLatin1());
    QSvgRenderer disegno(svg);
    if (!disegno.isValid()) return {};
    // The pixmap is sized in device pixels, 16 at scale 2 being 32, while the render rectangle
    // below stays in device-independent ones because the ratio is set before painting.
    QPixmap immagine(QSize(lato, lato) * scala);
    immagine.setDevicePixelRatio(scala);
    immagine.fill(Qt::transparent);
    QPainter pittore(&immagine);
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.setOpacity(colore.alphaF());
    disegno.render(&pittore, QRectF(0, 0, lato, lato));
    return immagine;
}

}  // namespace

QString nomeTema(std::string_view simbolo) {
    const char* tema = cerca(simbolo);
    return tema != nullptr ? QString::fromLatin1(tema) : QString();
}

// The table is asked first, so a name outside it counts as unknown even if a resource file
// happened to match.
bool haDisegno(std::string_view simbolo) {
    return cerca(simbolo) != nullptr &&
           QFile::exists(":/simboli/" + QString::fromUtf8(simbolo.data(), simbolo.size()) + ".svg");
}

QPixmap immagine(std::string_view simbolo, const QColor& colore, int lato, qreal scala) {
    const QString tema = nomeTema(simbolo);
    // A theme icon keeps the theme's own look: colore plays no part on this path, and the result
    // is not put in the cache here.
    if (!tema.isEmpty() && QIcon::hasThemeIcon(tema)) {
        return QIcon::fromTheme(tema).pixmap(QSize(lato, lato), scala);
    }
    if (!haDisegno(simbolo)) return {};
    // Drawn again at every refresh and paint otherwise.
    const QString nome = QString::fromUtf8(simbolo.data(), simbolo.size());
    // The key holds everything the drawing depends on, the colour with its alpha in hexadecimal.
    // Opaque black "circle" at 16 pixels and scale 2 gives "velarco-simbolo:circle:ff000000:16:2".
    // A new parameter that changes the drawing has to join the key, or stale pixmaps would be
    // returned.
    const QString chiave = QStringLiteral("velarco-simbolo:%1:%2:%3:%4")
                               .arg(nome)
                               .arg(colore.rgba(), 0, 16)
                               .arg(lato)
                               .arg(scala);
    QPixmap disegno;
    if (QPixmapCache::find(chiave, &disegno)) return disegno;
    disegno = disegna(":/simboli/" + nome + ".svg", colore, lato, scala);
    QPixmapCache::insert(chiave, disegno);
    return disegno;
}

// A theme icon is returned whole, so Qt can pick among its sizes. Otherwise the icon gets 16-pixel
// drawings for scales 1 and 2.
QIcon icona(std::string_view simbolo, const QColor& colore) {
    const QString tema = nomeTema(simbolo);
    if (!tema.isEmpty() && QIcon::hasThemeIcon(tema)) return QIcon::fromTheme(tema);
    QIcon risultato;
    for (const qreal scala : {1.0, 2.0}) {
        const QPixmap disegno = immagine(simbolo, colore, 16, scala);
        // An unknown name adds nothing, which leaves the returned icon null.
        if (!disegno.isNull()) risultato.addPixmap(disegno);
    }
    return risultato;
}

QPixmap iconaApplicazione(int lato, qreal scala) {
    // Black takes effect only where the artwork says "currentColor"; other colours in it stay as
    // drawn.
    return disegna(":/velarco.svg", Qt::black, lato, scala);
}

}  // namespace velarco::IconeSimboli
