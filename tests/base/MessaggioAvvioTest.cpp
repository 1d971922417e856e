/*
 * Takes launch arguments through their message form and back, then does the same for the one-line
 * answers. A message is a decimal length, a NUL, and that many bytes in which each argument ends
 * with its own NUL. codifica builds it; a Lettura is fed pieces of whatever size and stays
 * incompleto until it can say completo, malformato or troppoGrande.
 */
#include "base/MessaggioAvvio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velarco {
namespace {

using MessaggioAvvio::Lettura;
using MessaggioAvvio::Stato;
using namespace std::string_literals;

// Fed in one piece, byte by byte, and followed by bytes that must change nothing.
std::vector<Lettura> letture(const std::string& messaggio) {
    std::vector<Lettura> esiti(3);
    esiti[0].aggiungi(messaggio);
    for (const char c : messaggio) esiti[1].aggiungi(std::string(1, c));
    // The s suffix keeps the NUL inside the literal; without it the tail would end at "7" and not
    // look like the start of another message.
    esiti[2].aggiungi(messaggio + "7\0coda"s);
    return esiti;
}

TEST(MessaggioAvvio, ArgumentsComeBackAsTheyWentWhateverTheyHoldAndHoweverTheyArrive) {
    // No arguments and one empty argument must stay distinct: the first has no payload, the second
    // a payload of one NUL. The last case fills the limit exactly, with massimoByte - 1 characters
    // and their NUL.
    const std::vector<std::vector<std::string>> casi = {
        {},
        {""},
        {"--simula"},
        {"--simula", "velarco://modo/pc?ingresso=17", "città con spazi"},
        {"", "", "x"},
        {std::string(MessaggioAvvio::massimoByte - 1, 'u')},
    };
    for (const auto& argomenti : casi) {
        const std::optional<std::string> messaggio = MessaggioAvvio::codifica(argomenti);
        ASSERT_TRUE(messaggio) << argomenti.size();
        for (const Lettura& lettura : letture(*messaggio)) {
            EXPECT_EQ(lettura.stato(), Stato::completo);
            EXPECT_EQ(lettura.argomenti(), argomenti);
        }
    }
    // The length counts the payload with its NULs but not itself: 2 bytes for "a" and 3 for "bc"
    // make 5.
    EXPECT_EQ(MessaggioAvvio::codifica({"a", "bc"}), "5\0a\0bc\0"s);
}

TEST(MessaggioAvvio, ALaunchLargerThanTheLimitIsNeverMadeAndRefusedFromItsLength) {
    // One byte too many: the text alone reaches the limit and its NUL goes past it.
    EXPECT_FALSE(MessaggioAvvio::codifica({std::string(MessaggioAvvio::massimoByte, 'u')}));
    // Each argument takes its NUL too.
    EXPECT_FALSE(
        MessaggioAvvio::codifica(std::vector<std::string>(MessaggioAvvio::massimoByte + 1, "")));

    // Refused as soon as the length is over: no need to read what follows.
    Lettura oltre;
    EXPECT_EQ(oltre.aggiungi(std::to_string(MessaggioAvvio::massimoByte + 1)), Stato::troppoGrande);
    Lettura cento;
    EXPECT_EQ(cento.aggiungi("104857600"), Stato::troppoGrande);
    // A refusal is final: bytes that arrive later do not change the state.
    EXPECT_EQ(cento.aggiungi("\0tanto"s), Stato::troppoGrande);
    EXPECT_TRUE(cento.argomenti().empty());
}

TEST(MessaggioAvvio, WhatIsNotAMessageIsToldApartFromOneStillArriving) {
    // The two long lengths mark the border: ten digits are accepted, leading zeros included, and
    // eleven are refused. "5\0ab" is still arriving with 2 bytes of 5, while "3\0abc" has its 3
    // bytes but no closing NUL.
    const std::vector<std::pair<std::string, Stato>> casi = {
        {"", Stato::incompleto},
        {"12", Stato::incompleto},
        {"5\0ab"s, Stato::incompleto},
        {"x", Stato::malformato},      // the old format: arguments at once
        {"\0"s, Stato::malformato},    // no length
        {"1a\0"s, Stato::malformato},  // not a number
        {"-1\0"s, Stato::malformato},
        {"3\0abc"s, Stato::malformato},            // the last argument has no end
        {"00000000005\0a\0"s, Stato::malformato},  // more digits than any length has
        {"0000000005\0abcd\0"s, Stato::completo},
    };
    for (const auto& [dati, atteso] : casi) {
        Lettura lettura;
        EXPECT_EQ(lettura.aggiungi(dati), atteso) << dati;
        // Arguments must not be visible before the message is complete, even when some bytes of
        // them have been read.
        if (atteso != Stato::completo) {
            EXPECT_TRUE(lettura.argomenti().empty()) << dati;
        }
    }
}

TEST(MessaggioAvvio, EachAnswerIsOneLineReadBackAsItself) {
    using MessaggioAvvio::Risposta;
    for (const Risposta risposta :
         {Risposta::presa, Risposta::pannello, Risposta::url, Risposta::urlNonCompreso,
          Risposta::altroMondo, Risposta::troppoGrande, Risposta::malformato, Risposta::occupata}) {
        const std::string_view riga = MessaggioAvvio::riga(risposta);
        ASSERT_TRUE(riga.ends_with('\n'));
        // The first newline is also the last character, so the answer cannot spread over two
        // lines.
        EXPECT_EQ(riga.find('\n'), riga.size() - 1);
        EXPECT_EQ(MessaggioAvvio::daRiga(riga), risposta);
        // The reader may pass the line with or without its newline.
        EXPECT_EQ(MessaggioAvvio::daRiga(riga.substr(0, riga.size() - 1)), risposta);
    }
    EXPECT_EQ(MessaggioAvvio::daRiga(""), std::nullopt);
    EXPECT_EQ(MessaggioAvvio::daRiga("presa\npresa\n"), std::nullopt);
    EXPECT_EQ(MessaggioAvvio::daRiga("pres"), std::nullopt);
}

}  // namespace
}  // namespace velarco
