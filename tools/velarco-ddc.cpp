// velarco-ddc: shows what Velarco's Linux backend sees of this machine's monitors and talks
// DDC/CI to the monitor the way the app does, printing one JSON object. The machine is read
// under VELARCO_RADICE when that is an absolute path, else under "/". Exit code 0, 1 when a
// read asked for failed, 2 for a bad command line.
#include <charconv>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/CodaManuale.h"
#include "base/CodeReali.h"
#include "base/ImpostazioniMemoria.h"
#include "base/OrologioReale.h"
#include "mondo/Mondo.h"
#include "monitor/DDC.h"
#include "platform/linux/PiattaformaLinux.h"

namespace {

using namespace velarco;
using Json = nlohmann::ordered_json;

constexpr const char* uso =
    "usage: velarco-ddc [--vcp CODE]... [--capacita] [--ripeti N]\n"
    "  lists the AV services (DRM connectors), the registry, the displays and the DDC buses\n"
    "  that cannot be opened; --vcp reads a VCP code (0x10, hexadecimal) from the monitor,\n"
    "  N times with --ripeti; --capacita reads its capability string\n";

// The parsed command line. Codes stay in the order given, duplicates included; ripeti applies to
// each code, and the last --ripeti wins.
struct Riga {
    std::vector<std::uint8_t> codici;
    bool capacita = false;
    int ripeti = 1;
};

// The whole text must be a number: in base 16 "1F" gives 31, while "1G" stops at the G and is
// refused, as are an empty text and an overflow. A minus sign is accepted, so callers check the
// range themselves.
std::optional<int> numero(std::string_view testo, int base) {
    int valore = 0;
    const auto [fine, errore] =
        std::from_chars(testo.data(), testo.data() + testo.size(), valore, base);
    if (testo.empty() || errore != std::errc() || fine != testo.data() + testo.size())
        return std::nullopt;
    return valore;
}

// Nullopt stands for any bad command line. An option that needs a value but comes last fails its i
// + 1 < argc test and ends in the final else, like an unknown word.
std::optional<Riga> analizza(int argc, char** argv) {
    Riga riga;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--capacita") {
            riga.capacita = true;
        } else if (a == "--vcp" && i + 1 < argc) {
            std::string_view testo = argv[++i];
            // std::from_chars takes no 0x prefix in base 16, so it is cut off first; "0x10" and
            // "10" both mean 16.
            if (testo.starts_with("0x") || testo.starts_with("0X")) testo.remove_prefix(2);
            const auto codice = numero(testo, 16);
            // The range check keeps the cast to one byte below from dropping bits.
            if (!codice || *codice < 0 || *codice > 0xFF) return std::nullopt;
            riga.codici.push_back(static_cast<std::uint8_t>(*codice));
        } else if (a == "--ripeti" && i + 1 < argc) {
            const auto n = numero(argv[++i], 10);
            if (!n || *n < 1) return std::nullopt;
            riga.ripeti = *n;
        } else {
            return std::nullopt;
        }
    }
    return riga;
}

Json identita(const std::optional<IdentitaDisplay>& display) {
    // An unknown display becomes a JSON null, so the key stays in the output.
    if (!display) return nullptr;
    return {{"produttore", display->produttore},
            {"prodotto", display->prodotto},
            {"seriale", display->seriale}};
}

template <class T>
Json oNulla(const std::optional<T>& valore) {
    return valore ? Json(*valore) : Json(nullptr);
}

Json macchina(Piattaforma& p) {
    Json servizi = Json::array();
    for (const VoceServizioAV& voce : p.serviziAV->elenca()) {
        // Opening a channel is what finds the buses that cannot be used.
        const bool apribile = p.serviziAV->apri(voce) != nullptr;
        servizi.push_back({{"id", voce.id},
                           {"posizione", voce.posizione},
                           {"bus", voce.bus},
                           {"display", identita(voce.display)},
                           {"apribile", apribile}});
    }
    // Asked after the loop above, since its apri calls are what bring the problems to light; asked
    // earlier, the list could lack them.
    Json problemi = Json::array();
    for (const ProblemaAccesso& problema : p.serviziAV->problemiAccesso())
        problemi.push_back(testoProblema(problema));
    Json framebuffer = Json::array();
    for (const AttributiProdotto& voce : p.registro->framebuffer()) {
        framebuffer.push_back({{"produttore", oNulla(voce.produttore)},
                               {"prodotto", oNulla(voce.prodotto)},
                               {"nome", oNulla(voce.nome)}});
    }
    Json trasporti = Json::array();
    for (const TrasportoDisplayPort& voce : p.registro->trasportiDisplayPort()) {
        // The EDID is reported as its length in bytes, not its contents.
        trasporti.push_back({{"attivo", voce.attivo},
                             {"edid", voce.edid.size()},
                             {"porta", oNulla(voce.porta)},
                             {"corsie", oNulla(voce.corsie)},
                             {"tunnel", voce.tunnel}});
    }
    Json display = Json::array();
    for (const IdDisplay id : p.display->online()) {
        const std::optional<InfoDisplay> info = p.display->info(id);
        // A display listed as online but without details by now is left out.
        if (!info) continue;
        // Lists of name and value pairs become JSON objects; limiti, four plain numbers, becomes
        // an array in the order x, y, width, height.
        display.push_back(
            {{"id", info->id},
             {"identita",
              identita(IdentitaDisplay{info->produttore, info->modello, info->seriale})},
             {"integrato", info->integrato},
             {"limiti",
              {info->limiti.x, info->limiti.y, info->limiti.larghezza, info->limiti.altezza}},
             {"uuid", oNulla(info->uuid)},
             {"attivo", info->attivo},
             {"dorme", info->dorme},
             {"principale", info->principale}});
    }
    return {{"servizi", servizi},
            {"problemi", problemi},
            {"framebuffer", framebuffer},
            {"trasportiDisplayPort", trasporti},
            {"display", display}};
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Riga> riga = analizza(argc, argv);
    if (!riga) {
        // Usage goes to stderr, which leaves stdout to the JSON.
        std::fputs(uso, stderr);
        return 2;
    }
    const std::filesystem::path radice = radiceMacchina();
    // The clock comes first because the queues are built on it. Moving the unique_ptr into Mondo
    // later changes its owner but not the clock's address, so references to it hold.
    auto orologio = std::make_unique<OrologioReale>();
    auto code = std::make_unique<CodeReali>(*orologio, std::make_unique<CodaManuale>(*orologio));
    Mondo mondo(
        creaPiattaformaLinux(radice, ChiamateI2C::delSistema(), MotivoDisplayFissi::senzaServer,
                             ConnettoriDrm::validitaMacchina),
        std::move(orologio), std::move(code), std::make_unique<ImpostazioniMemoria>());
    // Installed before the DDC calls below, which are handed no Mondo. The pointer is to a local
    // variable, so it is withdrawn again before main returns.
    Mondo::installa(&mondo);

    Json risultato = macchina(mondo.piattaforma());
    risultato["radice"] = radice.string();
    bool riuscito = true;
    Json vcp = Json::object();
    for (const std::uint8_t codice : riga->codici) {
        std::optional<ValoreVCP> ultimo;
        int riuscite = 0;
        // A failed read does not stop the loop. With --ripeti 3 and a failure on the second read,
        // riuscite is 2, ultimo holds the third reading and the exit code is 1.
        for (int i = 0; i < riga->ripeti; ++i) {
            if (auto letto = DDC::get(codice)) {
                ultimo = *letto;
                ++riuscite;
            }
        }
        riuscito &= riuscite == riga->ripeti;
        char nome[8];
        // Two upper-case digits whatever the user typed: 1f becomes "0x1F", five bytes with the
        // terminator. A code given twice is read twice, but the second result replaces the first
        // under the same key.
        std::snprintf(nome, sizeof nome, "0x%02X", codice);
        vcp[nome] = {{"cur", ultimo ? Json(ultimo->cur) : Json(nullptr)},
                     {"max", ultimo ? Json(ultimo->max) : Json(nullptr)},
                     {"letture", riga->ripeti},
                     {"riuscite", riuscite}};
    }
    if (!riga->codici.empty()) risultato["vcp"] = vcp;
    if (riga->capacita) {
        const std::optional<DDC::TestoCapacita> letto = DDC::capabilities().valore();
        riuscito &= letto.has_value();
        // A failed read leaves a null here and no capacitaDi; without --capacita neither key
        // appears.
        risultato["capacita"] = letto ? Json(letto->testo) : Json(nullptr);
        if (letto) risultato["capacitaDi"] = identita(letto->display);
    }
    // Printed even after failed reads, so what was obtained is still shown and the exit code tells
    // of the failure.
    std::cout << risultato.dump(2) << '\n';
    Mondo::installa(nullptr);
    return riuscito ? 0 : 1;
}
