/*
 * Drives the registry of global shortcuts against a simulated computer: assigning, storing,
 * registering hot keys, delivering presses and reading stored text back. Control goes from imposta
 * to the settings and the computer's table of hot keys; a press comes back as the action's index,
 * 0 to 18, and its action runs in a later turn of the main queue. Fixture tests start from a
 * running application, while those on stored values write the settings before asking for the
 * registry, which must load them. Damaged text and writer processes killed in mid-save check that
 * a stored value is read whole or not at all.
 */
#include "shortcuts/Scorciatoie.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "../base/CartellaTemporanea.h"
#include "../base/ScrittoreUcciso.h"
#include "../panel/MondoPannello.h"
#include "app/EseguiScorciatoia.h"
#include "base/ImpostazioniFile.h"

namespace velarco {
namespace {

using A = AzioneScorciatoia;
using C = Combinazione;
using Stato = ComputerSimulato::Stato;

// Control is 262144 and option 524288, so cao is 786432; command adds 1048576 and caoCmd becomes
// 1835008. Those sums appear in the stored JSON below, while carbon() gives the other numbering,
// 0x1800 and 0x1900, under which the computer holds its hot keys.
constexpr std::uint64_t cao = C::control | C::option;
constexpr std::uint64_t caoCmd = C::control | C::option | C::command;
constexpr std::uint32_t tastoP = 35, tastoK = 40, tastoL = 37;

// Takes a view and not a C string, so a text with a zero byte in it keeps its full length when the
// caller states one.
Bytes byte(std::string_view testo) {
    return Bytes(testo.begin(), testo.end());
}

// The shortcuts' world: the application started, so the registry listens to hot keys.
class ScorciatoieTest : public ::testing::Test {
  protected:
    static Scorciatoie& s() { return Scorciatoie::shared(); }

    void memorizza(Valore valore) {
        w.mondo.impostazioni().imposta(std::string(Scorciatoie::chiave), std::move(valore));
    }
    // Gives nullopt when the key is absent, which tells a store that was never written from one
    // that holds an empty list.
    std::optional<Valore> memorizzato(std::string_view chiave = Scorciatoie::chiave) {
        return w.mondo.impostazioni().valore(std::string(chiave));
    }
    // The hot keys the computer holds for this application: (id, key, modifiers).
    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> registrati() const {
        // The tuples are copied out inside leggi, so the result does not change with the
        // computer's state afterwards. They follow the order of tastiRegistrati, and the tests
        // that compare whole vectors depend on it.
        return w.mondo.computer->leggi([](const Stato& s) {
            std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> r;
            for (const auto& [_, t] : s.tastiRegistrati)
                r.emplace_back(t.id, t.tasto, t.modificatori);
            return r;
        });
    }
    // Another application takes `c` before this one registers.
    void presaDaAltri(C c) {
        w.mondo.computer->modifica([&](Stato& s) { s.tastiAltrui.insert({c.tasto, c.carbon()}); });
    }
    // Returns whether the computer had a hot key for the combination. The pump then runs both the
    // delivery and the action deferred by it, so the effects can be checked as soon as this
    // returns.
    bool premi(C c) {
        const bool ricevuto = w.mondo.computer->premiTasto(c.tasto, c.carbon());
        w.mondo.pompa();
        return ricevuto;
    }
    // The count runs from the start of the fixture and is not reset by a press, so an unchanged
    // number is what shows that a press did nothing.
    int aperture() const {
        return static_cast<int>(
            std::count(w.finestre.chiamate.begin(), w.finestre.chiamate.end(), "showPannello"));
    }

    MondoPannello w;
};

TEST_F(ScorciatoieTest, WithNothingStoredNothingIsAssignedOrRegistered) {
    EXPECT_TRUE(s().assegnate().empty());
    EXPECT_TRUE(s().nonRegistrate().empty());
    EXPECT_TRUE(registrati().empty());
    EXPECT_EQ(memorizzato(), std::nullopt);
}

TEST_F(ScorciatoieTest, ASetShortcutIsStoredRegisteredUnderItsIndexAndRunsOncePerPress) {
    const C c{tastoP, caoCmd};
    s().imposta(c, A::pannello);
    s().imposta(C{tastoK, cao}, A::principaleSuccessivo);
    EXPECT_EQ(s().assegnate(),
              (Scorciatoie::Assegnate{{A::pannello, c}, {A::principaleSuccessivo, {tastoK, cao}}}));
    // Compared byte for byte: names and objects alternate in one flat array, actions in index
    // order and the fields of each object in alphabetical order. A change of layout fails here
    // even if it still decodes.
    EXPECT_EQ(memorizzato(),
              Valore(byte(R"(["pannello",{"modificatori":1835008,"tasto":35},)"
                          R"("principaleSuccessivo",{"modificatori":786432,"tasto":40}])")));
    // The identifiers are the actions' indexes, 0 for pannello and 18 for principaleSuccessivo.
    // The modifiers are in the computer's numbering: 1835008 in the store is 0x1900 here, and
    // 786432 is 0x1800.
    EXPECT_EQ(registrati(), (std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>>{
                                {0, tastoP, 0x1900}, {18, tastoK, 0x1800}}));

    EXPECT_TRUE(premi(c));
    EXPECT_EQ(aperture(), 1);
    EXPECT_FALSE(premi(C{tastoL, caoCmd}));
    EXPECT_EQ(aperture(), 1);
}

TEST_F(ScorciatoieTest, TheActionRunsOnTheMainQueueAfterThePressIsDelivered) {
    s().imposta(C{tastoP, caoCmd}, A::pannello);
    // Pressed directly because premi would pump the queue to its end and hide the two separate
    // steps.
    w.mondo.computer->premiTasto(tastoP, C{tastoP, caoCmd}.carbon());
    CodaManuale& principale = w.mondo.code().principale();
    ASSERT_TRUE(principale.passo());  // the platform delivers the press
    EXPECT_EQ(aperture(), 0);
    ASSERT_TRUE(principale.passo());  // the action deferred by the handler
    EXPECT_EQ(aperture(), 1);
}

TEST_F(ScorciatoieTest, IdentifiersAbove18AreIgnored) {
    s().imposta(C{tastoP, caoCmd}, A::pannello);
    // 19 is the first value past the last index, 18, and 0xFFFFFFFF is the largest a 32-bit
    // identifier can hold, which would turn up as -1 if it were read as signed.
    for (std::uint32_t id : {19u, 999u, 0xFFFFFFFFu}) {
        w.mondo.computer->notifiche().tastoRapido.notifica(id);
    }
    w.mondo.pompa();
    EXPECT_EQ(aperture(), 0);
    // Identifier 0 arrives by the same route and still works, so the three before it were dropped
    // without ending the subscription.
    w.mondo.computer->notifiche().tastoRapido.notifica(0);
    w.mondo.pompa();
    EXPECT_EQ(aperture(), 1);
}

// The registry knows no action's effect: a press hands the action to the function it was
// started with, on the main queue.
TEST(ScorciatoieAvviateTest, APressHandsItsActionToWhatStartedTheRegistry) {
    MondoSimulato mondo;
    std::vector<AzioneScorciatoia> ricevute;
    Scorciatoie::shared().avvia([&](AzioneScorciatoia azione) { ricevute.push_back(azione); });
    // Five notifications with one unknown identifier, 19, and one repeated, 12: four actions must
    // come out, in the order of arrival and with the repeat kept.
    for (const std::uint32_t id : {12u, 19u, 0u, 18u, 12u}) {
        mondo.computer->notifiche().tastoRapido.notifica(id);
    }
    CodaManuale& principale = mondo.code().principale();
    // The five deliveries were queued first and each action is queued behind them, so exactly five
    // steps deliver everything without running an action.
    for (int consegna = 0; consegna < 5; ++consegna) ASSERT_TRUE(principale.passo());
    EXPECT_TRUE(ricevute.empty()) << "never inside the event's delivery";
    principale.pompa();
    EXPECT_EQ(ricevute, (std::vector<AzioneScorciatoia>{A::ruota90, A::pannello,
                                                        A::principaleSuccessivo, A::ruota90}));
}

TEST_F(ScorciatoieTest, ARefusedRegistrationIsReportedAndTheOthersStillWork) {
    // Key 40 cannot clash with the other combinations of the loop, whose key codes are the indexes
    // 0 to 18.
    const C presa{tastoK, caoCmd};
    presaDaAltri(presa);
    int avvisi = 0;
    const Iscrizione osservatore = s().osserva([&] { ++avvisi; });
    // Every action gets a combination; the zone 1 one is taken by another application.
    for (const A a : A::allCases) {
        // Using the index as key code makes the combinations distinct and lets the loop below
        // compare key and identifier directly.
        s().imposta(a == A::zona1 ? presa : C{a.indice(), cao}, a);
    }
    // One notice for each of the 19 calls, the refused one included: observers must hear of a
    // failed registration too.
    EXPECT_EQ(avvisi, 19);
    EXPECT_EQ(s().nonRegistrate(), (std::set<AzioneScorciatoia>{A::zona1}));
    EXPECT_EQ(s().assegnate().size(), 19u);
    std::set<std::uint32_t> ids;
    for (const auto& [id, tasto, modificatori] : registrati()) {
        ids.insert(id);
        EXPECT_EQ(tasto, id) << "each under its own action's identifier";
    }
    std::set<std::uint32_t> attesi;
    for (std::uint32_t i = 0; i < 19; ++i) attesi.insert(i);
    attesi.erase(A(A::zona1).indice());
    EXPECT_EQ(ids, attesi);
    // The enumerator converts to its index, 0, which is the key code that pannello was given in
    // the loop.
    EXPECT_TRUE(premi(C{A::pannello, cao}));
    EXPECT_EQ(aperture(), 1);

    // Freed by the other application, it registers at the next pass.
    w.mondo.computer->modifica([](Stato& s) { s.tastiAltrui.clear(); });
    // The refusal left zona1 assigned, so a new pass over the assignments is enough to register
    // it; nothing has to be set again.
    s().registraTutte();
    EXPECT_TRUE(s().nonRegistrate().empty());
    EXPECT_EQ(registrati().size(), 19u);
}

TEST_F(ScorciatoieTest, RemovingAShortcutUnregistersItAndStoresTheRest) {
    s().imposta(C{tastoP, caoCmd}, A::pannello);
    s().imposta(C{tastoK, cao}, A::ruota90);
    // An empty combination is how an assignment is removed. It must take the hot key away from the
    // computer as well as the entry from the store.
    s().imposta(std::nullopt, A::pannello);
    EXPECT_EQ(s().assegnate(), (Scorciatoie::Assegnate{{A::ruota90, {tastoK, cao}}}));
    EXPECT_EQ(registrati(), (std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>>{
                                {12, tastoK, 0x1800}}));
    EXPECT_FALSE(premi(C{tastoP, caoCmd}));
    // value() throws if nothing is stored and std::get if it is not Bytes, so the stored type is
    // checked along with the content.
    const Bytes scritto = std::get<Bytes>(memorizzato().value());
    EXPECT_EQ(Scorciatoie::decodifica(std::string(scritto.begin(), scritto.end())),
              s().assegnate());
}

TEST(ScorciatoieMemorizzateTest, StoredShortcutsLoadInAnyOrderAndRegisterAtStart) {
    MondoSimulato mondo;
    // Written before the registry is first asked for, because that is the value it must load.
    // Actions and fields are both out of the order that saving uses, so loading must not depend on
    // either.
    mondo.impostazioni().imposta(
        std::string(Scorciatoie::chiave),
        byte(
            R"(["zona4",{"tasto":21,"modificatori":786432},"pannello",{"modificatori":1835008,"tasto":35}])"));
    Scorciatoie& registro = Scorciatoie::shared();
    EXPECT_EQ(registro.assegnate(),
              (Scorciatoie::Assegnate{{A::pannello, {tastoP, caoCmd}}, {A::zona4, {21, cao}}}));
    // Loading and registering are separate: the assignments are already known here, but the
    // computer holds no hot key until the application has launched.
    EXPECT_TRUE(mondo.computer->leggi([](const Stato& s) { return s.tastiRegistrati.empty(); }));

    // The application's start-up registers them, and a press reaches its action.
    FinestreRegistrate finestre;
    // The last argument receives a function and drops it, so whatever start-up passes there is not
    // run.
    AppDelegate::shared().applicationDidFinishLaunching(finestre, {}, [](std::function<void()>) {});
    mondo.pompa();
    EXPECT_EQ(mondo.computer->leggi([](const Stato& s) { return s.tastiRegistrati.size(); }), 2u);
    EXPECT_TRUE(mondo.computer->premiTasto(tastoP, C{tastoP, caoCmd}.carbon()));
    mondo.pompa();
    EXPECT_EQ(std::ranges::count(finestre.chiamate, "showPannello"), 1);
}

// A valid text is an array of pairs, a known action name followed by an object with two unsigned
// integers, tasto and modificatori. One bad element discards the good pairs beside it, so a partly
// read value can never pass for the user's full set. For the masked case, 327936 is 262144 +
// 65792, and only 262144 remains.
TEST(ScorciatoieMemorizzateTest, TheDecoderTakesAWholeValueOrNothing) {
    const struct {
        const char* testo;
        std::optional<Scorciatoie::Assegnate> atteso;
    } casi[] = {
        {"[]", Scorciatoie::Assegnate{}},
        {R"(["ruota0",{"tasto":1,"modificatori":262144}])",
         Scorciatoie::Assegnate{{A::ruota0, {1, C::control}}}},
        // The same action twice keeps the last.
        {R"(["ruota0",{"tasto":1,"modificatori":262144},"ruota0",{"tasto":2,"modificatori":262144}])",
         Scorciatoie::Assegnate{{A::ruota0, {2, C::control}}}},
        // Bits beside the four modifiers are not kept.
        {R"(["ruota0",{"tasto":1,"modificatori":327936}])",
         Scorciatoie::Assegnate{{A::ruota0, {1, C::control}}}},
        // Extra fields are no harm.
        {R"(["ruota0",{"tasto":1,"modificatori":262144,"nuovo":true}])",
         Scorciatoie::Assegnate{{A::ruota0, {1, C::control}}}},
        {"", std::nullopt},
        {"non json", std::nullopt},
        {R"({"ruota0":{"tasto":1,"modificatori":262144}})", std::nullopt},
        {R"(["ruota0"])", std::nullopt},
        {R"(["ruota0",{"tasto":1,"modificatori":262144},"ruota90"])", std::nullopt},
        {R"(["ruota0",{"tasto":1,"modificatori":262144},"sconosciuta",{"tasto":1,"modificatori":262144}])",
         std::nullopt},
        {R"([3,{"tasto":1,"modificatori":262144}])", std::nullopt},
        {R"(["ruota0","ruota0"])", std::nullopt},
        {R"(["ruota0",{"tasto":1}])", std::nullopt},
        {R"(["ruota0",{"tasto":"1","modificatori":262144}])", std::nullopt},
        {R"(["ruota0",{"tasto":99999999999,"modificatori":262144}])", std::nullopt},
        {R"(["ruota0",{"tasto":1,"modificatori":-262144}])", std::nullopt},
        {R"(["ruota0",{"tasto":1,"modificatori":262144}] x)", std::nullopt},
        {"[\"ruota0\",{\"tasto\":1,\"modificatori\":262144},\"\xff\",{}]", std::nullopt},
    };
    for (const auto& caso : casi)
        EXPECT_EQ(Scorciatoie::decodifica(caso.testo), caso.atteso) << caso.testo;
    // Nested without end.
    EXPECT_EQ(Scorciatoie::decodifica(std::string(100000, '[')), std::nullopt);
    // Here the brackets balance, so the text is well-formed JSON of the wrong shape, and depth has
    // to be survived without a syntax error to stop the parser early.
    EXPECT_EQ(Scorciatoie::decodifica(std::string(50000, '[') + std::string(50000, ']')),
              std::nullopt);
}

// Stored text mangled at random, 10^5 times: the decoder gives a whole value or none, and what
// it gives stores and reads back the same.
TEST(ScorciatoieMemorizzateTest, RandomlyDamagedValuesDecodeWholeOrNotAtAll) {
    // Covers both ends of the modifiers: none at all for modoP3 and the whole mask for zona4.
    const std::string base = Scorciatoie::codifica(
        {{A::pannello, {tastoP, caoCmd}}, {A::modoP3, {96, 0}}, {A::zona4, {21, C::maschera}}});
    // Fragments chosen to hit the parser's limits: 4294967296 is 2^32 and 18446744073709551616 is
    // 2^64, each one past its integer type, 1e400 is beyond a double, and \xC3 begins a UTF-8
    // sequence that it does not complete.
    const std::string pezzi[] = {"1e400",
                                 "-",
                                 "null",
                                 "\"",
                                 "{",
                                 "}",
                                 "[",
                                 "]",
                                 ",",
                                 ":",
                                 "true",
                                 "18446744073709551616",
                                 "4294967296",
                                 "0.5",
                                 "\\u0000",
                                 "\xC3",
                                 "\"ruota0\",",
                                 "\"tasto\":",
                                 "\"modificatori\":"};
    // A fixed seed makes each run mangle the same way, so a failure can be repeated.
    std::mt19937_64 caso(15);
    int decodificati = 0;
    for (int i = 0; i < 100000; ++i) {
        std::string testo = base;
        const int cambi = 1 + static_cast<int>(caso() % 4);
        // An earlier change may have emptied the text; stopping then avoids the modulo by zero in
        // the next line.
        for (int k = 0; k < cambi && !testo.empty(); ++k) {
            const std::size_t dove = caso() % testo.size();
            switch (caso() % 4) {
                case 0:
                    testo[dove] = static_cast<char>(caso() % 256);
                    break;
                case 1:
                    // The count may run past the end; erase clips it, and dove is below the size,
                    // so the call does not throw.
                    testo.erase(dove, 1 + caso() % 8);
                    break;
                case 2:
                    testo.insert(dove, pezzi[caso() % std::size(pezzi)]);
                    break;
                default:
                    testo.resize(dove);
                    break;
            }
        }
        if (const std::optional<Scorciatoie::Assegnate> a = Scorciatoie::decodifica(testo)) {
            ++decodificati;
            // Equal values mean that no bit outside the four modifiers got through the decoder,
            // whatever number the damage produced.
            for (const auto& [_, c] : *a) EXPECT_EQ(c.flags(), c.modificatori) << testo;
            EXPECT_EQ(Scorciatoie::decodifica(Scorciatoie::codifica(*a)), a) << testo;
        }
    }
    // Without this the loop would also pass if the decoder refused everything.
    EXPECT_GT(decodificati, 0);
}

// Whatever is stored, start-up and presses of any identifier neither crash nor run what is
// not registered.
TEST(ScorciatoieMemorizzateTest, AnyStoredShapeAndAnyPressIdentifierAreSafe) {
    // Mixes unreadable texts, JSON of the wrong shape, two actions sharing one combination, and
    // numbers at the top of 32 and 64 bits.
    const std::string testi[] = {
        "",
        "[",
        "null",
        "{}",
        "[1,2]",
        R"(["pannello",{"tasto":35,"modificatori":1835008}])",
        R"(["pannello",{"tasto":35,"modificatori":1835008},"ruota0",{"tasto":35,"modificatori":1835008}])",
        R"(["ruota0",{"tasto":4294967295,"modificatori":18446744073709551615}])"};
    std::mt19937_64 caso(8);
    for (const std::string& testo : testi) {
        // A new world for each text, so assignments and hot keys of one round do not reach the
        // next.
        MondoSimulato mondo(ModelloMonitor::pa27jcv());
        mondo.impostazioni().imposta(std::string(Scorciatoie::chiave), byte(testo));
        Scorciatoie& registro = Scorciatoie::shared();
        registro.avvia(eseguiScorciatoia);
        for (int i = 0; i < 200; ++i) {
            // Odd rounds take any 32-bit value; even ones stay within 0 to 39, so that valid
            // identifiers, 0 to 18, and those just above them come up often.
            const auto id = static_cast<std::uint32_t>(i % 2 ? caso() : caso() % 40);
            mondo.computer->notifiche().tastoRapido.notifica(id);
        }
        mondo.pompa();
        EXPECT_EQ(registro.assegnate(),
                  Scorciatoie::decodifica(testo).value_or(Scorciatoie::Assegnate{}));
        // Holds whichever of two equal combinations the computer accepts: each assignment is
        // either registered or listed as refused. With nothing decoded it reads 0 - 0 = 0.
        EXPECT_EQ(registro.assegnate().size() - registro.nonRegistrate().size(),
                  mondo.computer->leggi([](const Stato& s) { return s.tastiRegistrati.size(); }));
    }
}

TEST(ScorciatoieMemorizzateTest, AValueThatDoesNotDecodeLoadsNothingAndIsKeptAsideAtTheFirstSave) {
    // Four ways to be unreadable: bytes with a good pair followed by an unknown name, a string, an
    // integer, and raw bytes. The explicit length 2 is needed because a plain literal would end at
    // its leading zero.
    for (const Valore& illeggibile :
         {Valore(byte(R"(["pannello",{"tasto":35,"modificatori":1835008},"futura",{}])")),
          Valore(std::string("[")), Valore(std::int64_t{7}),
          Valore(byte(std::string_view("\0\1", 2)))}) {
        MondoSimulato mondo;
        Impostazioni& impostazioni = mondo.impostazioni();
        impostazioni.imposta(std::string(Scorciatoie::chiave), illeggibile);
        Scorciatoie& registro = Scorciatoie::shared();
        registro.avvia(eseguiScorciatoia);
        EXPECT_TRUE(registro.assegnate().empty());
        EXPECT_TRUE(
            mondo.computer->leggi([](const Stato& s) { return s.tastiRegistrati.empty(); }));
        // Left as it is until the user changes something.
        registro.registraTutte();
        // A registration pass must not write. Replacing the value here would lose it before the
        // user had changed anything.
        EXPECT_EQ(impostazioni.valore(std::string(Scorciatoie::chiave)), illeggibile);
        EXPECT_EQ(impostazioni.valore(std::string(Scorciatoie::chiaveIlleggibile)), std::nullopt);

        registro.imposta(C{tastoK, cao}, A::ruota0);
        // The first save copies the unreadable value to the second key before the new list takes
        // its place, with its type unchanged, as the integer and string cases show.
        EXPECT_EQ(impostazioni.valore(std::string(Scorciatoie::chiaveIlleggibile)), illeggibile);
        EXPECT_EQ(impostazioni.valore(std::string(Scorciatoie::chiave)),
                  Valore(byte(R"(["ruota0",{"modificatori":786432,"tasto":40}])")));
        // Later saves leave what was kept aside alone.
        registro.imposta(std::nullopt, A::ruota0);
        EXPECT_EQ(impostazioni.valore(std::string(Scorciatoie::chiaveIlleggibile)), illeggibile);
    }
}

// One store with its chain of writers, each started when the last one is dead: the stored
// shortcuts are always a whole value, the last one saved or a newer one.
void percorri(const std::filesystem::path& cartella, std::uint32_t seme, int giri) {
    const std::filesystem::path percorso = cartella / "preferenze.json";
    const std::filesystem::path computer = cartella / "computer";
    std::filesystem::create_directories(computer);
    const C pannello{tastoP, caoCmd};
    // A temporary, gone before the first writer starts, so this object is not open on the file
    // together with another process.
    ImpostazioniFile(percorso).imposta(
        std::string(Scorciatoie::chiave),
        byte(Scorciatoie::codifica({{A::pannello, pannello}, {A::ruota0, {0, cao}}})));
    std::mt19937 caso(seme);
    std::uint32_t ultimo = 0;
    for (int giro = 0; giro < giri; ++giro) {
        ScrittoreUcciso scrittore(SCRITTORE_SCORCIATOIE, {percorso.string(), computer.string()});
        // A failed ASSERT returns from percorri alone: this chain stops and those in the other
        // threads go on.
        ASSERT_TRUE(scrittore.avviato());
        // Waits for 0, 1 or 2 confirmed saves, so the kill may come before the first one as well
        // as after some.
        const int salvati = static_cast<int>(caso() % 3);
        for (int i = 0; i < salvati; ++i) EXPECT_TRUE(scrittore.salvato()) << "giro " << giro;
        scrittore.uccidiDopo(static_cast<int>(caso() % 60));

        // Opened anew after the kill, so what is read comes from the disk and not from an earlier
        // object's memory.
        ImpostazioniFile riaperto(percorso);
        const std::optional<Bytes> scritto = riaperto.byte(std::string(Scorciatoie::chiave));
        ASSERT_TRUE(scritto) << "giro " << giro;
        const std::optional<Scorciatoie::Assegnate> letto =
            Scorciatoie::decodifica(std::string(scritto->begin(), scritto->end()));
        ASSERT_TRUE(letto) << "giro " << giro;
        ASSERT_EQ(letto->size(), 2u) << "giro " << giro;
        EXPECT_EQ(letto->at(A::pannello), pannello) << "giro " << giro;
        const std::uint32_t ora = letto->at(A::ruota0).tasto;
        // Confirmed saves must have survived. With ultimo 7 and salvati 2 the file must hold at
        // least 9; 10 is also right, since a save can be complete on disk before its confirmation
        // is read.
        EXPECT_GE(ora, ultimo + static_cast<std::uint32_t>(salvati)) << "giro " << giro;
        ultimo = ora;
        // A value set aside would mean that some writer of the chain found the stored shortcuts
        // unreadable when it started.
        EXPECT_EQ(riaperto.valore(std::string(Scorciatoie::chiaveIlleggibile)), std::nullopt);
    }
}

// Real processes killed at random system calls while they save shortcuts, 200 in all over four
// stores at once.
TEST(ScorciatoieSalvate, WritersKilledWhileSavingLeaveTheOldOrTheNewValueWhole) {
    constexpr int corsie = 4;
    constexpr int giriPerCorsia = 50;
    // Declared before the threads and thus destroyed after them; the lanes work in its subfolders
    // until they are joined.
    CartellaTemporanea cartella;
    std::vector<std::thread> fili;
    for (int c = 0; c < corsie; ++c) {
        // The lane number is captured by value because the loop changes it while threads are
        // starting. It gives each lane its own folder and seed, so the four share no file.
        fili.emplace_back([&, c] {
            percorri(cartella / std::to_string(c), 8150u + static_cast<std::uint32_t>(c),
                     giriPerCorsia);
        });
    }
    for (std::thread& filo : fili) filo.join();
}

}  // namespace
}  // namespace velarco
