/*
 * Finds the DRM connector folders in sysfs and turns their texts into plain values. Names that do
 * not parse as a connector's are dropped first, and the rest are sorted by card, type and port. To
 * read a whole connector, its folder is held open by descriptor, the attributes are gathered into
 * a File, and da() converts that without touching the disk. Nothing is kept between calls.
 */
#include "platform/linux/ConnettoreDrm.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <system_error>
#include <tuple>

#include "platform/linux/FileSysfs.h"

namespace velarco {

namespace fs = std::filesystem;

namespace {

// An attribute's text is short; an EDID is at most 256 blocks.
constexpr std::size_t massimoTesto = 4096;
constexpr std::size_t massimoEdid = 256 * Edid::lunghezzaBlocco;

// `tipo` is a view into the name that was parsed, so a Nome must not outlive that string.
struct Nome {
    int scheda = 0;
    std::string_view tipo;
    int numero = 0;
};

// A non-negative decimal number, the whole of `testo`.
std::optional<int> numero(std::string_view testo) {
    int valore = 0;
    // from_chars would accept "-1" for an int, so signs are refused here. Overflow comes back as
    // an error, and trailing text leaves `fine` short of the end: both give none.
    if (testo.empty() || testo.front() == '+' || testo.front() == '-') return std::nullopt;
    const auto [fine, errore] = std::from_chars(testo.data(), testo.data() + testo.size(), valore);
    if (errore != std::errc() || fine != testo.data() + testo.size()) return std::nullopt;
    return valore;
}

// "card<C>-<type>-<n>"; the type may hold dashes itself ("HDMI-A").
std::optional<Nome> analizzaNome(std::string_view nome) {
    if (!nome.starts_with("card")) return std::nullopt;
    const std::size_t primo = nome.find('-');
    const std::size_t ultimo = nome.rfind('-');
    // In "card0-HDMI-A-1" the first dash is at 5 and the last at 12, so the type is the 6
    // characters from 6, "HDMI-A". A name with one dash ("card0-1") or an empty type ("card0--1")
    // fails here.
    if (primo == std::string_view::npos || ultimo <= primo + 1) return std::nullopt;
    const auto scheda = numero(nome.substr(4, primo - 4));
    const auto n = numero(nome.substr(ultimo + 1));
    if (!scheda || !n) return std::nullopt;
    return Nome{*scheda, nome.substr(primo + 1, ultimo - primo - 1), *n};
}

// N of a name "<prefisso>N".
std::optional<int> numeroDopo(std::string_view nome, std::string_view prefisso) {
    if (!nome.starts_with(prefisso)) return std::nullopt;
    return numero(nome.substr(prefisso.size()));
}

// The first name with a whole number after the prefix wins, in the order of the list. "i2c-dev" is
// passed over because "dev" is no number.
std::optional<int> primoFiglio(const std::vector<std::string>& figli, std::string_view prefisso) {
    for (const std::string& figlio : figli) {
        if (auto n = numeroDopo(figlio, prefisso)) return n;
    }
    return std::nullopt;
}

// "2560x1440", maybe followed by a flag ("1920x1080i").
std::optional<Dimensione> modo(std::string_view riga) {
    const std::size_t x = riga.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    std::string_view altezza = riga.substr(x + 1);
    // Cuts the height at its first non-digit: "1080i" gives "1080". With digits alone the search
    // returns npos, which min brings back to the full length.
    altezza = altezza.substr(0, std::min(altezza.find_first_not_of("0123456789"), altezza.size()));
    const auto l = numero(riga.substr(0, x));
    const auto a = numero(altezza);
    if (!l || !a || *l == 0 || *a == 0) return std::nullopt;
    return Dimensione{static_cast<double>(*l), static_cast<double>(*a)};
}

std::optional<std::string> attributo(int cartella, const char* nome) {
    return FileSysfs::leggiIn(cartella, nome, massimoTesto);
}

// A connector's folder, open for reading what it holds; closed when it goes.
class Cartella {
  public:
    // The descriptor ties every later read to this one folder, even if the name comes to mean
    // another meanwhile. O_DIRECTORY makes anything else fail to open; fd_ is then -1, which
    // aperta() reports and the destructor skips.
    explicit Cartella(const fs::path& percorso)
        : fd_(::open(percorso.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~Cartella() {
        if (fd_ >= 0) ::close(fd_);
    }
    Cartella(const Cartella&) = delete;
    Cartella& operator=(const Cartella&) = delete;

    bool aperta() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    // The target of the link `nome`; none when it is not a link.
    std::optional<std::string> collegamento(const char* nome) const {
        std::array<char, PATH_MAX> destinazione;
        const ssize_t n = ::readlinkat(fd_, nome, destinazione.data(), destinazione.size());
        // readlinkat adds no terminator and cuts a long target silently, so a result that fills
        // the buffer may be incomplete and counts as none.
        if (n <= 0 || static_cast<std::size_t>(n) >= destinazione.size()) return std::nullopt;
        return std::string(destinazione.data(), static_cast<std::size_t>(n));
    }

    // The names the folder holds, "." and ".." aside, sorted.
    std::vector<std::string> nomi() const {
        std::vector<std::string> trovati;
        // The listing takes a descriptor of its own: closing it must leave fd_ open.
        const int copia = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (copia < 0) return trovati;
        // Once fdopendir succeeds the stream owns `copia`, and closedir closes it; only when it
        // fails must the descriptor be closed by hand.
        DIR* elenco = ::fdopendir(copia);
        if (elenco == nullptr) {
            ::close(copia);
            return trovati;
        }
        while (const dirent* voce = ::readdir(elenco)) {
            const std::string_view nome = voce->d_name;
            if (nome != "." && nome != "..") trovati.emplace_back(nome);
        }
        ::closedir(elenco);
        // readdir gives no fixed order; sorting makes primoFiglio's choice repeatable.
        std::sort(trovati.begin(), trovati.end());
        return trovati;
    }

  private:
    int fd_;
};

// Both names must already have passed analizzaNome: the results are dereferenced unchecked.
// Numbers compare as numbers, so DP-2 comes before DP-10, and the full name settles ties such as
// "card0-DP-1" and "card0-DP-01".
bool precede(const std::string& a, const std::string& b) {
    const auto na = analizzaNome(a);
    const auto nb = analizzaNome(b);
    return std::tie(na->scheda, na->tipo, na->numero, a) <
           std::tie(nb->scheda, nb->tipo, nb->numero, b);
}

// Each file of the folder read once.
ConnettoreDrm::File leggiFile(const Cartella& cartella, std::string nome) {
    ConnettoreDrm::File file;
    file.nome = std::move(nome);
    file.status = attributo(cartella.fd(), "status");
    // An empty connector's other attributes say nothing (no EDID, no modes): not read.
    if (file.status && FileSysfs::primaRiga(*file.status) == "connected") {
        file.enabled = attributo(cartella.fd(), "enabled");
        file.dpms = attributo(cartella.fd(), "dpms");
        file.modes = attributo(cartella.fd(), "modes");
        file.edid = FileSysfs::leggiIn(cartella.fd(), "edid", massimoEdid);
    }
    // Read for an empty connector too, so that its bus and AUX channel can be known with no
    // monitor attached.
    file.ddc = cartella.collegamento("ddc");
    file.figli = cartella.nomi();
    return file;
}

}  // namespace

bool ConnettoreDrm::integrato() const {
    return tipo == "eDP" || tipo == "LVDS" || tipo == "DSI";
}

std::string ConnettoreDrm::nomePorta() const {
    return tipo + "-" + std::to_string(numero);
}

std::optional<ConnettoreDrm> ConnettoreDrm::da(const File& file) {
    const std::optional<Nome> nome = analizzaNome(file.nome);
    if (!nome) return std::nullopt;
    ConnettoreDrm c;
    c.nome = file.nome;
    c.scheda = nome->scheda;
    c.tipo = std::string(nome->tipo);
    c.numero = nome->numero;
    c.collegato = file.status && FileSysfs::primaRiga(*file.status) == "connected";
    c.abilitato = file.enabled && FileSysfs::primaRiga(*file.enabled) == "enabled";
    // A missing `dpms` counts as awake; that includes an empty connector, whose `dpms` leggiFile
    // does not read.
    c.dorme = file.dpms && FileSysfs::primaRiga(*file.dpms) != "On";
    if (file.edid) c.edid.assign(file.edid->begin(), file.edid->end());
    c.datiEdid = Edid::analizza(c.edid);
    // Only the last part of the link's target matters: "../../i2c-4" gives 4. A link that is
    // missing or ends in another name leaves the bus to the folder's own i2c-N entries.
    if (file.ddc) c.busI2c = numeroDopo(fs::path(*file.ddc).filename().string(), "i2c-");
    if (!c.busI2c) c.busI2c = primoFiglio(file.figli, "i2c-");
    c.aux = primoFiglio(file.figli, "drm_dp_aux");
    if (file.modes) c.modoPreferito = modo(FileSysfs::primaRiga(*file.modes));
    return c;
}

fs::path ConnettoreDrm::cartellaDrm(const fs::path& radice) {
    return radice / "sys/class/drm";
}

std::vector<std::string> ConnettoreDrm::nomi(const fs::path& radice) {
    std::vector<std::string> trovati;
    std::error_code errore;
    // The error_code forms keep a missing or failing folder from throwing: the loop ends and the
    // names found so far are returned. Entries such as "card0" or "version" are left out by the
    // name test.
    for (fs::directory_iterator voce(cartellaDrm(radice), errore), fine; !errore && voce != fine;
         voce.increment(errore)) {
        std::string nome = voce->path().filename().string();
        if (analizzaNome(nome)) trovati.push_back(std::move(nome));
    }
    std::sort(trovati.begin(), trovati.end(), precede);
    return trovati;
}

std::vector<ConnettoreDrm> ConnettoreDrm::elenca(const fs::path& radice) {
    std::vector<ConnettoreDrm> connettori;
    for (const std::string& nome : nomi(radice)) {
        // A folder that vanished after the listing gives none and is skipped.
        if (auto c = leggi(radice, nome)) connettori.push_back(std::move(*c));
    }
    return connettori;
}

std::vector<bool> ConnettoreDrm::sonnoDeiCollegati(const fs::path& radice) {
    std::vector<bool> dormono;
    for (const std::string& nome : nomi(radice)) {
        const Cartella cartella(cartellaDrm(radice) / nome);
        const std::optional<std::string> status = attributo(cartella.fd(), "status");
        if (!status || FileSysfs::primaRiga(*status) != "connected") continue;
        const std::optional<std::string> dpms = attributo(cartella.fd(), "dpms");
        // A connected connector without `dpms` still adds a false, so that positions keep matching
        // the connected connectors in the order of nomi().
        dormono.push_back(dpms && FileSysfs::primaRiga(*dpms) != "On");
    }
    return dormono;
}

// The name test alone would let a slash through, since "card0-x/../y-1" parses with type "x/../y";
// hence the separate search for one.
std::optional<ConnettoreDrm> ConnettoreDrm::leggi(const fs::path& radice, std::string_view nome) {
    // The name comes from a directory listing or a caller: never a path of its own.
    if (!analizzaNome(nome) || nome.find('/') != std::string_view::npos) return std::nullopt;
    const Cartella cartella(cartellaDrm(radice) / nome);
    if (!cartella.aperta()) return std::nullopt;
    return da(leggiFile(cartella, std::string(nome)));
}

}  // namespace velarco
