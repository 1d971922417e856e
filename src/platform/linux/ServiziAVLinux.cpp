/*
 * Lists the display connectors as AV services and opens DDC channels on their I2C buses. Both
 * elenca and apri start from the connector list; apri also records a channel by connector name,
 * and a later elenca disconnects it if that connector has gone or been unplugged. The channel
 * table and the access problems, kept by bus, are shared between calls and touched only under the
 * mutex, which is taken after the connectors or the device have been read.
 */
#include "platform/linux/ServiziAVLinux.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace velarco {

namespace {

// DDC/CI's chip address on the display's I2C bus.
constexpr std::uint8_t chipDdc = 0x37;

std::string nodoI2c(int bus) {
    return "i2c-" + std::to_string(bus);
}

}  // namespace

std::string testoProblema(const ProblemaAccesso& problema) {
    std::string perche;
    switch (problema.errore) {
        case EACCES:
        case EPERM:
            perche = "permission denied";
            break;
        case ENOENT:
            perche = "no device node (is the i2c-dev module loaded?)";
            break;
        case EBUSY:
            // EBUSY has two outcomes: with forzato set the channel was opened all the same,
            // otherwise the bus could not be used.
            perche = problema.forzato ? "a driver holds the monitor's address: taken with "
                                        "I2C_SLAVE_FORCE"
                                      : "busy: a driver holds the monitor's address";
            break;
        default:
            perche = std::error_code(problema.errore, std::generic_category()).message();
    }
    return problema.dispositivo + ": " + perche;
}

ServiziAVLinux::ServiziAVLinux(std::filesystem::path radice, ChiamateI2C& chiamate,
                               std::shared_ptr<ConnettoriDrm> connettori)
    : radice_(std::move(radice)),
      chiamate_(chiamate),
      connettori_(connettori ? std::move(connettori) : std::make_shared<ConnettoriDrm>(radice_)) {}

VoceServizioAV ServiziAVLinux::voce(const ConnettoreDrm& connettore) {
    VoceServizioAV voce;
    voce.id = connettore.nome;
    // The built-in test comes first, so an integrated panel is "Embedded" even when nothing is
    // connected.
    voce.posizione = connettore.integrato() ? "Embedded"
                     : connettore.collegato ? "External"
                                            : "Disconnected";
    if (connettore.collegato && connettore.datiEdid) {
        voce.display = connettore.datiEdid->identita;
        voce.nome = connettore.datiEdid->nome.value_or("");
    }
    if (connettore.busI2c) voce.bus = "/dev/" + nodoI2c(*connettore.busI2c);
    return voce;
}

std::vector<VoceServizioAV> ServiziAVLinux::elenca() {
    const ConnettoriDrm::Lettura lettura = connettori_->elenco();
    const std::vector<ConnettoreDrm>& connettori = *lettura;
    std::vector<VoceServizioAV> voci;
    voci.reserve(connettori.size());
    for (const ConnettoreDrm& c : connettori) voci.push_back(voce(c));

    std::lock_guard tenuto(mutex_);
    // The table holds weak references, so it does not keep a channel open. An entry stays only
    // while its channel is in use and its connector is present and connected; a channel still in
    // use is told before its entry goes.
    for (auto i = canali_.begin(); i != canali_.end();) {
        const std::shared_ptr<CanaleI2CLinux> canale = i->second.lock();
        const auto presente = std::find_if(connettori.begin(), connettori.end(),
                                           [&](const auto& c) { return c.nome == i->first; });
        if (canale && presente != connettori.end() && presente->collegato) {
            ++i;
            continue;
        }
        if (canale) canale->scollega();
        i = canali_.erase(i);
    }
    return voci;
}

std::shared_ptr<CanaleI2C> ServiziAVLinux::apri(const VoceServizioAV& voce) {
    // Only the entry's id is used; the connection and bus come from the connector list, as the
    // caller's entry may be out of date.
    const ConnettoriDrm::Lettura lettura = connettori_->elenco();
    const auto connettore = std::find_if(lettura->begin(), lettura->end(),
                                         [&](const ConnettoreDrm& c) { return c.nome == voce.id; });
    if (connettore == lettura->end() || !connettore->collegato || !connettore->busI2c)
        return nullptr;
    const int bus = *connettore->busI2c;
    const std::filesystem::path nodo = radice_ / "dev" / nodoI2c(bus);

    const int fd = ripetiSeInterrotta([&] { return chiamate_.apri(nodo.c_str()); });
    // errno is saved at once, here and after addressing, because the calls that follow may change
    // it.
    int errore = fd < 0 ? errno : 0;
    bool forzato = false;
    if (fd >= 0 && ripetiSeInterrotta([&] { return chiamate_.indirizza(fd, chipDdc); }) != 0) {
        errore = errno;
        // A kernel driver (ddcci) claimed the address; DDC/CI still works beside it.
        forzato = errore == EBUSY &&
                  ripetiSeInterrotta([&] { return chiamate_.forza(fd, chipDdc); }) == 0;
        if (!forzato) chiamate_.chiudi(fd);
    }
    std::lock_guard tenuto(mutex_);
    const std::string dispositivo = "/dev/" + nodoI2c(bus);
    if (errore != 0) problemi_[bus] = ProblemaAccesso{dispositivo, errore, forzato};
    if (errore != 0 && !forzato) return nullptr;
    // An ordinary open clears what an earlier attempt recorded for this bus; a forced one leaves
    // its note in place.
    if (!forzato) problemi_.erase(bus);
    std::erase_if(canali_, [](const auto& voce) { return voce.second.expired(); });
    // The callback copies the root and the connector's name, so it does not depend on this object.
    // It reads the connector directly rather than through the shared list, whose readings may be
    // kept for a while.
    auto canale = std::make_shared<CanaleI2CLinux>(
        chiamate_, fd, chipDdc, [radice = radice_, nome = connettore->nome] {
            const std::optional<ConnettoreDrm> adesso = ConnettoreDrm::leggi(radice, nome);
            return adesso && adesso->collegato;
        });
    canali_.emplace(connettore->nome, canale);
    return canale;
}

// Returns copies made under the lock, so the caller can use them while other threads open buses.
// Buses opened by force are included.
std::vector<ProblemaAccesso> ServiziAVLinux::problemiAccesso() {
    std::lock_guard tenuto(mutex_);
    std::vector<ProblemaAccesso> problemi;
    for (const auto& [bus, problema] : problemi_) problemi.push_back(problema);
    return problemi;
}

}  // namespace velarco
