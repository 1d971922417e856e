/*
 * Keeps an in-memory index of the installed applications, read from their .desktop files, and
 * answers lookups by identifier, file, window class or executable. Lookups first call aggiorna
 * under mutex_, which rebuilds everything when a watched folder has changed: the icons first,
 * since leggi resolves icons through them, then voci_, then programmi_, which holds positions in
 * voci_. Results are copies with the name picked for the interface's language, so a later rebuild
 * does not touch them. The conditions given to primaTale see an entry before its name is filled
 * in.
 */
#include "platform/linux/VociDesktop.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>
#include <tuple>

#include "base/Lingua.h"
#include "platform/linux/ProcessiLinux.h"

namespace velarco {

namespace fs = std::filesystem;

namespace {

// A desktop entry is a few kilobytes; anything far larger is not one.
constexpr std::uintmax_t dimensioneMassima = 1 << 20;
constexpr std::string_view estensione = ".desktop";
// The interface speaks these; other translations of Name are not kept.
constexpr std::string_view lingueInterfaccia[] = {"it", "en"};

char minuscola(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool ugualiSenzaMaiuscole(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return minuscola(x) == minuscola(y);
           });
}

std::string_view senzaSpazi(std::string_view testo) {
    // The carriage return counts as a space so that files with CRLF line ends read the same.
    constexpr std::string_view spazi = " \t\r";
    const std::size_t primo = testo.find_first_not_of(spazi);
    if (primo == std::string_view::npos) return {};
    return testo.substr(primo, testo.find_last_not_of(spazi) - primo + 1);
}

// The escapes of a string value; unknown ones stay as written, for Exec's own quoting.
std::string senzaEscape(std::string_view valore) {
    std::string testo;
    testo.reserve(valore.size());
    for (std::size_t i = 0; i < valore.size(); ++i) {
        // A backslash that ends the value has nothing to escape and is kept. Exec values are
        // unescaped twice, here and inside quotes by paroleDi: four backslashes in the file become
        // two here and one there.
        if (valore[i] != '\\' || i + 1 == valore.size()) {
            testo += valore[i];
            continue;
        }
        switch (valore[++i]) {
            case 's':
                testo += ' ';
                break;
            case 'n':
                testo += '\n';
                break;
            case 't':
                testo += '\t';
                break;
            case 'r':
                testo += '\r';
                break;
            case '\\':
                testo += '\\';
                break;
            default:
                testo += '\\';
                testo += valore[i];
        }
    }
    return testo;
}

// The keys of the [Desktop Entry] group, each with its first value; none when the text has no
// such group.
std::optional<std::map<std::string, std::string, std::less<>>> gruppoPrincipale(
    std::string_view testo) {
    std::map<std::string, std::string, std::less<>> chiavi;
    bool trovato = false, dentro = false;
    while (!testo.empty()) {
        const std::size_t fine = testo.find('\n');
        const std::string_view riga = senzaSpazi(testo.substr(0, fine));
        testo = fine == std::string_view::npos ? std::string_view{} : testo.substr(fine + 1);
        if (riga.empty() || riga.front() == '#') continue;
        if (riga.front() == '[' && riga.back() == ']') {
            // Any other header closes the group, so the Name and Exec of a later "[Desktop Action
            // ...]" group are not taken for the application's own.
            dentro = riga == "[Desktop Entry]";
            trovato |= dentro;
            continue;
        }
        const std::size_t uguale = riga.find('=');
        if (!dentro || uguale == std::string_view::npos) continue;
        const std::string_view chiave = senzaSpazi(riga.substr(0, uguale));
        // emplace leaves a key that is already there alone, which is what makes the first value
        // win.
        if (!chiave.empty()) chiavi.emplace(chiave, senzaSpazi(riga.substr(uguale + 1)));
    }
    if (!trovato) return std::nullopt;
    return chiavi;
}

std::optional<std::string> letturaLimitata(const fs::path& file) {
    std::error_code errore;
    // Opening a pipe or a device could block or never reach an end, so only regular files go
    // further. The size is checked before reading, to keep a huge file out of memory.
    if (!fs::is_regular_file(file, errore)) return std::nullopt;
    const std::uintmax_t dimensione = fs::file_size(file, errore);
    if (errore || dimensione > dimensioneMassima) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string testo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return testo;
}

// The words of an Exec line: double quotes group, a backslash inside them takes the next
// character literally, field codes (%f, %U, ...) go, "%%" is a percent sign.
std::vector<std::string> paroleDi(std::string_view exec) {
    std::vector<std::string> parole;
    std::string parola;
    bool inParola = false, virgolette = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (virgolette) {
            if (c == '"') {
                virgolette = false;
            } else if (c == '\\' && i + 1 < exec.size()) {
                parola += exec[++i];
            } else {
                parola += c;
            }
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n') {
            // Words that come out empty are dropped, such as a lone field code or a pair of quotes
            // with nothing inside: "app --open %U" gives {"app", "--open"}. programmaDi relies on
            // this when it takes front() of a word.
            if (inParola && !parola.empty()) parole.push_back(std::move(parola));
            parola.clear();
            inParola = false;
            continue;
        }
        inParola = true;
        // A quote may open in the middle of a word and does not split it: ab"c d" is the single
        // word "abc d".
        if (c == '"') {
            virgolette = true;
        } else if (c == '%' && i + 1 < exec.size()) {
            if (exec[++i] == '%') parola += '%';
        } else {
            parola += c;
        }
    }
    // The last word has no separator after it. A quote left open ends here too, with its text kept
    // as part of that word.
    if (inParola && !parola.empty()) parole.push_back(std::move(parola));
    return parole;
}

// The data folders in order of precedence, the user's first; aggiorna and indiceIcone both let the
// earlier folder win. Relative paths are skipped, so a relative XDG_DATA_HOME falls back to HOME.
// With only HOME=/home/u set, the result is /home/u/.local/share, /usr/local/share, /usr/share.
std::vector<fs::path> cartelleDati(const Ambiente& ambiente) {
    std::vector<fs::path> cartelle;
    const std::optional<std::string> datiUtente = ambiente("XDG_DATA_HOME");
    const std::optional<std::string> home = ambiente("HOME");
    if (datiUtente && fs::path(*datiUtente).is_absolute()) {
        cartelle.emplace_back(*datiUtente);
    } else if (home && fs::path(*home).is_absolute()) {
        cartelle.push_back(fs::path(*home) / ".local" / "share");
    }
    std::string elenco = ambiente("XDG_DATA_DIRS").value_or("");
    if (elenco.empty()) elenco = "/usr/local/share:/usr/share";
    std::string_view resto = elenco;
    while (!resto.empty()) {
        const std::size_t due = resto.find(':');
        const fs::path cartella(resto.substr(0, due));
        resto = due == std::string_view::npos ? std::string_view{} : resto.substr(due + 1);
        // An empty piece, as in "/a::/b", makes an empty path, which is not absolute and drops out
        // here. A folder already in the list keeps its earlier place.
        if (cartella.is_absolute() && std::ranges::find(cartelle, cartella) == cartelle.end())
            cartelle.push_back(cartella);
    }
    return cartelle;
}

// None for a folder that cannot be read or does not exist. aggiorna records that as well, so a
// folder that appears later compares as different and causes a new reading.
std::optional<fs::file_time_type> modificata(const fs::path& cartella) {
    std::error_code errore;
    const fs::file_time_type quando = fs::last_write_time(cartella, errore);
    if (errore) return std::nullopt;
    return quando;
}

// A folder's time advances by the kernel's coarse ticks: a file added within the same tick as
// the reading would leave it unchanged, so a folder changed that recently is read again next
// time.
bool recente(const std::optional<fs::file_time_type>& quando) {
    return quando && *quando > fs::file_time_type::clock::now() - std::chrono::seconds(2);
}

// How good an icon file is for a list of applications: the largest fixed size up to 256,
// then a scalable one, then a larger fixed size (the nearest first), then a loose pixmap;
// PNG before SVG at the same place.
using Qualita = std::tuple<int, int, int>;

// Ranks compare field by field, higher being better: "48x48" gives {3, 48, 0}, "scalable" {2, 0,
// 0} and "512x512" {1, -512, 0}, where the minus sign puts 512 ahead of 1024. The last field is
// filled in by file format later. Names such as "symbolic" or "48x48@2" give none.
std::optional<Qualita> qualitaCartella(std::string_view nome) {
    if (nome == "scalable") return Qualita{2, 0, 0};
    const std::size_t x = nome.find('x');
    int lato = 0;
    // Equal halves are not enough, as "axa" has them too, so the digits must reach exactly to the
    // x. A number too large for an int leaves lato at 0 and is refused by the last test.
    if (x == std::string_view::npos || nome.substr(x + 1) != nome.substr(0, x) ||
        std::from_chars(nome.data(), nome.data() + x, lato).ptr != nome.data() + x || lato <= 0)
        return std::nullopt;
    if (lato <= 256) return Qualita{3, lato, 0};
    return Qualita{1, -lato, 0};
}

// Rank of an icon's format, or -1 for a file that is not an icon.
int qualitaFormato(const fs::path& file) {
    const fs::path ext = file.extension();
    if (ext == ".png") return 2;
    if (ext == ".svg") return 1;
    if (ext == ".xpm") return 0;
    return -1;
}

// The icons of the hicolor theme and the loose pixmaps of every data folder, by name, each the
// best file found; for equal files the earlier folder wins.
std::map<std::string, fs::path> indiceIcone(const std::vector<fs::path>& cartelle) {
    std::map<std::string, std::pair<Qualita, fs::path>> migliori;
    const auto considera = [&](const fs::path& cartella, Qualita qualita) {
        std::error_code errore;
        // A missing or unreadable folder sets errore and gives no files, rather than throwing.
        for (fs::directory_iterator it(cartella, errore), fine; !errore && it != fine;
             it.increment(errore)) {
            const int formato = qualitaFormato(it->path());
            // XPM files count only among the loose pixmaps, the class whose first field is 0.
            if (formato < 0 || (formato == 0 && std::get<0>(qualita) != 0)) continue;
            std::get<2>(qualita) = formato;
            auto [dove, nuovo] =
                migliori.try_emplace(it->path().stem().string(), qualita, it->path());
            // Strictly less, so of two files with equal rank the one met first stays. Size
            // outweighs format: an SVG under 64x64 replaces a PNG under 48x48.
            if (!nuovo && dove->second.first < qualita) dove->second = {qualita, it->path()};
        }
    };
    for (const fs::path& dati : cartelle) {
        std::error_code errore;
        for (fs::directory_iterator it(dati / "icons" / "hicolor", errore), fine;
             !errore && it != fine; it.increment(errore)) {
            if (auto qualita = qualitaCartella(it->path().filename().string()))
                considera(it->path() / "apps", *qualita);
        }
        considera(dati / "pixmaps", Qualita{0, 0, 0});
    }
    std::map<std::string, fs::path> icone;
    for (auto& [nome, migliore] : migliori) icone.emplace(nome, std::move(migliore.second));
    return icone;
}

// An absolute path is taken only if the file exists, and is not looked up by name otherwise. In a
// plain name just a known image extension is cut: "editor.png" looks up "editor", while
// "org.example.Editor" stays whole, where stem() alone would shorten it to "org.example".
std::optional<fs::path> iconaDi(std::string_view valore,
                                const std::map<std::string, fs::path>& icone) {
    if (valore.empty()) return std::nullopt;
    const fs::path icona(valore);
    std::error_code errore;
    if (icona.is_absolute()) {
        if (fs::is_regular_file(icona, errore)) return icona;
        return std::nullopt;
    }
    // Some entries name the file rather than the icon.
    const std::string nome = qualitaFormato(icona) >= 0 ? icona.stem().string() : icona.string();
    const auto trovata = icone.find(nome);
    if (trovata == icone.end()) return std::nullopt;
    return trovata->second;
}

// "lang_COUNTRY.ENCODING@MODIFIER" split into its parts, the encoding dropped.
struct Locale {
    std::string lingua, paese, variante;
};
Locale localeDi(std::string_view testo) {
    Locale locale;
    const std::size_t chiocciola = testo.find('@');
    if (chiocciola != std::string_view::npos) locale.variante = testo.substr(chiocciola + 1);
    // An absent mark is npos, the largest value, so the smaller position is the first mark
    // present, or the whole text when there is none. "sr_RS.UTF-8@latin" gives "sr", "RS" and
    // "latin".
    testo = testo.substr(0, std::min(chiocciola, testo.find('.')));
    const std::size_t trattino = testo.find('_');
    locale.lingua = testo.substr(0, trattino);
    if (trattino != std::string_view::npos) locale.paese = testo.substr(trattino + 1);
    return locale;
}

}  // namespace

VociDesktop::VociDesktop(Ambiente ambiente) : ambiente_(std::move(ambiente)) {}

// Finds the file that an Exec line really starts, with symbolic links resolved so that it can
// equal the canonical path perEseguibile looks for. "env -u LANG A=1 /usr/bin/app %U" leads to
// /usr/bin/app. None when the line has no program or the program is not an executable file.
std::optional<fs::path> VociDesktop::programmaDi(std::string_view exec,
                                                 const std::optional<std::string>& path) {
    const std::vector<std::string> parole = paroleDi(exec);
    std::size_t primo = 0;
    if (!parole.empty() && fs::path(parole[0]).filename() == "env") {
        // env's own options and the assignments before the program.
        for (primo = 1; primo < parole.size(); ++primo) {
            const std::string& parola = parole[primo];
            // These two forms take the variable's name as a separate word, which must be skipped
            // too or it would pass for the program.
            if (parola == "-u" || parola == "--unset") {
                ++primo;
            } else if (parola.front() != '-' && parola.find('=') == std::string::npos) {
                break;
            }
        }
    }
    if (primo >= parole.size()) return std::nullopt;
    const fs::path programma(parole[primo]);
    std::optional<fs::path> trovato;
    if (programma.is_absolute()) {
        trovato = programma;
    } else {
        trovato = ProcessiLinux::cerca(parole[primo], path);
    }
    std::error_code errore;
    // The regular file test is needed beside X_OK, which a folder can pass as well.
    if (!trovato || !fs::is_regular_file(*trovato, errore) || ::access(trovato->c_str(), X_OK) != 0)
        return std::nullopt;
    fs::path reale = fs::canonical(*trovato, errore);
    if (errore) return std::nullopt;
    return reale;
}

// None means the file is not a usable application entry; a hidden entry is returned with little
// more than its identifier, because aggiorna treats the two differently. It reads icone_, so the
// caller holds mutex_ and the icon index must be built already.
std::optional<VociDesktop::Voce> VociDesktop::leggi(const fs::path& file, std::string id) const {
    const std::optional<std::string> testo = letturaLimitata(file);
    if (!testo) return std::nullopt;
    const auto chiavi = gruppoPrincipale(*testo);
    if (!chiavi) return std::nullopt;
    const auto valore = [&](std::string_view chiave) -> std::optional<std::string> {
        const auto trovata = chiavi->find(chiave);
        if (trovata == chiavi->end()) return std::nullopt;
        return senzaEscape(trovata->second);
    };
    Voce voce;
    voce.voce.id = std::move(id);
    voce.voce.percorso = file;
    // Tested before Type and Name, since a file that exists just to hide an entry may contain
    // nothing else.
    if (valore("Hidden") == "true") {
        voce.nascosta = true;
        return voce;
    }
    const std::optional<std::string> nome = valore("Name");
    if (valore("Type") != "Application" || !nome || nome->empty()) return std::nullopt;
    voce.nome = *nome;
    for (const auto& [chiave, grezzo] : *chiavi) {
        if (!chiave.starts_with("Name[") || !chiave.ends_with(']')) continue;
        // "Name[" takes 5 characters and "]" one more: "Name[pt_BR]" has 11, so 5 are taken from
        // position 5, "pt_BR".
        const std::string locale = chiave.substr(5, chiave.size() - 6);
        // The language alone decides, so "it_CH" and "en_GB" are kept too, under their full
        // locale, which is what localizzata compares.
        const std::string lingua = localeDi(locale).lingua;
        if (std::ranges::find(lingueInterfaccia, lingua) != std::end(lingueInterfaccia))
            voce.nomi.emplace_back(locale, senzaEscape(grezzo));
    }
    // An entry with NoDisplay stays in voci_ and can be found by the lookups; installate is what
    // leaves it out.
    voce.voce.visibile = valore("NoDisplay") != "true";
    voce.voce.icona = iconaDi(valore("Icon").value_or(""), icone_);
    voce.voce.classeAvvio = valore("StartupWMClass");
    // An entry whose program is not found is still kept, but without eseguibile, so perEseguibile
    // cannot return it.
    if (const std::optional<std::string> exec = valore("Exec"))
        voce.voce.eseguibile = programmaDi(*exec, ambiente_("PATH"));
    return voce;
}

// Looks at the folders recorded by aggiorna, not at the files: a folder's time moves when a file
// is added, removed or renamed in it.
bool VociDesktop::cambiate() const {
    return std::ranges::any_of(cartelle_, [](const Cartella& c) {
        return recente(c.modificata) || modificata(c.percorso) != c.modificata;
    });
}

// The caller must hold mutex_. Any change leads to a full rebuild, so positions in voci_ are valid
// only until the next call.
void VociDesktop::aggiorna() {
    // letto_ covers the first call, when cartelle_ is still empty and cambiate would find nothing
    // changed.
    if (letto_ && !cambiate()) return;
    letto_ = true;
    cartelle_.clear();
    voci_.clear();
    const std::vector<fs::path> dati = cartelleDati(ambiente_);
    icone_ = indiceIcone(dati);
    std::set<std::string, std::less<>> visti;
    for (const fs::path& cartella : dati) {
        const fs::path applicazioni = cartella / "applications";
        // The time is taken before the folder is walked, so a change made during the walk shows up
        // as a difference at the next call.
        cartelle_.push_back({applicazioni, modificata(applicazioni)});
        std::vector<std::pair<std::string, fs::path>> trovate;  // by identifier
        std::error_code errore;
        const auto opzioni = fs::directory_options::skip_permission_denied;
        for (fs::recursive_directory_iterator it(applicazioni, opzioni, errore), fine;
             !errore && it != fine; it.increment(errore)) {
            std::error_code tipo;
            if (it->is_directory(tipo)) {
                // Subfolders are watched on their own, because a file added in one does not move
                // the time of its parent.
                cartelle_.push_back({it->path(), modificata(it->path())});
                continue;
            }
            std::string relativo = it->path().lexically_relative(applicazioni).generic_string();
            // A file called just ".desktop" would leave an empty identifier.
            if (!relativo.ends_with(estensione) || relativo.size() == estensione.size()) continue;
            relativo.resize(relativo.size() - estensione.size());
            // The path below "applications" becomes the identifier: "suite/editor.desktop" is
            // "suite-editor".
            std::ranges::replace(relativo, '/', '-');
            trovate.emplace_back(std::move(relativo), it->path());
        }
        // Folders are listed in no particular order. Sorting makes the outcome repeatable, also
        // when "a/b.desktop" and "a-b.desktop" both claim the identifier "a-b".
        std::ranges::sort(trovate);
        for (auto& [id, file] : trovate) {
            if (visti.contains(id)) continue;
            std::optional<Voce> voce = leggi(file, id);
            if (!voce) continue;
            // Recorded only after a good reading, so a broken file does not mask a valid one in a
            // later folder. Recorded for hidden entries too, so a user's Hidden=true removes the
            // system's entry of the same identifier.
            visti.insert(id);
            if (!voce->nascosta) voci_.push_back(std::move(*voce));
        }
    }
    // Every process listed is looked up by its program.
    programmi_.clear();
    for (std::size_t i = 0; i < voci_.size(); ++i) {
        if (voci_[i].voce.eseguibile) programmi_.emplace(voci_[i].voce.eseguibile->native(), i);
    }
}

// The translation keys to try, the most specific first, for the interface's language in the form
// the system uses it. With "it" chosen and a system list of "en_US", "it_CH.UTF-8", the result is
// {"it_CH", "it"}. When no system locale has that language, the bare code is returned.
std::vector<std::string> VociDesktop::localiPreferiti() const {
    const std::vector<std::string> sistema = Lingua::lingueDiSistema(ambiente_);
    const std::string_view codice = Lingua::codice(Lingua::scelta(), sistema);
    for (const std::string& preferita : sistema) {
        const Locale l = localeDi(preferita);
        if (l.lingua != codice) continue;
        // The order in which a desktop entry's translations are tried for this locale.
        std::vector<std::string> chiavi;
        if (!l.paese.empty() && !l.variante.empty())
            chiavi.push_back(l.lingua + "_" + l.paese + "@" + l.variante);
        if (!l.paese.empty()) chiavi.push_back(l.lingua + "_" + l.paese);
        if (!l.variante.empty()) chiavi.push_back(l.lingua + "@" + l.variante);
        chiavi.push_back(l.lingua);
        return chiavi;
    }
    return {std::string(codice)};
}

// The order of locali decides, not the order in the file, and an empty translation is passed over.
// With {"it_CH", "it"} and only Name[it] present, that one is used; with neither, the plain Name
// stays.
VoceDesktop VociDesktop::localizzata(const Voce& voce, const std::vector<std::string>& locali) {
    VoceDesktop risultato = voce.voce;
    risultato.nome = voce.nome;
    for (const std::string& locale : locali) {
        const auto tradotto =
            std::ranges::find(voce.nomi, locale, &std::pair<std::string, std::string>::first);
        if (tradotto != voce.nomi.end() && !tradotto->second.empty()) {
            risultato.nome = tradotto->second;
            break;
        }
    }
    return risultato;
}

std::vector<VoceDesktop> VociDesktop::installate() {
    const std::vector<std::string> locali = localiPreferiti();
    std::vector<VoceDesktop> elenco;
    {
        const std::lock_guard blocco(mutex_);
        aggiorna();
        for (const Voce& voce : voci_) {
            if (voce.voce.visibile) elenco.push_back(localizzata(voce, locali));
        }
    }
    // Sorted after the lock is released, since elenco holds copies. Only A to Z are folded, so
    // other letters compare by their bytes; names that differ just in case keep the order of
    // voci_.
    std::ranges::stable_sort(elenco, [](const VoceDesktop& a, const VoceDesktop& b) {
        return std::ranges::lexicographical_compare(a.nome, b.nome, {}, minuscola, minuscola);
    });
    return elenco;
}

// Returns the first match in the order of voci_: by data folder, then by identifier. condizione
// runs with mutex_ held, so it must not call a lookup of this same object.
std::optional<VoceDesktop> VociDesktop::primaTale(
    const std::function<bool(const VoceDesktop&)>& condizione) {
    const std::vector<std::string> locali = localiPreferiti();
    const std::lock_guard blocco(mutex_);
    aggiorna();
    for (const Voce& voce : voci_) {
        if (condizione(voce.voce)) return localizzata(voce, locali);
    }
    return std::nullopt;
}

std::optional<VoceDesktop> VociDesktop::perId(std::string_view id) {
    return primaTale([id](const VoceDesktop& v) { return v.id == id; });
}

std::optional<VoceDesktop> VociDesktop::perFile(const fs::path& percorso) {
    const std::string nomeFile = percorso.filename().string();
    if (auto installata = primaTale([&](const VoceDesktop& v) {
            std::error_code errore;
            // The names are compared first because equivalent has to ask the file system, which
            // would be slow for every entry.
            return v.percorso.filename() == nomeFile &&
                   fs::equivalent(v.percorso, percorso, errore);
        })) {
        return installata;
    }
    if (!nomeFile.ends_with(estensione)) return std::nullopt;
    std::optional<Voce> voce;
    {
        // The file is not among the indexed ones, so it is read on the spot, with its bare file
        // name as identifier. The lock is needed because leggi reads icone_, which another
        // thread's aggiorna could be replacing.
        const std::lock_guard blocco(mutex_);
        voce = leggi(percorso, nomeFile.substr(0, nomeFile.size() - estensione.size()));
    }
    if (!voce || voce->nascosta) return std::nullopt;
    return localizzata(*voce, localiPreferiti());
}

std::optional<VoceDesktop> VociDesktop::perClasseAvvio(std::string_view classe) {
    // An entry with an empty StartupWMClass holds an empty string, which an empty class would
    // match.
    if (classe.empty()) return std::nullopt;
    return primaTale([classe](const VoceDesktop& v) {
        return v.classeAvvio && ugualiSenzaMaiuscole(*v.classeAvvio, classe);
    });
}

std::optional<VoceDesktop> VociDesktop::perEseguibile(const fs::path& eseguibile) {
    std::error_code errore;
    // The keys of programmi_ are canonical paths, so a symbolic link must be resolved before it
    // can be found.
    const fs::path reale = fs::canonical(eseguibile, errore);
    if (errore) return std::nullopt;
    // Several entries may start one program (a suite's parts, a sandbox's launcher): then only
    // the one named after the program is taken.
    std::vector<VoceDesktop> trovate;
    {
        const std::vector<std::string> locali = localiPreferiti();
        const std::lock_guard blocco(mutex_);
        aggiorna();
        for (auto [voce, fine] = programmi_.equal_range(reale.native()); voce != fine; ++voce)
            trovate.push_back(localizzata(voci_[voce->second], locali));
    }
    // A single entry is taken whatever its identifier. If "suite-writer" and "suite-calc" both
    // start /opt/suite/suite, neither is called "suite" and the answer is none.
    if (trovate.size() == 1) return trovate.front();
    const std::string programma = reale.filename().string();
    const auto omonima = std::ranges::find_if(
        trovate, [&](const VoceDesktop& v) { return ugualiSenzaMaiuscole(v.id, programma); });
    if (omonima == trovate.end()) return std::nullopt;
    return *omonima;
}

std::optional<VoceDesktop> VociDesktop::perNomeClasse(std::string_view nome) {
    if (nome.empty()) return std::nullopt;
    // Whole identifiers are tried across all entries before any last part, so "editor" prefers an
    // entry "editor" to "org.example.Editor", even when the latter comes earlier in voci_.
    if (auto intero =
            primaTale([nome](const VoceDesktop& v) { return ugualiSenzaMaiuscole(v.id, nome); })) {
        return intero;
    }
    return primaTale([nome](const VoceDesktop& v) {
        const std::size_t punto = v.id.rfind('.');
        // An identifier without a dot was already compared whole in the first pass.
        return punto != std::string::npos &&
               ugualiSenzaMaiuscole(std::string_view(v.id).substr(punto + 1), nome);
    });
}

}  // namespace velarco
