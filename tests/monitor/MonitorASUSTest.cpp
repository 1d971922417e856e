/*
 * Runs MonitorASUS against a simulated computer and monitor in virtual time. A test builds its
 * world, then takes the shared MonitorASUS and usually calls aggiorna(), which picks and names the
 * display at once; capabilities come from the settings, then from a file in the home folder, and
 * otherwise from a read queued in the background. That read happens only when the test pumps the
 * queue, so checks placed before and after the pump see different states. The settings carry the
 * capability string of each model and the chosen monitor, and the transfer logs of the simulated
 * monitors show which one was really addressed.
 */
#include "monitor/MonitorASUS.h"

#include <gtest/gtest.h>

#include "../MondoSimulato.h"
#include "monitor/DDC.h"
#include "monitor/Immagine.h"
#include "monitor/Sistema.h"

namespace velarco {
namespace {

// The settings key is "capacita." followed by the model name, so each model keeps its own
// capability string.
const std::string chiavePA27JCV = "capacita.PA27JCV";

// Reduces a list to its names, in order, so that filtered lists can be compared with plain
// strings.
template <class T>
std::vector<std::string> nomi(const std::vector<T>& elenco) {
    std::vector<std::string> righe;
    for (const T& voce : elenco) righe.push_back(voce.nome);
    return righe;
}

// Relative to the simulated home folder. The file holds a JSON array with one object per model.
const char* const fileDisplayWidget =
    "Library/ASUS/DisplayWidgetCenter/UserConfig/CapabilityData.json";

TEST(MonitorASUS, IdentifiesTheMonitorAndReadsItsCapabilitiesOnceInTheBackground) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    MonitorASUS& m = MonitorASUS::shared();
    // Nothing is identified until aggiorna() runs; until then the model name is a plain fallback.
    EXPECT_EQ(m.displayID(), std::nullopt);
    EXPECT_EQ(m.modello(), "ASUS");

    m.aggiorna();
    EXPECT_EQ(m.displayID(), w.display);
    EXPECT_EQ(m.modello(), "PA27JCV");
    EXPECT_EQ(m.serie(), MonitorASUS::Serie::proArt);
    EXPECT_EQ(m.nomeCompleto(), "ASUS ProArt PA27JCV");
    EXPECT_FALSE(m.capacitaLette());
    EXPECT_EQ(w.richiesteCapacita(), 0);  // off the calling thread
    m.aggiorna();                         // a second request while one is queued adds none
    EXPECT_EQ(w.code().sfondo().inAttesa(), 1u);

    // Runs the queued read. It stores the raw string under the model's key and fills the map that
    // supporta() and the other queries use.
    w.code().sfondo().pompa();
    EXPECT_TRUE(m.capacitaLette());
    EXPECT_EQ(w.lettureCapacita(), 1);
    EXPECT_EQ(w.impostazioni().testo(chiavePA27JCV), w.monitor->modello().capacita);
    EXPECT_EQ(m.vcp(), MonitorASUS::analizza(w.monitor->modello().capacita));
    EXPECT_TRUE(m.haModiProArt() && m.haPBP() && m.haRGB() && m.haOffset() &&
                m.haSensoreRotazione() && m.haRipristino());
    // Once the capabilities are known, a code missing from them is unsupported; before the read
    // the same question is answered with true.
    EXPECT_FALSE(m.supporta(0x8D));
    EXPECT_EQ(m.modiProArt().size(), ModoProArt::scelte().size());

    m.aggiorna();  // same model, capabilities known: nothing more
    EXPECT_EQ(w.code().sfondo().inAttesa(), 0u);
}

// Until a capability string is known, no feature is hidden and no list is shortened, so a slow or
// failed read never takes a control away from the user. The queue is deliberately not pumped here.
TEST(MonitorASUS, UnknownCapabilitiesMeanEverythingIsThere) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    MonitorASUS& m = MonitorASUS::shared();
    m.aggiorna();
    EXPECT_FALSE(m.capacitaLette());
    EXPECT_TRUE(m.supporta(0x8D));
    EXPECT_TRUE(m.haPBP() && m.haRGB() && m.haOffset() && m.haSensoreRotazione() &&
                m.haRipristino() && m.haModiProArt());
    EXPECT_EQ(m.modiProArt(), ModoProArt::scelte());
    EXPECT_EQ(m.temperature(), MonitorASUS::tutteLeTemperature());
    EXPECT_EQ(m.ingressi(), MonitorASUS::tuttiGliIngressi());
    EXPECT_EQ(m.filtra(Sistema::lingue(), 0xCC), Sistema::lingue());
}

// The name is trimmed and its "ASUS " prefix removed, more than once if repeated: "ASUS ASUS
// VG27AQ" gives "VG27AQ". If nothing is left, the registry name is tried the same way, and last
// comes "ASUS " with the product number.
TEST(MonitorASUS, NamesTheDisplayFromItsScreenOrTheRegistry) {
    struct Caso {
        std::string schermo;
        std::optional<std::string> registro;
        std::string modello;
    };
    const std::vector<Caso> casi{
        {"ASUS PA27JCV", "ASUS PA27JCV", "PA27JCV"},
        {"asus PA27JCV", std::nullopt, "asus PA27JCV"},  // the prefix is case-sensitive
        {"  ASUS XG27AQ \t", std::nullopt, "XG27AQ"},
        {"ASUS ASUS VG27AQ", std::nullopt, "VG27AQ"},
        {"", "ASUS PA32UCG", "PA32UCG"},
        {"", "", "ASUS 4660"},
        {"", std::nullopt, "ASUS 4660"},
        {"ASUS ", std::nullopt, "ASUS 4660"},
    };
    for (const Caso& caso : casi) {
        ComputerSimulato::DisplaySimulato display = ComputerSimulato::asus("PA27JCV");
        // A fixed product number makes the last fallback predictable: "ASUS 4660".
        display.info.modello = 4660;
        display.nome = caso.schermo;
        display.nomeRegistro = caso.registro;
        MondoSimulato w(ModelloMonitor::pa27jcv(), display);
        MonitorASUS::shared().aggiorna();
        EXPECT_EQ(MonitorASUS::shared().modello(), caso.modello) << caso.schermo;
    }
}

// The managed display has no name of its own, and the only other candidate shares its product code
// but not its vendor. Matching on the product code alone would borrow the wrong name, so the
// numeric fallback is expected.
TEST(MonitorASUS, ARegistryNameCountsOnlyForAnAsusEntryOfThatModel) {
    ComputerSimulato::DisplaySimulato display = ComputerSimulato::asus("PA27JCV");
    display.nome = "";
    display.nomeRegistro = std::nullopt;
    MondoSimulato w(ModelloMonitor::pa27jcv(), display);
    ComputerSimulato::DisplaySimulato studio = ComputerSimulato::studioDisplay();
    studio.info.modello = display.info.modello;  // same product code, another vendor
    w.computer->collegaDisplay(studio);
    MonitorASUS::shared().aggiorna();
    EXPECT_EQ(MonitorASUS::shared().modello(), "ASUS " + std::to_string(display.info.modello));
}

// Many ASUS monitors (ProArt PA238, PB277Q, ROG Swift PG278Q) report "ACI" instead of "AUS".
TEST(MonitorASUS, EveryAsusVendorNumberIsAsus) {
    struct Caso {
        std::uint32_t produttore;
        bool asus;
    };
    for (const Caso& caso : {Caso{1715, true}, Caso{1129, true}, Caso{0x10AC, false}}) {
        // The vendor check must hold on both naming routes, the screen's own name and the registry
        // entry.
        for (const bool dalRegistro : {false, true}) {
            ComputerSimulato::DisplaySimulato display = ComputerSimulato::asus("PA238Q");
            display.info.produttore = caso.produttore;
            if (dalRegistro) display.nome = "";  // named by its framebuffer entry
            MondoSimulato w(ModelloMonitor::pa27jcv(), display);
            MonitorASUS& m = MonitorASUS::shared();
            m.aggiorna();
            w.code().sfondo().pompa();
            const std::string quale = std::to_string(caso.produttore);
            EXPECT_EQ(MonitorASUS::eASUS(caso.produttore), caso.asus) << quale;
            EXPECT_EQ(m.displayID().has_value(), caso.asus) << quale;
            // A display of another vendor must not even be asked for its capabilities, and the
            // name checks below do not apply to it.
            if (!caso.asus) {
                EXPECT_EQ(w.richiesteCapacita(), 0) << quale;
                continue;
            }
            EXPECT_EQ(m.modello(), "PA238Q") << quale << dalRegistro;
            EXPECT_EQ(m.nomeCompleto(), "ASUS ProArt PA238Q") << quale;
            EXPECT_TRUE(m.capacitaLette()) << quale;
            // The key follows the name of the display, not the simulated monitor behind it, which
            // is a pa27jcv model here.
            EXPECT_TRUE(w.impostazioni().testo("capacita.PA238Q")) << quale;
        }
    }
}

// Another DDC/CI monitor plugged in first: the ASUS is the one read, cached and written.
TEST(MonitorASUS, AmongSeveralMonitorsTheAsusIsDriven) {
    // This world starts with no monitor plugged in, which lets the test decide the order of
    // connection.
    MondoSimulato w;
    ComputerSimulato::DisplaySimulato dell = ComputerSimulato::asus("U2720Q");
    dell.info.id = 7;
    dell.info.produttore = 0x10AC;
    dell.info.uuid = "0A1B2C3D-0000-4000-8000-000000000007";
    dell.nome = "DELL U2720Q";
    ModelloMonitor modelloDell = ModelloMonitor::vg27aq();
    // The other monitor has a usable string of its own, so a read sent to the wrong one would
    // succeed and be cached, and the comparisons below would catch it.
    modelloDell.capacita = "(prot(monitor)model(U2720Q)vcp(10 12 60(0F 11)))";
    auto altro = std::make_shared<MonitorSimulato>(w.orologio(), modelloDell);
    w.computer->collegaMonitor(altro, 0x0F, dell);
    // Plugged in second on purpose: code that simply took the first display or the first
    // connection would drive the other monitor.
    w.collegaMonitor();

    MonitorASUS& m = MonitorASUS::shared();
    m.aggiorna();
    w.code().sfondo().pompa();
    EXPECT_EQ(m.displayID(), w.display);
    EXPECT_EQ(w.impostazioni().testo(chiavePA27JCV), w.monitor->modello().capacita);
    EXPECT_EQ(m.vcp(), MonitorASUS::analizza(w.monitor->modello().capacita));

    // imposta() only queues the write; pumping the world carries it out.
    Immagine::shared().imposta(Ctrl::luminosita, 70);
    w.pompa();
    EXPECT_EQ(w.monitor->valore(0x10), 70);
    // An empty log proves that neither the capability read nor the write touched the other
    // monitor.
    EXPECT_TRUE(altro->registro().trasferimenti().empty());
}

// A string read through a connection whose display the platform cannot tell serves this
// run, but is never kept under the model's key.
TEST(MonitorASUS, AStringFromAnUnknownConnectionIsNotKept) {
    MondoSimulato w;
    auto monitor = std::make_shared<MonitorSimulato>(w.orologio(), ModelloMonitor::pa27jcv());
    w.computer->collegaDisplay(ComputerSimulato::asus("PA27JCV"));
    // The platform cannot say whose its connection is.
    ServiziAVSimulati& servizi = *w.computer->serviziAV();
    // Removes the connections tied to a display. The monitor is then plugged in again through a
    // connection that names no display, so it can still be read but not matched to a model.
    for (const VoceServizioAV& voce : servizi.elenca()) {
        if (voce.display) servizi.scollega(voce.id);
    }
    servizi.collega(monitor, MondoSimulato::usbC);
    MonitorASUS& m = MonitorASUS::shared();
    m.aggiorna();
    w.code().sfondo().pompa();
    EXPECT_TRUE(m.capacitaLette());
    EXPECT_EQ(w.impostazioni().testo(chiavePA27JCV), std::nullopt);
}

// The series comes from the first letters of the model, whatever their case: "pa248QV" is ProArt
// and keeps its spelling in the full name. PG and XG both mean ROG. A model with no known prefix,
// or an empty one, is standard and gets no series word.
TEST(MonitorASUS, SeriesComeFromTheModelName) {
    struct Caso {
        std::string modello;
        MonitorASUS::Serie serie;
        std::string nomeCompleto;
    };
    const std::vector<Caso> casi{
        {"PA27JCV", MonitorASUS::Serie::proArt, "ASUS ProArt PA27JCV"},
        {"pa248QV", MonitorASUS::Serie::proArt, "ASUS ProArt pa248QV"},
        {"PG32UCDM", MonitorASUS::Serie::rog, "ASUS ROG PG32UCDM"},
        {"XG27AQ", MonitorASUS::Serie::rog, "ASUS ROG XG27AQ"},
        {"VG27AQ", MonitorASUS::Serie::tuf, "ASUS TUF VG27AQ"},
        {"BE24EQK", MonitorASUS::Serie::standard, "ASUS BE24EQK"},
    };
    for (const Caso& caso : casi) {
        EXPECT_EQ(MonitorASUS::serieDi(caso.modello), caso.serie) << caso.modello;
        ComputerSimulato::DisplaySimulato display = ComputerSimulato::asus(caso.modello);
        MondoSimulato w(ModelloMonitor::pa27jcv(), display);
        MonitorASUS::shared().aggiorna();
        EXPECT_EQ(MonitorASUS::shared().nomeCompleto(), caso.nomeCompleto);
    }
    EXPECT_EQ(MonitorASUS::serieDi(""), MonitorASUS::Serie::standard);
    MondoSimulato senza{ModelloMonitor::pa27jcv()};
    // Without a display the model falls back to "ASUS", and the full name puts the brand in front
    // of it, hence the doubled word below.
    senza.computer->scollegaDisplay(senza.display);
    MonitorASUS::shared().aggiorna();
    EXPECT_EQ(MonitorASUS::shared().nomeCompleto(), "ASUS ASUS");
    EXPECT_EQ(MonitorASUS::shared().displayID(), std::nullopt);
    EXPECT_EQ(senza.code().sfondo().inAttesa(), 0u);  // nothing to read without a monitor
}

// The first external display in list order wins. The built-in one is placed at the front and must
// be skipped, while the second external one comes later in the list and must not take over.
TEST(MonitorASUS, OnlyTheFirstAsusDisplayIsManaged) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    ComputerSimulato::DisplaySimulato secondo = ComputerSimulato::asus("PA32UCG");
    secondo.info.id = 9;
    secondo.info.uuid = "0A1B2C3D-0000-4000-8000-000000000009";
    w.computer->collegaDisplay(secondo);
    ComputerSimulato::DisplaySimulato integrato = ComputerSimulato::asus("PA16");
    integrato.info.id = 11;
    integrato.info.integrato = true;
    integrato.info.uuid = "0A1B2C3D-0000-4000-8000-000000000011";
    w.computer->modifica([&](ComputerSimulato::Stato& s) {
        s.display.insert(s.display.begin(), integrato);  // first, but built in
    });
    MonitorASUS::shared().aggiorna();
    EXPECT_EQ(MonitorASUS::shared().displayID(), w.display);
    EXPECT_EQ(MonitorASUS::shared().modello(), "PA27JCV");
}

// A second ASUS monitor, another model, its display beside the first.
struct SecondoMonitor {
    // Only prepares the monitor; the computer sees it when collega() is called. The world must
    // exist first because the monitor runs on its clock.
    explicit SecondoMonitor(MondoSimulato& w)
        : monitor(std::make_shared<MonitorSimulato>(w.orologio(), ModelloMonitor::vg27aq())),
          display(ComputerSimulato::asus("VG27AQ")) {
        monitor->impostaComputer(0x0F, true);
        // The id and uuid differ from those of the first display so that the computer can tell
        // them apart. The tests recognise this monitor by id 9.
        display.info.id = 9;
        display.info.seriale = 2;
        display.info.uuid = "0A1B2C3D-0000-4000-8000-000000000009";
    }
    // Can be called again after an unplug: the same monitor object and the same display data
    // return, so the identity is unchanged.
    void collega(MondoSimulato& w) { w.computer->collegaMonitor(monitor, 0x0F, display); }
    // Vendor, product and serial numbers make the identity. The display id is left out, so a
    // choice does not depend on it.
    IdentitaDisplay identita() const {
        return {display.info.produttore, display.info.modello, display.info.seriale};
    }

    std::shared_ptr<MonitorSimulato> monitor;
    ComputerSimulato::DisplaySimulato display;
};

// The chosen monitor gets every transfer and none goes to the other; it is remembered by its
// EDID identity, the other driven while it is away, and it is back when plugged again.
TEST(MonitorASUS, TheChosenMonitorIsDrivenAndFollowedThroughReplugging) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    SecondoMonitor secondo(w);
    secondo.collega(w);
    MonitorASUS& m = MonitorASUS::shared();
    m.aggiorna();
    ASSERT_EQ(m.candidati().size(), 2u);
    EXPECT_EQ(m.displayID(), w.display) << "the first until one is chosen";
    EXPECT_EQ(m.scelto(), std::nullopt);

    // Lets the first monitor's queued work finish and then clears its log, so any transfer found
    // there later was made after the choice.
    w.pompa();
    w.monitor->svuotaRegistro();
    // The switch takes effect inside scegli(), with no aggiorna() needed, and the identity is
    // stored as three integers: vendor, product, serial.
    m.scegli(secondo.identita());
    EXPECT_EQ(m.displayID(), 9u);
    EXPECT_EQ(m.modello(), "VG27AQ");
    EXPECT_EQ(w.impostazioni().interi("monitorScelto"),
              (std::vector<std::int64_t>{secondo.display.info.produttore,
                                         secondo.display.info.modello, 2}));
    w.pompa();
    // A direct DDC read must also reach the chosen monitor, not only the reads made by
    // MonitorASUS.
    EXPECT_EQ(DDC::get(0x10).valore()->cur, *secondo.monitor->valore(0x10));
    EXPECT_TRUE(w.monitor->registro().trasferimenti().empty());
    EXPECT_FALSE(secondo.monitor->registro().trasferimenti().empty());
    EXPECT_EQ(m.vcp(), MonitorASUS::analizza(secondo.monitor->modello().capacita));

    // Losing the chosen monitor changes what is driven but not what is stored, which is why
    // plugging it in again is enough to get it back.
    w.computer->scollegaDisplay(9);
    m.aggiorna();
    EXPECT_EQ(m.displayID(), w.display) << "the other while the chosen one is away";
    secondo.collega(w);
    m.aggiorna();
    EXPECT_EQ(m.displayID(), 9u);
    EXPECT_EQ(m.scelto(), secondo.identita());
}

// The command line's choice drives that monitor or none, and is not stored.
TEST(MonitorASUS, AnImposedMonitorIsTheOnlyOneDriven) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    SecondoMonitor secondo(w);
    secondo.collega(w);
    MonitorASUS& m = MonitorASUS::shared();
    m.imponi(secondo.identita());
    EXPECT_EQ(m.displayID(), 9u);
    // Here, unlike with scegli(), there is no falling back: the first monitor is still connected,
    // yet nothing is driven.
    w.computer->scollegaDisplay(9);
    m.aggiorna();
    EXPECT_EQ(m.displayID(), std::nullopt);
    EXPECT_EQ(m.scelto(), std::nullopt);
    // Lifting the imposition returns to the normal pick at once, without another aggiorna().
    m.imponi(std::nullopt);
    EXPECT_EQ(m.displayID(), w.display);
}

// A stored choice of another type or shape is no choice.
TEST(MonitorASUS, AStoredChoiceOfAnyShapeIsReadSafely) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    // One value of the wrong type, one list that is too short, one with a negative serial, and one
    // with a serial beyond 32 bits, which would turn into 0 if it were narrowed. Each must leave
    // the first display driven.
    const std::vector<Valore> storti{std::string("AUS"), std::vector<std::int64_t>{1715, 1},
                                     std::vector<std::int64_t>{1715, 1, -1},
                                     std::vector<std::int64_t>{1715, 1, 1LL << 40}};
    for (const Valore& storto : storti) {
        w.impostazioni().imposta("monitorScelto", storto);
        EXPECT_EQ(MonitorASUS::shared().scelto(), std::nullopt);
        MonitorASUS::shared().aggiorna();
        EXPECT_EQ(MonitorASUS::shared().displayID(), w.display);
    }
}

// Values cached of one monitor are never shown for another, nor its pending writes sent to it.
TEST(MonitorASUS, ChoosingAnotherMonitorDropsTheValuesOfTheFirst) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    SecondoMonitor secondo(w);
    secondo.collega(w);
    MonitorASUS& m = MonitorASUS::shared();
    m.aggiorna();
    w.pompa();
    Immagine& immagine = Immagine::shared();
    // Fills the cache with the first monitor's values, so that there is something to drop when the
    // choice changes.
    immagine.aggiornaTutti();
    ASSERT_TRUE(immagine.valore(Ctrl::luminosita));
    const std::optional<std::uint16_t> prima = secondo.monitor->valore(0x10);
    ASSERT_TRUE(prima);
    // The value is picked to differ from what the second monitor already has (8 if it has 7,
    // otherwise 7). A write that reached it by mistake would therefore change its value.
    immagine.imposta(Ctrl::luminosita, *prima == 7 ? 8 : 7);  // queued, not yet written

    m.scegli(secondo.identita());
    EXPECT_EQ(immagine.valore(Ctrl::luminosita), std::nullopt);
    EXPECT_TRUE(immagine.pendenti().empty());
    // Gives a leftover write the chance to run. Checking the monitor without this pump would prove
    // nothing.
    w.scritture().pompa();
    EXPECT_EQ(secondo.monitor->valore(0x10), prima);
}

// A usable string in the settings settles everything inside aggiorna(): no background job and no
// transfer on the bus.
TEST(MonitorASUS, CapabilitiesComeFromTheDefaultsFirst) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    w.impostazioni().imposta(chiavePA27JCV, std::string("vcp(10 12 E3(01 05))"));
    MonitorASUS& m = MonitorASUS::shared();
    m.aggiorna();
    EXPECT_TRUE(m.capacitaLette());
    // Codes and values are hexadecimal. A code without parentheses is kept with an empty value
    // list, while E3(01 05) gives 0xE3 the values 1 and 5.
    EXPECT_EQ(m.vcp(), (MappaVCP{{0x10, {}}, {0x12, {}}, {0xE3, {1, 5}}}));
    EXPECT_EQ(w.code().sfondo().inAttesa(), 0u);
    EXPECT_EQ(w.trasferimenti(), 0u);
    // The values declared for 0xE3 are mode codes, so 1 and 5 keep only Native and sRGB of the
    // offered choices.
    EXPECT_EQ(nomi(m.modiProArt()), (std::vector<std::string>{"Native", "sRGB"}));
    EXPECT_FALSE(m.haPBP());
}

TEST(MonitorASUS, ThenFromDisplayWidgetCenterWhoseStringIsKept) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    // A stored string with no codes in it counts as missing, so the search moves on to the file
    // and the useful string found there replaces it.
    w.impostazioni().imposta(chiavePA27JCV, std::string("no capabilities here"));
    // The entry is chosen by ModelName, not by position: the first one belongs to another model
    // and must be ignored.
    w.scriviInHome(fileDisplayWidget, R"j([
        {"ModelName": "PA32UCG", "CapabilityString": "vcp(10)"},
        {"ModelName": "PA27JCV", "CapabilityString": "(vcp(10 14(05 06) 60(11 1A)))",
         "FWVersion": "MCM104", "SeriesNumber": "S1"}])j");
    MonitorASUS& m = MonitorASUS::shared();
    m.aggiorna();
    EXPECT_TRUE(m.capacitaLette());
    EXPECT_EQ(w.impostazioni().testo(chiavePA27JCV), "(vcp(10 14(05 06) 60(11 1A)))");
    EXPECT_EQ(w.trasferimenti(), 0u);
    EXPECT_EQ(nomi(m.temperature()), (std::vector<std::string>{"6500K", "7500K"}));
    // The result follows the order of the full input list, not of the string: 11 comes before 1A
    // there, but USB-C, which is 1A, comes first here.
    EXPECT_EQ(nomi(m.ingressi()), (std::vector<std::string>{"USB-C", "HDMI"}));
    EXPECT_EQ(m.gamma(), MonitorASUS::tuttiIGamma());
}

TEST(MonitorASUS, ThenFromTheMonitorWithThreeTriesTwoSecondsApart) {
    ModelloMonitor muto = ModelloMonitor::pa27jcv();
    muto.capacita = "(prot(monitor)model(PA27JCV))";  // nothing usable in it
    MondoSimulato w(muto);
    w.scriviInHome(fileDisplayWidget, R"([{"ModelName": "PA27JCV", "CapabilityString": ""}])");
    MonitorASUS& m = MonitorASUS::shared();
    m.aggiorna();
    // Ten virtual seconds are enough for three tries and the two pauses between them.
    w.code().eseguiFino(w.orologio(), 10s);
    EXPECT_EQ(w.lettureCapacita(), 3);
    std::vector<Durata> inizi;
    const RegistroBus registro = w.monitor->registro();
    for (const auto& t : registro.trasferimenti()) {
        // Picks the request that opens each read: 0xF3 asks for a piece of the string and the last
        // offset byte is zero. The string is far shorter than 256 bytes, so later pieces never
        // have a zero there.
        if (t.scrittura && t.byte.size() == 5 && t.byte[1] == 0xF3 && t.byte[3] == 0) {
            inizi.push_back(t.quando);
        }
    }
    ASSERT_EQ(inizi.size(), 3u);
    EXPECT_GE(inizi[1] - inizi[0], 2s);
    EXPECT_GE(inizi[2] - inizi[1], 2s);
    // The string did arrive, but with no codes in it, so it is neither used nor stored. Storing it
    // would only leave a useless entry for this model.
    EXPECT_FALSE(m.capacitaLette());
    EXPECT_EQ(w.impostazioni().testo(chiavePA27JCV), std::nullopt);

    m.aggiorna();  // tried again on the next identification
    EXPECT_EQ(w.code().sfondo().inAttesa(), 1u);
}

// A failed read comes back when polling hears the monitor: at once after silence, then after
// 30 s, 2 min and 10 min while the monitor answers its controls, then only on display changes.
TEST(MonitorASUS, AFailedReadComesBackWithGrowingPauses) {
    ModelloMonitor modello = ModelloMonitor::pa27jcv();
    // The monitor stays silent on capability requests only, so reads fail while its controls can
    // still answer.
    modello.rispondeCapacita = false;
    MondoSimulato w(modello);
    MonitorASUS& m = MonitorASUS::shared();
    m.aggiorna();
    // Each read is three tries, each asking ten times for the first chunk.
    const auto letture = [&] { return w.lettureCapacita() / 30; };
    w.code().eseguiFino(w.orologio(), 10s);  // fails with nothing heard: the monitor was silent
    ASSERT_EQ(letture(), 1);

    // Polling hears the monitor every second from now on.
    std::vector<Durata> riletture;
    int lette = letture();
    // The pauses add up to about 12 and a half minutes. Running on to 40 leaves ample time for an
    // unwanted fifth read to appear.
    while (w.adesso() < 40min) {
        // Stands in for a polling round that got an answer. Calling it every second shows that the
        // pauses, not the number of answers, decide when to read again.
        m.monitorRisponde();
        w.code().eseguiFino(w.orologio(), w.adesso() + 1s);
        if (letture() > lette) {
            riletture.push_back(w.adesso());
            lette = letture();
        }
    }
    // One read at once and three after the growing pauses; after that, answers alone no longer
    // start another.
    ASSERT_EQ(riletture.size(), 4u);
    EXPECT_LT(riletture[0], 20s);                 // at once: it had been silent
    // The times mark when a read's last request was seen, not when it began. The gaps therefore
    // include the tries themselves, and the upper limit is looser than 30 s.
    EXPECT_GE(riletture[1] - riletture[0], 30s);  // then answering controls: growing pauses
    EXPECT_LT(riletture[1] - riletture[0], 45s);
    EXPECT_GE(riletture[2] - riletture[1], 2min);
    EXPECT_GE(riletture[3] - riletture[2], 10min);

    m.aggiorna();  // a display change asks again
    EXPECT_EQ(w.code().sfondo().inAttesa(), 1u);
}

TEST(MonitorASUS, AnotherModelDropsThePreviousCapabilitiesAtOnce) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    MonitorASUS& m = MonitorASUS::shared();
    m.aggiorna();
    w.code().sfondo().pompa();
    ASSERT_TRUE(m.capacitaLette());

    w.computer->scollegaDisplay(w.display);
    auto tuf = std::make_shared<MonitorSimulato>(w.orologio(), ModelloMonitor::vg27aq());
    tuf->impostaComputer(0x0F, true);
    w.computer->collegaMonitor(tuf, 0x0F);
    m.aggiorna();
    // Checked before the queue is pumped: the new name is there at once and the old map is already
    // gone, so the old monitor's limits are never applied to the new one.
    EXPECT_EQ(m.modello(), "VG27AQ");
    EXPECT_FALSE(m.capacitaLette());
    EXPECT_TRUE(m.vcp().empty());
    // The first try still goes to the old, dead channel; running out of tries forgets it, and
    // the next try, 2 s later, finds the new monitor.
    w.code().sfondo().pompa();
    EXPECT_TRUE(m.capacitaLette());
    // These answers come from the new monitor's own string. With nothing known, haModiProArt() and
    // haPBP() would both be true.
    EXPECT_FALSE(m.haModiProArt());
    EXPECT_TRUE(m.modiProArt().empty());
    EXPECT_FALSE(m.haPBP());
    EXPECT_EQ(nomi(m.temperature()), (std::vector<std::string>{"6500K", "7500K", "9300K"}));
    EXPECT_EQ(nomi(m.ingressi()), (std::vector<std::string>{"HDMI", "HDMI 2", "DisplayPort"}));
    EXPECT_TRUE(w.impostazioni().testo("capacita.VG27AQ"));
}

TEST(MonitorASUS, AReadFinishingAfterAModelChangeIsDropped) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    MonitorASUS& m = MonitorASUS::shared();
    m.aggiorna();
    // The monitor is swapped while the read is queued.
    w.computer->scollegaDisplay(w.display);
    auto tuf = std::make_shared<MonitorSimulato>(w.orologio(), ModelloMonitor::vg27aq());
    tuf->impostaComputer(0x0F, true);
    w.computer->collegaMonitor(tuf, 0x0F);
    m.aggiorna();  // the read in flight blocks a second one
    EXPECT_EQ(w.code().sfondo().inAttesa(), 1u);
    // The queued read was requested for the first model. Running it must leave that model's key
    // empty and still end with the new monitor's string stored under its own key, although no
    // second job was queued.
    w.code().sfondo().pompa();
    EXPECT_EQ(w.impostazioni().testo(chiavePA27JCV), std::nullopt);
    EXPECT_EQ(w.impostazioni().testo("capacita.VG27AQ"), tuf->modello().capacita);
    EXPECT_EQ(m.vcp(), MonitorASUS::analizza(tuf->modello().capacita));
}

TEST(MonitorASUS, ABrokenFirmwareStringStillGivesItsCodes) {
    MondoSimulato w(ModelloMonitor::va27ehe(), ComputerSimulato::asus("VA27EHE"));
    MonitorASUS& m = MonitorASUS::shared();
    m.aggiorna();
    w.code().sfondo().pompa();
    ASSERT_TRUE(m.capacitaLette());
    EXPECT_TRUE(m.supporta(0x10));
    // The unclosed list swallows the rest; what is nested in it is no value of its own.
    EXPECT_EQ(m.valori(0x14), (std::vector<int>{5, 6, 8, 0x60, 0xCC, 0xCC}));
    // 0xCC was taken as a value of 0x14 and not as a code, so it has no list of its own. filtra()
    // treats an undeclared code as no limit and returns all the languages.
    EXPECT_EQ(m.valori(0xCC), std::nullopt);
    EXPECT_EQ(m.filtra(Sistema::lingue(), 0xCC), Sistema::lingue());
}

TEST(MonitorASUS, FiltraKeepsDeclaredValuesAfterTheTransform) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    w.impostazioni().imposta(chiavePA27JCV, std::string("vcp(CC(02 05) 72(78 8C))"));
    MonitorASUS& m = MonitorASUS::shared();
    m.aggiorna();
    EXPECT_EQ(nomi(m.filtra(Sistema::lingue(), 0xCC)),
              (std::vector<std::string>{"Italiano", "English"}));
    // The transform brings an entry's value into the form the monitor declares. Gamma entries
    // carry it in the high byte, so 0x7800 >> 8 gives 0x78, which is in the list. Without the
    // shift nothing would match.
    EXPECT_EQ(nomi(m.filtra(MonitorASUS::tuttiIGamma(), 0x72, [](int v) { return v >> 8; })),
              (std::vector<std::string>{"2.2", "2.4"}));
    // Code 0x10 is not in the string, so the list comes back whole.
    EXPECT_EQ(m.filtra(MonitorASUS::tuttiIGamma(), 0x10), MonitorASUS::tuttiIGamma());
    // gamma() offers the full list even though 0x72 is declared with two values; only the explicit
    // filter above narrows it.
    EXPECT_EQ(m.gamma(), MonitorASUS::tuttiIGamma());
}

// The checkpoint holds the filtered results, not only the raw string: modes are given by name, and
// codes become text keys such as "0xE3" with their values as numbers.
TEST(MonitorASUS, DescribesItselfForCheckpoints) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    w.impostazioni().imposta(chiavePA27JCV, std::string("vcp(10 E3(01 05) F4 F7)"));
    MonitorASUS::shared().aggiorna();
    const nlohmann::json d = MonitorASUS::shared().descrivi();
    EXPECT_EQ(d["modello"], "PA27JCV");
    EXPECT_EQ(d["serie"], "ProArt");
    EXPECT_EQ(d["capacitaLette"], true);
    EXPECT_EQ(d["vcp"]["0xE3"], (std::vector<int>{1, 5}));
    // This string declares F4 and F7, and haPBP is true; the stored string without them, in the
    // settings test above, gave false.
    EXPECT_EQ(d["haPBP"], true);
    EXPECT_EQ(d["haRGB"], false);
    EXPECT_EQ(d["modiProArt"], (std::vector<std::string>{"Native", "sRGB"}));
    // Code 0xCC is not declared here, so the languages are reported in full.
    EXPECT_EQ(d["lingue"].size(), Sistema::lingue().size());
}

}  // namespace
}  // namespace velarco
