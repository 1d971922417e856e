/*
 * Answers the i2c-dev calls from tables in memory. A description is parsed into buses, their EDIDs
 * can be filled in from sysfs, and the object then takes them over. apri() enters a descriptor;
 * each later transfer or addressing call takes the mutex, passes ammetti(), where the vanished and
 * interrupted faults strike, and transfers go on to scriviA() or leggiDa(), which choose between
 * EDID and monitor by chip address. The chosen chip belongs to the descriptor, while the EDID
 * position and the transfer count belong to the bus and are shared by its descriptors.
 */
#include "BusI2cFinto.h"

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/sim/ModelloMonitor.h"

namespace velarco {

namespace {

// The whole text must be a non-negative decimal number: "12x" stops short of the end, "-1" parses
// but is refused, and a value too big for int comes back as an error.
std::optional<int> intero(std::string_view testo) {
    int valore = 0;
    const auto [fine, errore] = std::from_chars(testo.data(), testo.data() + testo.size(), valore);
    if (testo.empty() || errore != std::errc() || fine != testo.data() + testo.size() ||
        valore < 0) {
        return std::nullopt;
    }
    return valore;
}

// Keeps empty pieces, so "!EACCES" gives "" and "EACCES". There is at least one piece even for an
// empty text, which is why callers may use front(). The pieces are views into `testo` and live no
// longer than it does.
std::vector<std::string_view> parti(std::string_view testo, char separatore) {
    std::vector<std::string_view> trovate;
    for (std::size_t da = 0;;) {
        const std::size_t fine = testo.find(separatore, da);
        trovate.push_back(testo.substr(da, fine - da));
        if (fine == std::string_view::npos) return trovate;
        da = fine + 1;
    }
}

// Sets one fault on the bus; false for a name it does not know, which makes configura() refuse the
// whole description.
bool guasto(std::string_view nome, BusI2cFinto::Bus& bus) {
    if (nome == "EACCES") {
        bus.erroreApertura = EACCES;
    } else if (nome == "EBUSY") {
        bus.erroreIndirizzo = EBUSY;
    } else if (nome == "corta") {
        bus.letturaCorta = true;
    } else if (nome == "eintr") {
        bus.interruzioni = true;
    } else if (nome.starts_with("sparisce")) {
        // Skips the 8 letters of "sparisce": "sparisce4" gives 4, and without a number the fault
        // is refused.
        bus.sparisceDopo = intero(nome.substr(8));
        return bus.sparisceDopo.has_value();
    } else {
        return false;
    }
    return true;
}

// Lets a caller set errno and return the failure in one statement.
int fallisce(int errore) {
    errno = errore;
    return -1;
}

// The E-DDC addresses of a display's EEPROM and of its segment pointer.
constexpr std::uint8_t chipEdid = 0x50;
constexpr std::uint8_t chipSegmento = 0x30;
// Two EDID blocks of 128 bytes, so segment 1 begins at byte 256, the third block.
constexpr std::size_t bytePerSegmento = 256;

}  // namespace

// An empty description is valid and gives no buses, while one bad entry refuses them all.
// "5=VG27AQ!eintr!corta" splits at '=' into bus 5 and the pieces "VG27AQ", "eintr" and "corta":
// the first is the model, the others are faults.
std::optional<std::map<int, BusI2cFinto::Bus>> BusI2cFinto::configura(std::string_view testo,
                                                                      Orologio& orologio) {
    std::map<int, Bus> tutti;
    if (testo.empty()) return tutti;
    for (std::string_view voce : parti(testo, ',')) {
        const std::size_t uguale = voce.find('=');
        if (uguale == std::string_view::npos) return std::nullopt;
        const std::optional<int> numero = intero(voce.substr(0, uguale));
        // A repeated bus is refused here because emplace() below would silently keep the first.
        if (!numero || tutti.contains(*numero)) return std::nullopt;
        const std::vector<std::string_view> pezzi = parti(voce.substr(uguale + 1), '!');
        Bus bus;
        if (!pezzi.front().empty()) {
            std::optional<ModelloMonitor> modello = ModelloMonitor::profilo(pezzi.front());
            if (!modello) return std::nullopt;
            // The cable is in the input the monitor shows at power-up, with a computer on.
            const auto ingresso = modello->vcp.find(0x60);
            bus.ingresso = ingresso != modello->vcp.end()
                               ? static_cast<std::uint8_t>(ingresso->second.corrente)
                               : modello->ingressi.front();
            // Moves the model away, so the input has to be worked out before this.
            bus.monitor = std::make_shared<MonitorSimulato>(orologio, std::move(*modello));
            bus.monitor->impostaComputer(bus.ingresso, true);
        }
        for (std::size_t i = 1; i < pezzi.size(); ++i) {
            if (!guasto(pezzi[i], bus)) return std::nullopt;
        }
        tutti.emplace(*numero, std::move(bus));
    }
    return tutti;
}

// A missing sysfs folder leaves the iterator at its end through the error code, and the buses keep
// the EDID they had.
void BusI2cFinto::leggiEdid(std::map<int, Bus>& bus, const std::filesystem::path& radice) {
    namespace fs = std::filesystem;
    std::error_code errore;
    for (const fs::directory_entry& voce :
         fs::directory_iterator(radice / "sys/class/drm", errore)) {
        for (auto& [numero, uno] : bus) {
            const std::string nodo = "i2c-" + std::to_string(numero);
            std::error_code assente;
            // A connector shows its bus either as a "ddc" link ending in i2c-N or as a folder
            // i2c-N of its own. Whole names are compared, so bus 1 does not take the connector of
            // bus 12. A failed read_symlink() gives an empty path, which matches nothing.
            const bool suo = fs::read_symlink(voce.path() / "ddc", assente).filename() == nodo ||
                             fs::is_directory(voce.path() / nodo, assente);
            if (!suo) continue;
            std::ifstream file(voce.path() / "edid", std::ios::binary);
            uno.edid.assign(std::istreambuf_iterator<char>(file), {});
        }
    }
}

BusI2cFinto::BusI2cFinto(std::map<int, Bus> bus) : bus_(std::move(bus)) {}

// The order matters: an unknown descriptor first, then a vanished adapter, then the interruption,
// and only an admitted call is counted. With sparisceDopo at 4, four transfers get through and the
// fifth call fails with ENODEV. A transfer counts even if the chip then refuses it; addressing
// does not count, but fails too once the adapter is gone.
int BusI2cFinto::ammetti(int fd, Aperto*& aperto, Bus*& bus, bool trasferimento) {
    const auto trovato = aperti_.find(fd);
    if (trovato == aperti_.end()) return fallisce(EBADF);
    aperto = &trovato->second;
    bus = &bus_[aperto->bus];
    int& fatti = trasferimenti_[aperto->bus];
    if (bus->sparisceDopo && fatti >= *bus->sparisceDopo) return fallisce(ENODEV);
    // The flag alternates for each descriptor: a call fails with EINTR, its retry passes and
    // clears the flag, and the next call is interrupted again.
    if (bus->interruzioni && !aperto->interrotto) {
        aperto->interrotto = true;
        return fallisce(EINTR);
    }
    aperto->interrotto = false;
    if (trasferimento) ++fatti;
    return 0;
}

int BusI2cFinto::apri(int fd, int numero) {
    std::lock_guard tenuto(mutex_);
    const Bus& bus = bus_[numero];
    // A vanished adapter has no node left to open, hence ENOENT here and ENODEV on descriptors
    // already open.
    if (bus.sparisceDopo && trasferimenti_[numero] >= *bus.sparisceDopo) return fallisce(ENOENT);
    if (bus.erroreApertura != 0) return fallisce(bus.erroreApertura);
    // Replaces whatever was held under a reused descriptor number, so no chip is selected until
    // indirizza() or forza().
    aperti_[fd] = Aperto{numero};
    return 0;
}

int BusI2cFinto::indirizzaConLock(int fd, unsigned long chip, bool forzando) {
    std::lock_guard tenuto(mutex_);
    Aperto* aperto = nullptr;
    Bus* bus = nullptr;
    if (ammetti(fd, aperto, bus, false) != 0) return -1;
    if (chip > 0x7F) return fallisce(EINVAL);
    // Forcing gets past EBUSY alone; another addressing error still fails, and the chip chosen
    // before stays.
    if (bus->erroreIndirizzo != 0 && !(forzando && bus->erroreIndirizzo == EBUSY)) {
        return fallisce(bus->erroreIndirizzo);
    }
    aperto->chip = static_cast<std::uint8_t>(chip);
    return 0;
}

int BusI2cFinto::indirizza(int fd, unsigned long chip) {
    return indirizzaConLock(fd, chip, false);
}

int BusI2cFinto::forza(int fd, unsigned long chip) {
    return indirizzaConLock(fd, chip, true);
}

ssize_t BusI2cFinto::scriviA(int numero, Bus& bus, std::uint8_t chip,
                             std::span<const std::uint8_t> byte) {
    if (byte.empty()) return 0;
    PosizioneEdid& edid = edid_[numero];
    // No acknowledge: the kernel's adapters report it as ENXIO.
    if (chip == chipEdid || chip == chipSegmento) {
        if (bus.edid.empty() || byte.size() != 1) return fallisce(ENXIO);
        if (chip == chipSegmento) {
            edid.segmento = byte[0];
        } else {
            // The segment takes effect only when the offset is written, so it has to be sent
            // first: segment 1 and offset 0x80 give byte 384.
            edid.offset = edid.segmento * bytePerSegmento + byte[0];
        }
        return 1;
    }
    if (!bus.monitor || !bus.monitor->scrivi(bus.ingresso, chip, byte[0], byte.subspan(1))) {
        return fallisce(ENXIO);
    }
    return static_cast<ssize_t>(byte.size());
}

ssize_t BusI2cFinto::leggiDa(int numero, Bus& bus, std::uint8_t chip,
                             std::span<std::uint8_t> byte) {
    if (byte.empty()) return 0;
    if (chip == chipEdid) {
        PosizioneEdid& edid = edid_[numero];
        if (edid.offset >= bus.edid.size()) return fallisce(ENXIO);
        // The EEPROM wraps around within its segment.
        const std::size_t inizio = edid.offset - edid.offset % bytePerSegmento;
        for (std::uint8_t& b : byte) {
            // Past the end of the EDID the bytes read as 0xFF: with 128 bytes stored, a read of
            // 256 from the start gets 128 real ones and 128 of 0xFF.
            b = edid.offset < bus.edid.size() ? bus.edid[edid.offset] : 0xFF;
            // From byte 511 the next is 256, not 512: (511 + 1 - 256) % 256 is 0, added to the
            // segment's start.
            edid.offset = inizio + (edid.offset + 1 - inizio) % bytePerSegmento;
        }
        edid.segmento = 0;  // the pointer holds for one transfer only
        return static_cast<ssize_t>(byte.size());
    }
    // A plain read carries no data address, so DDC/CI's 0x51 is given for it.
    if (!bus.monitor || !bus.monitor->leggi(bus.ingresso, chip, 0x51, byte)) {
        return fallisce(ENXIO);
    }
    // The buffer is filled in full and only the count is one less, 10 for 11 asked. EDID reads
    // returned above and are not shortened.
    return static_cast<ssize_t>(bus.letturaCorta ? byte.size() - 1 : byte.size());
}

ssize_t BusI2cFinto::scrivi(int fd, const void* dati, std::size_t quanti) {
    std::lock_guard tenuto(mutex_);
    Aperto* aperto = nullptr;
    Bus* bus = nullptr;
    if (ammetti(fd, aperto, bus, true) != 0) return -1;
    // An empty write may go without a chip. The 0 that then stands in for the address reaches
    // nothing, because scriviA() returns first on empty data.
    if (quanti > 0 && !aperto->chip) return fallisce(ENXIO);
    return scriviA(aperto->bus, *bus, aperto->chip.value_or(0),
                   {static_cast<const std::uint8_t*>(dati), quanti});
}

ssize_t BusI2cFinto::leggi(int fd, void* dati, std::size_t quanti) {
    std::lock_guard tenuto(mutex_);
    Aperto* aperto = nullptr;
    Bus* bus = nullptr;
    if (ammetti(fd, aperto, bus, true) != 0) return -1;
    if (quanti > 0 && !aperto->chip) return fallisce(ENXIO);
    return leggiDa(aperto->bus, *bus, aperto->chip.value_or(0),
                   {static_cast<std::uint8_t*>(dati), quanti});
}

// However many messages it holds, the call passes ammetti() once and counts as one transfer.
int BusI2cFinto::trasferisci(int fd, const i2c_rdwr_ioctl_data& dati) {
    std::lock_guard tenuto(mutex_);
    Aperto* aperto = nullptr;
    Bus* bus = nullptr;
    if (ammetti(fd, aperto, bus, true) != 0) return -1;
    if (dati.msgs == nullptr || dati.nmsgs == 0 || dati.nmsgs > I2C_RDWR_IOCTL_MAX_MSGS) {
        return fallisce(EINVAL);
    }
    const std::span<const i2c_msg> messaggi(dati.msgs, dati.nmsgs);
    // All messages are checked before the first one moves, so an EINVAL leaves the EDID position
    // and the monitor untouched.
    for (const i2c_msg& m : messaggi) {
        if (m.addr > 0x7F || (m.len > 0 && m.buf == nullptr)) return fallisce(EINVAL);
    }
    for (const i2c_msg& m : messaggi) {
        const auto chip = static_cast<std::uint8_t>(m.addr);
        const ssize_t mossi = (m.flags & I2C_M_RD) != 0
                                  ? leggiDa(aperto->bus, *bus, chip, {m.buf, m.len})
                                  : scriviA(aperto->bus, *bus, chip, {m.buf, m.len});
        if (mossi < 0) return -1;
        // A combined transfer cannot report a partial message, so a shortened monitor read becomes
        // EIO.
        if (mossi != m.len) return fallisce(EIO);
    }
    // Covers a transfer that set the segment without reading the EDID after it; the next one
    // starts from segment 0.
    edid_[aperto->bus].segmento = 0;
    return static_cast<int>(dati.nmsgs);
}

void BusI2cFinto::chiudi(int fd) {
    std::lock_guard tenuto(mutex_);
    // The bus keeps its transfer count, so closing and reopening does not bring a vanished adapter
    // back.
    aperti_.erase(fd);
}

std::shared_ptr<MonitorSimulato> BusI2cFinto::stacca(int numero) {
    std::lock_guard tenuto(mutex_);
    // Open descriptors stay valid; from now on their transfers to the monitor fail with ENXIO.
    return std::exchange(bus_[numero].monitor, nullptr);
}

void BusI2cFinto::attacca(int numero, std::shared_ptr<MonitorSimulato> monitor) {
    std::lock_guard tenuto(mutex_);
    bus_[numero].monitor = std::move(monitor);
}

std::shared_ptr<MonitorSimulato> BusI2cFinto::monitor(int numero) const {
    std::lock_guard tenuto(mutex_);
    // Looks the bus up with find(), as operator[] would add an entry and cannot be used in a const
    // method.
    const auto bus = bus_.find(numero);
    return bus == bus_.end() ? nullptr : bus->second.monitor;
}

bool BusI2cFinto::gestisce(int fd) const {
    std::lock_guard tenuto(mutex_);
    return aperti_.contains(fd);
}

std::size_t BusI2cFinto::aperti() const {
    std::lock_guard tenuto(mutex_);
    return aperti_.size();
}

// Compares the paths as text only, without asking the file system, so the node need not exist. An
// empty `radice` stands for "/".
std::optional<int> BusI2cFinto::busDi(std::string_view percorso, std::string_view radice) {
    namespace fs = std::filesystem;
    const fs::path nodo = fs::path(percorso).lexically_normal();
    const fs::path cartella = (fs::path(radice.empty() ? "/" : radice) / "dev").lexically_normal();
    const std::string nome = nodo.filename().string();
    if (nodo.parent_path() != cartella || !nome.starts_with("i2c-")) return std::nullopt;
    return intero(std::string_view(nome).substr(4));
}

}  // namespace velarco
