// The description rewrite against LittleCMS: what it writes must open there, read back the new
// name and keep every other tag as it was.
#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../StessiByte.h"
#include "colour/ProfiliColore.h"
#include "colour/ProfiliStandard.h"

namespace velarco::ProfiliColore {
namespace {

using Byte = std::vector<std::uint8_t>;

struct Voce {
    std::uint32_t firma;
    std::uint32_t posizione;
    std::uint32_t dimensione;
};

std::uint32_t leggi32(const Byte& b, std::size_t i) {
    return std::uint32_t{b[i]} << 24 | std::uint32_t{b[i + 1]} << 16 |
           std::uint32_t{b[i + 2]} << 8 | b[i + 3];
}

void scrivi32(Byte& b, std::size_t i, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) b[i + k] = static_cast<std::uint8_t>(v >> (24 - 8 * k));
}

constexpr std::uint32_t firma(const char (&s)[5]) {
    return std::uint32_t(std::uint8_t(s[0])) << 24 | std::uint32_t(std::uint8_t(s[1])) << 16 |
           std::uint32_t(std::uint8_t(s[2])) << 8 | std::uint8_t(s[3]);
}
constexpr std::uint32_t desc = firma("desc");

// The tag table of a profile that rinomina accepted.
std::vector<Voce> tabella(const Byte& b) {
    std::vector<Voce> voci(leggi32(b, 128));
    for (std::size_t i = 0; i < voci.size(); ++i) {
        const std::size_t base = 132 + 12 * i;
        voci[i] = {leggi32(b, base), leggi32(b, base + 4), leggi32(b, base + 8)};
    }
    return voci;
}

Byte blocco(const Byte& b, const Voce& v) {
    return {b.begin() + v.posizione, b.begin() + v.posizione + v.dimensione};
}

struct ChiudiProfilo {
    void operator()(void* p) const { cmsCloseProfile(p); }
};
using Profilo = std::unique_ptr<void, ChiudiProfilo>;

Profilo apri(const Byte& b) {
    return Profilo(cmsOpenProfileFromMem(b.data(), static_cast<cmsUInt32Number>(b.size())));
}

Byte salva(cmsHPROFILE profilo) {
    cmsUInt32Number n = 0;
    EXPECT_TRUE(cmsSaveProfileToMem(profilo, nullptr, &n));
    Byte b(n);
    EXPECT_TRUE(cmsSaveProfileToMem(profilo, b.data(), &n));
    return b;
}

// The en-US description as UTF-16 code units, however wide LittleCMS's characters are.
std::optional<std::u16string> descrizione(cmsHPROFILE profilo) {
    const auto* mlu = static_cast<const cmsMLU*>(cmsReadTag(profilo, cmsSigProfileDescriptionTag));
    if (!mlu) return std::nullopt;
    const cmsUInt32Number n = cmsMLUgetWide(mlu, "en", "US", nullptr, 0);
    std::vector<wchar_t> testo(n / sizeof(wchar_t) + 1);
    cmsMLUgetWide(mlu, "en", "US", testo.data(), n);
    std::u16string unita;
    for (wchar_t c : testo) {
        if (c == 0) break;
        const auto punto = static_cast<char32_t>(c);
        if (punto < 0x10000) {
            unita.push_back(static_cast<char16_t>(punto));
        } else {
            unita.push_back(static_cast<char16_t>(0xD800 + ((punto - 0x10000) >> 10)));
            unita.push_back(static_cast<char16_t>(0xDC00 + ((punto - 0x10000) & 0x3FF)));
        }
    }
    return unita;
}

// Eight colours through `profilo` to sRGB.
std::vector<std::uint8_t> inSrgb(cmsHPROFILE profilo) {
    const Profilo srgb(cmsCreate_sRGBProfile());
    cmsHTRANSFORM t = cmsCreateTransform(profilo, TYPE_RGB_8, srgb.get(), TYPE_RGB_8,
                                         INTENT_RELATIVE_COLORIMETRIC, 0);
    if (!t) return {};
    const std::uint8_t colori[] = {0,   0,   0,   255, 255, 255, 255, 0,   0,   0,   255, 0,
                                   0,   0,   255, 128, 128, 128, 200, 100, 50,  10,  240, 180};
    std::vector<std::uint8_t> uscita(sizeof colori);
    cmsDoTransform(t, colori, uscita.data(), 8);
    cmsDeleteTransform(t);
    return uscita;
}

Byte displayP3(double versione = 4.3) {
    return ProfiliStandard::crea(*ProfiliStandard::perFile("ASUS_Display_DisplayP3.icm"),
                                 "ASUS Display P3", std::nullopt, versione)
        .value();
}

// Display P3 where the device model text shares the description's data, besides the three
// tone curves sharing one block.
Byte conTagCondivisi() {
    const Byte p3 = displayP3();
    const Profilo profilo = apri(p3);
    EXPECT_TRUE(cmsLinkTag(profilo.get(), cmsSigDeviceModelDescTag, cmsSigProfileDescriptionTag));
    return salva(profilo.get());
}

Byte mluc(const std::u16string& nome) {
    Byte b = {'m', 'l', 'u', 'c', 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 12, 'e', 'n', 'U', 'S',
              0, 0, 0, 0, 0, 0, 0, 28};
    scrivi32(b, 20, static_cast<std::uint32_t>(2 * nome.size()));
    for (char16_t u : nome) {
        b.push_back(static_cast<std::uint8_t>(u >> 8));
        b.push_back(static_cast<std::uint8_t>(u));
    }
    return b;
}

struct Sorgente {
    const char* caso;
    Byte byte;
};

std::vector<Sorgente> sorgenti() {
    return {{"Display P3", displayP3()},
            {"tag condivisi", conTagCondivisi()},
            {"descrizione textDescriptionType (ICC v2)", displayP3(2.1)}};
}

TEST(RinominaIcc, LeSorgentiSonoQuelleCheIlTestVuole) {
    const std::vector<Sorgente> s = sorgenti();
    const auto tipoDesc = [](const Byte& b) {
        for (const Voce& v : tabella(b)) {
            if (v.firma == desc) return leggi32(b, v.posizione);
        }
        return std::uint32_t{0};
    };
    EXPECT_EQ(tipoDesc(s[0].byte), firma("mluc"));
    EXPECT_EQ(tipoDesc(s[2].byte), firma("desc"));
    const Profilo condivisi = apri(s[1].byte);
    EXPECT_EQ(cmsTagLinkedTo(condivisi.get(), cmsSigGreenTRCTag), cmsSigRedTRCTag);
    EXPECT_EQ(cmsTagLinkedTo(condivisi.get(), cmsSigDeviceModelDescTag),
              cmsSigProfileDescriptionTag);
}

TEST(RinominaIcc, RiscriveLaDescrizioneETieneIlResto) {
    const std::vector<std::pair<std::string, std::u16string>> nomi = {
        {"PA27JCV – Copia Studio Display (Velarco)", u"PA27JCV – Copia Studio Display (Velarco)"},
        {"\xF0\x9D\x92\xAB" "A27 \xF0\x9F\x98\x80", u"\xD835\xDCAB" "A27 \xD83D\xDE00"},
        {"", u""},
    };
    for (const Sorgente& sorgente : sorgenti()) {
        const Byte& src = sorgente.byte;
        const std::vector<Voce> prima = tabella(src);
        const Profilo profiloPrima = apri(src);
        ASSERT_TRUE(profiloPrima) << sorgente.caso;
        for (const auto& [nome, unita] : nomi) {
            SCOPED_TRACE(std::string(sorgente.caso) + " / " + nome);
            const std::optional<Byte> out = rinomina(src, nome);
            ASSERT_TRUE(out);

            // The header: the new size, no profile ID, the rest as it was.
            EXPECT_EQ(leggi32(*out, 0), out->size());
            EXPECT_TRUE(std::all_of(out->begin() + 84, out->begin() + 100,
                                    [](std::uint8_t b) { return b == 0; }));
            EXPECT_TRUE(std::equal(src.begin() + 4, src.begin() + 84, out->begin() + 4));
            EXPECT_TRUE(std::equal(src.begin() + 100, src.begin() + 128, out->begin() + 100));

            const std::vector<Voce> dopo = tabella(*out);
            ASSERT_EQ(dopo.size(), prima.size());
            std::uint32_t fine = 0;
            for (std::size_t i = 0; i < dopo.size(); ++i) {
                EXPECT_EQ(dopo[i].firma, prima[i].firma);
                EXPECT_EQ(dopo[i].posizione % 4, 0u);
                EXPECT_GE(dopo[i].posizione, 132 + 12 * dopo.size());
                ASSERT_LE(std::uint64_t{dopo[i].posizione} + dopo[i].dimensione, out->size());
                fine = std::max(fine, dopo[i].posizione + dopo[i].dimensione);
                if (prima[i].firma == desc) {
                    EXPECT_TRUE(stessiByte(blocco(*out, dopo[i]), mluc(unita)));
                    continue;
                }
                EXPECT_TRUE(stessiByte(blocco(*out, dopo[i]), blocco(src, prima[i])));
                for (std::size_t j = 0; j < i; ++j) {
                    if (prima[j].firma == desc) continue;
                    EXPECT_EQ(dopo[j].posizione == dopo[i].posizione,
                              prima[j].posizione == prima[i].posizione)
                        << "tags " << j << " and " << i;
                }
            }
            EXPECT_EQ(fine, out->size());  // nothing after the last block

            const Profilo profilo = apri(*out);
            ASSERT_TRUE(profilo);
            EXPECT_EQ(cmsGetTagCount(profilo.get()), static_cast<cmsInt32Number>(dopo.size()));
            // LittleCMS 2.14 joins surrogate pairs but keeps room for every code unit, so
            // characters beyond the BMP leave stray ones after the text.
            const std::optional<std::u16string> letta = descrizione(profilo.get());
            ASSERT_TRUE(letta);
            EXPECT_EQ(letta->substr(0, unita.size()), unita);
            for (std::size_t i = 0; i < dopo.size(); ++i) {
                const auto tag = static_cast<cmsTagSignature>(dopo[i].firma);
                if (tag == cmsSigProfileDescriptionTag) continue;
                // A tag that shared the old description's data keeps that data, alone.
                const cmsTagSignature condiviso = cmsTagLinkedTo(profiloPrima.get(), tag);
                EXPECT_EQ(cmsTagLinkedTo(profilo.get(), tag),
                          condiviso == cmsSigProfileDescriptionTag ? cmsTagSignature{} : condiviso);
            }
            EXPECT_EQ(inSrgb(profilo.get()), inSrgb(profiloPrima.get()));
            EXPECT_FALSE(inSrgb(profilo.get()).empty());
        }
    }
}

// A tiny profile of four tags: "desc", two sharing a block with different sizes, one of two
// bytes reaching the end of the file.
Byte piccolo() {
    Byte b(128, 0);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i);
    const Voce voci[] = {{desc, 180, 10}, {firma("AAAA"), 190, 5}, {firma("BBBB"), 190, 3},
                         {firma("CCCC"), 195, 2}};
    b.resize(132 + 12 * 4);
    scrivi32(b, 128, 4);
    for (std::size_t i = 0; i < 4; ++i) {
        scrivi32(b, 132 + 12 * i, voci[i].firma);
        scrivi32(b, 136 + 12 * i, voci[i].posizione);
        scrivi32(b, 140 + 12 * i, voci[i].dimensione);
    }
    for (int i = 0; i < 17; ++i) b.push_back(static_cast<std::uint8_t>(0xA0 + i));
    return b;
}

TEST(RinominaIcc, ScriveIByteAttesi) {
    const Byte sorgente = piccolo();
    Byte atteso(sorgente.begin(), sorgente.begin() + 128);
    scrivi32(atteso, 0, 222);
    std::fill(atteso.begin() + 84, atteso.begin() + 100, 0);
    const Byte resto = {
        0, 0, 0, 4,                                              //
        'd', 'e', 's', 'c', 0, 0, 0, 180, 0, 0, 0, 32,           // the new block
        'A', 'A', 'A', 'A', 0, 0, 0, 212, 0, 0, 0, 5,            //
        'B', 'B', 'B', 'B', 0, 0, 0, 212, 0, 0, 0, 3,            // still shared, its own size
        'C', 'C', 'C', 'C', 0, 0, 0, 220, 0, 0, 0, 2,            // after the padding
        'm', 'l', 'u', 'c', 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 12,  //
        'e', 'n', 'U', 'S', 0, 0, 0, 4, 0, 0, 0, 28, 0, 'P', 0, 'A',
        0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0, 0, 0,  // AAAA's five bytes, three of padding
        0xAF, 0xB0,                             // CCCC, and nothing after it
    };
    atteso.insert(atteso.end(), resto.begin(), resto.end());
    EXPECT_TRUE(stessiByte(rinomina(piccolo(), "PA"), atteso));

    // The shorter sharer first: the block still carries the longer one's five bytes.
    Byte scambiato = piccolo();
    scrivi32(scambiato, 152, 3);
    scrivi32(scambiato, 164, 5);
    scrivi32(atteso, 152, 3);
    scrivi32(atteso, 164, 5);
    EXPECT_TRUE(stessiByte(rinomina(scambiato, "PA"), atteso));
}

TEST(RinominaIcc, RifiutaIProfiliMalFormati) {
    const auto con = [](auto cambia) {
        Byte b = piccolo();
        cambia(b);
        return b;
    };
    const auto voce = [](std::size_t i, std::uint32_t posizione, std::uint32_t dimensione) {
        return [=](Byte& b) {
            scrivi32(b, 136 + 12 * i, posizione);
            scrivi32(b, 140 + 12 * i, dimensione);
        };
    };
    const std::vector<std::pair<const char*, Byte>> casi = {
        {"132 bytes", con([](Byte& b) { b.resize(132); })},
        {"no tags", con([](Byte& b) { scrivi32(b, 128, 0); })},
        {"table past the end", con([](Byte& b) { b.resize(132 + 12 * 3 + 11); })},
        {"tag count wrapping 32 bits", con([](Byte& b) { scrivi32(b, 128, 0x15555556); })},
        {"tag count of all ones", con([](Byte& b) { scrivi32(b, 128, 0xFFFFFFFF); })},
        {"tag one byte past the end", con(voce(3, 195, 3))},
        {"tag starting past the end", con(voce(1, 300, 0))},
        {"offset + size wrapping 32 bits", con(voce(3, 0xFFFFFFF0, 0x20))},
        {"size of all ones", con(voce(3, 4, 0xFFFFFFFF))},
        {"\"desc\" past the end", con(voce(0, 190, 100))},
        {"overlapping tags", con(voce(3, 192, 5))},
        {"overlapping the shared block's longer size", con(voce(3, 193, 2))},
        {"one signature twice", con([](Byte& b) { scrivi32(b, 156, desc); })},
    };
    for (const auto& [caso, byte] : casi) EXPECT_EQ(rinomina(byte, "PA"), std::nullopt) << caso;
    EXPECT_EQ(rinomina(piccolo(), "\xC3\x28"), std::nullopt) << "a name that is not UTF-8";

    // The limits themselves are fine: blocks that touch, an empty block inside another, and a
    // "desc" whose old data overlaps another tag's.
    for (const Byte& buono : {con(voce(3, 195, 2)), con(voce(3, 191, 0)), con(voce(0, 189, 4))})
        EXPECT_NE(rinomina(buono, "PA"), std::nullopt);
}

// Random damage to real profiles: never a crash (the asan build checks the memory), and what
// comes out is always a profile whose every tag lies inside it, and one LittleCMS opens
// whenever it opens the damaged source.
TEST(RinominaIcc, SopravviveAMutazioniCasuali) {
    cmsSetLogErrorHandler([](cmsContext, cmsUInt32Number, const char*) {});
    const std::vector<Sorgente> basi = sorgenti();
    std::mt19937 caso(20261231);
    const auto fino = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(caso);
    };
    int riusciti = 0;
    int aperti = 0;
    for (int giro = 0; giro < 100000; ++giro) {
        Byte b = basi[fino(basi.size())].byte;
        for (std::size_t k = 1 + fino(4); k > 0 && b.size() > 132; --k) {
            const std::size_t n = std::min<std::size_t>(leggi32(b, 128), (b.size() - 132) / 12);
            const std::uint32_t notevoli[] = {0,
                                              1,
                                              static_cast<std::uint32_t>(b.size()),
                                              static_cast<std::uint32_t>(b.size() - 1),
                                              static_cast<std::uint32_t>(fino(b.size())),
                                              0x7FFFFFFF,
                                              0xFFFFFFFC,
                                              0xFFFFFFFF};
            switch (fino(5)) {
                case 0:  // any byte
                    b[fino(b.size())] = static_cast<std::uint8_t>(fino(256));
                    break;
                case 1:  // an offset or a size
                    if (n > 0) {
                        scrivi32(b, 136 + 12 * fino(n) + 4 * fino(2), notevoli[fino(8)]);
                    }
                    break;
                case 2:  // one tag onto another's data
                    if (n > 1) {
                        const std::size_t da = 132 + 12 * fino(n);
                        const std::size_t a = 132 + 12 * fino(n);
                        std::copy(b.begin() + da + 4, b.begin() + da + 12, b.begin() + a + 4);
                    }
                    break;
                case 3:  // a signature made "desc", or the tag count
                    if (n > 0 && fino(2) == 0) {
                        scrivi32(b, 132 + 12 * fino(n), desc);
                    } else {
                        scrivi32(b, 128, notevoli[fino(8)]);
                    }
                    break;
                default:  // cut short
                    b.resize(fino(b.size() + 1));
                    break;
            }
        }
        const std::optional<Byte> out = rinomina(b, "PA27JCV – \xF0\x9F\x98\x80");
        if (!out) continue;
        ++riusciti;
        ASSERT_EQ(leggi32(*out, 0), out->size()) << "input " << giro;
        const std::vector<Voce> voci = tabella(*out);
        for (const Voce& v : voci) {
            ASSERT_EQ(v.posizione % 4, 0u) << "input " << giro;
            ASSERT_GE(v.posizione, 132 + 12 * voci.size()) << "input " << giro;
            ASSERT_LE(std::uint64_t{v.posizione} + v.dimensione, out->size()) << "input " << giro;
        }
        // What LittleCMS refuses in the header (its signature, more tags than it takes) is
        // copied as it was; every other source gives a profile it opens.
        if (!apri(b)) continue;
        ++aperti;
        const Profilo profilo = apri(*out);
        ASSERT_TRUE(profilo) << "input " << giro;
        if (cmsIsTag(profilo.get(), cmsSigProfileDescriptionTag)) {
            ASSERT_TRUE(cmsReadTag(profilo.get(), cmsSigProfileDescriptionTag)) << "input " << giro;
        }
    }
    // The damage leaves enough profiles whole for the check to mean something.
    EXPECT_GT(riusciti, 10000);
    EXPECT_GT(aperti, 10000);
}

}  // namespace
}  // namespace velarco::ProfiliColore
