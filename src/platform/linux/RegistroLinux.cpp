/*
 * Answers the registry's questions from the DRM connector list: framebuffer keeps the connected
 * connectors, trasportiDisplayPort the DP ones whether connected or not. For the latter, corsie
 * asks the link's AUX device for its lane count and tunnel climbs the sysfs device tree. Failures
 * in these two become "no lane count" and "not tunnelled", so one unreadable link does not spoil
 * the list.
 */
#include "platform/linux/RegistroLinux.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "platform/linux/ChiamateI2C.h"

namespace velarco {

namespace fs = std::filesystem;

namespace {

// DPCD LANE_COUNT_SET: the lane count in bits 0-4, enhanced framing in bit 7.
constexpr off_t registroCorsie = 0x101;

}  // namespace

// The fallback reads radice_, not the parameter, which has been moved from by then; this relies on
// radice_ being declared before connettori_.
RegistroLinux::RegistroLinux(fs::path radice, std::shared_ptr<ConnettoriDrm> connettori)
    : radice_(std::move(radice)),
      connettori_(connettori ? std::move(connettori) : std::make_shared<ConnettoriDrm>(radice_)) {}

std::optional<AttributiProdotto> RegistroLinux::attributi(const ConnettoreDrm& connettore) {
    if (!connettore.collegato) return std::nullopt;
    AttributiProdotto voce;
    if (const auto& edid = connettore.datiEdid) {
        voce.produttore = edid->identita.produttore;
        voce.prodotto = edid->identita.prodotto;
        voce.nome = edid->nome;
    }
    return voce;
}

std::optional<std::int64_t> RegistroLinux::corsieDa(std::uint8_t registro) {
    // The mask drops the framing bit: 0x84 gives 4 lanes, while 0x83 gives 3 and is refused.
    const int corsie = registro & 0x1F;
    if (corsie != 1 && corsie != 2 && corsie != 4) return std::nullopt;
    return corsie;
}

std::vector<AttributiProdotto> RegistroLinux::framebuffer() {
    std::vector<AttributiProdotto> voci;
    for (const ConnettoreDrm& c : *connettori_->elenco()) {
        if (auto voce = attributi(c)) voci.push_back(std::move(*voce));
    }
    return voci;
}

std::vector<TrasportoDisplayPort> RegistroLinux::trasportiDisplayPort() {
    std::vector<TrasportoDisplayPort> voci;
    for (const ConnettoreDrm& c : *connettori_->elenco()) {
        if (c.tipo != "DP") continue;
        TrasportoDisplayPort voce;
        voce.attivo = c.collegato && c.abilitato;
        voce.edid = c.edid;
        voce.porta = c.numero;
        // An inactive link is still listed, but its register is not read.
        if (voce.attivo) voce.corsie = corsie(c);
        voce.tunnel = tunnel(c);
        voci.push_back(std::move(voce));
    }
    return voci;
}

std::optional<std::int64_t> RegistroLinux::corsie(const ConnettoreDrm& connettore) const {
    if (!connettore.aux) return std::nullopt;
    const fs::path nodo = radice_ / "dev" / ("drm_dp_aux" + std::to_string(*connettore.aux));
    const int fd = ripetiSeInterrotta([&] { return ::open(nodo.c_str(), O_RDONLY | O_CLOEXEC); });
    if (fd < 0) return std::nullopt;
    std::uint8_t registro = 0;
    // On an AUX device the file offset is the DPCD address, so one byte read at that offset is the
    // register itself.
    const ssize_t letti =
        ripetiSeInterrotta([&] { return ::pread(fd, &registro, 1, registroCorsie); });
    ::close(fd);
    if (letti != 1) return std::nullopt;
    return corsieDa(registro);
}

bool RegistroLinux::tunnel(const ConnettoreDrm& connettore) const {
    std::error_code errore;
    const fs::path dispositivi = fs::weakly_canonical(radice_ / "sys/devices", errore);
    if (errore) return false;
    // The entries under the DRM class folder are links; resolving them gives the connector's real
    // place in the device tree, whose parents can then be walked.
    const fs::path percorso =
        fs::canonical(ConnettoreDrm::cartellaDrm(radice_) / connettore.nome, errore);
    if (errore) return false;
    // Compares whole path components. Being below the devices folder is also what ends the loop:
    // from elsewhere, parent_path would stay at "/" forever.
    const auto [fine, _] =
        std::mismatch(dispositivi.begin(), dispositivi.end(), percorso.begin(), percorso.end());
    if (fine != dispositivi.end()) return false;  // not a device of this machine's tree
    // Up the device tree as far as the devices folder, asking each device its bus.
    for (fs::path antenato = percorso; antenato != dispositivi; antenato = antenato.parent_path()) {
        // A folder without a subsystem link only sets the error code, and the climb goes on to its
        // parent.
        const fs::path bus = fs::read_symlink(antenato / "subsystem", errore);
        if (!errore && bus.filename() == "thunderbolt") return true;
    }
    return false;
}

}  // namespace velarco
