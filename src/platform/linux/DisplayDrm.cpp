/*
 * Presents the connected DRM connectors that have a parsed EDID as displays in a row, left to
 * right. Each query takes the current reading from connettori_ and then, under mutex_, rebuilds
 * the list only if the reading is a new one. Ids come from the connector's name, UUIDs from the
 * name and EDID together, so both survive a restart. Nothing can be configured here: configura()
 * gives null and motivoFissi() the reason.
 */
#include "platform/linux/DisplayDrm.h"

#include <algorithm>

#include "base/Fnv.h"
#include "base/Uuid.h"

namespace velarco {

// Two FNV-1a hashes of the connector's name and the EDID, the second with a leading byte
// so that it runs on another chain.
std::string DisplayDrm::uuidDi(const std::string& nomeConnettore,
                               std::span<const std::uint8_t> edid) {
    std::string nome(1, '\xFF');
    nome += nomeConnettore;
    // The zero byte marks where the name ends, so that name and EDID bytes cannot run together
    // into the same input.
    nome += '\0';
    nome.append(edid.begin(), edid.end());
    const std::uint64_t a = fnv1a64(std::string_view(nome).substr(1));
    const std::uint64_t b = fnv1a64(nome);
    Uuid::Byte byte{};
    for (std::size_t i = 0; i < 8; ++i) {
        // Highest byte first: i = 0 shifts by 56, i = 7 by 0, so the UUID does not depend on the
        // machine's byte order.
        byte[i] = static_cast<std::uint8_t>(a >> (56 - 8 * i));
        byte[8 + i] = static_cast<std::uint8_t>(b >> (56 - 8 * i));
    }
    return Uuid::v8(byte).testo();
}

DisplayDrm::DisplayDrm(std::shared_ptr<ConnettoriDrm> connettori, MotivoDisplayFissi motivo)
    : connettori_(std::move(connettori)), motivo_(motivo) {}

DisplayDrm::DisplayDrm(std::filesystem::path radice, MotivoDisplayFissi motivo)
    : DisplayDrm(std::make_shared<ConnettoriDrm>(std::move(radice)), motivo) {}

// Call with mutex_ held, and use the reference only while holding it. Readings are compared by
// pointer; keeping the old one in lettura_ stops its address from being reused by a new reading,
// which would then pass for unchanged.
const std::vector<InfoDisplay>& DisplayDrm::infosDi(ConnettoriDrm::Lettura lettura) {
    if (lettura != lettura_) {
        infos_ = disponi(*lettura);
        lettura_ = std::move(lettura);
    }
    return infos_;
}

IdDisplay DisplayDrm::idDi(const std::string& nomeConnettore) {
    const std::uint64_t hash = fnv1a64(nomeConnettore);
    // Folds the hash's upper half onto the lower before narrowing. A result of 0 becomes 1, so no
    // display has the id 0.
    const auto id = static_cast<IdDisplay>(hash ^ (hash >> 32));
    return id == 0 ? 1 : id;
}

std::vector<InfoDisplay> DisplayDrm::disponi(const std::vector<ConnettoreDrm>& connettori) {
    std::vector<InfoDisplay> infos;
    double x = 0;
    for (const ConnettoreDrm& c : connettori) {
        if (!c.collegato || !c.datiEdid) continue;
        InfoDisplay info;
        info.id = idDi(c.nome);
        info.produttore = c.datiEdid->identita.produttore;
        info.modello = c.datiEdid->identita.prodotto;
        info.seriale = c.datiEdid->identita.seriale;
        info.integrato = c.integrato();
        const Dimensione modo = c.modoPreferito.value_or(Dimensione{});
        info.limiti = {x, 0, modo.larghezza, modo.altezza};
        // Screens of 2560 and 1920 pixels start at x 0 and 2560. A sleeping or disabled one still
        // takes up its width.
        x += modo.larghezza;
        info.uuid = uuidDi(c.nome, c.edid);
        info.dorme = c.dorme;
        info.attivo = c.abilitato && !c.dorme;
        // True for the first display kept, the same one principale() returns.
        info.principale = infos.empty();
        info.connettore = c.nomePorta();
        infos.push_back(std::move(info));
    }
    return infos;
}

std::vector<IdDisplay> DisplayDrm::online() {
    // Taken before mutex_, so that a slow read of sysfs does not happen under this lock.
    ConnettoriDrm::Lettura lettura = connettori_->elenco();
    std::lock_guard blocco(mutex_);
    std::vector<IdDisplay> ids;
    for (const InfoDisplay& info : infosDi(std::move(lettura))) ids.push_back(info.id);
    return ids;
}

std::vector<IdDisplay> DisplayDrm::attivi() {
    ConnettoriDrm::Lettura lettura = connettori_->elenco();
    std::lock_guard blocco(mutex_);
    std::vector<IdDisplay> ids;
    for (const InfoDisplay& info : infosDi(std::move(lettura))) {
        if (info.attivo) ids.push_back(info.id);
    }
    return ids;
}

std::optional<InfoDisplay> DisplayDrm::info(IdDisplay display) {
    ConnettoriDrm::Lettura lettura = connettori_->elenco();
    std::lock_guard blocco(mutex_);
    const std::vector<InfoDisplay>& infos = infosDi(std::move(lettura));
    const auto trovata = std::find_if(infos.begin(), infos.end(),
                                      [&](const InfoDisplay& i) { return i.id == display; });
    if (trovata == infos.end()) return std::nullopt;
    // Returned as a copy, because infos_ may be rebuilt once the lock is released.
    return *trovata;
}

std::optional<IdDisplay> DisplayDrm::principale() {
    // online() locks mutex_ itself, so it must not be held here.
    const std::vector<IdDisplay> ids = online();
    if (ids.empty()) return std::nullopt;
    return ids.front();
}

std::unique_ptr<ConfigurazioneDisplay> DisplayDrm::configura() {
    return nullptr;
}

std::optional<MotivoDisplayFissi> DisplayDrm::motivoFissi() {
    return motivo_;
}

}  // namespace velarco
